// Linux version of the run's stack: an anonymous mapping with a guard
// below it, entered with makecontext and swapcontext. The BDD engine's
// operations recurse once per variable level, a few hundred bytes a level:
// a ring of 2,000 steps asks for a few megabytes, which a limit of 256 KB
// set by the caller (ulimit -s) would end with a fault.
#include "g_stack.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <ucontext.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "g_asan.h"

namespace {

constexpr uintptr_t mega = uintptr_t{1} << 20;
// Never mapped, below the stack: a frame larger than this would step over
// it into whatever lies below. The kernel leaves as much below the stack it
// gives the program.
constexpr uintptr_t garde = mega;

// Where a fault means an overflow, [garde_bas, garde_haut): set once before
// the run starts computing, read by signal handlers.
volatile uintptr_t garde_bas = 0, garde_haut = 0;

ucontext_t appelant, propre;
int (*corps)(int, char**) = nullptr;
int nbr_args = 0;
char** args = nullptr;
int resultat = 0;

void lance() { resultat = corps(nbr_args, args); }

// 256 MB; under a limit of address space a sixteenth of it, since the
// reservation counts against the limit before any page is touched.
uintptr_t place() {
  uintptr_t p = 256 * mega;
  rlimit espace{};
  if (getrlimit(RLIMIT_AS, &espace) == 0 && espace.rlim_cur != RLIM_INFINITY)
    p = std::min<uintptr_t>(p, (espace.rlim_cur / 16) & ~(mega - 1));
  return p;
}

// When the run stays on the caller's stack under a limit, a fault between
// the lowest address that the limit lets that stack reach, less the gap the
// kernel keeps below it, and the frame of the call is an overflow: nothing
// else is mapped there.
void garde_de_l_appelant(uintptr_t haut) {
  rlimit pile{};
  if (getrlimit(RLIMIT_STACK, &pile) != 0 || pile.rlim_cur == RLIM_INFINITY) return;
  uintptr_t bas = haut > pile.rlim_cur + garde ? haut - pile.rlim_cur - garde : 0;
  garde_bas = bas;
  garde_haut = haut;
}

}  // namespace

int g_run_on_own_stack(int (*body)(int, char**), int argc, char** argv) {
#ifdef TARVEK_SOUS_ASAN
  // A sanitized build computes on the caller's stack: the sanitizer warns on
  // the standard error stream at the first switch of stacks, which every
  // message of the run would then be preceded by, and its leak check reads
  // no stack that it did not make, so that what the run keeps in its locals
  // to the end would be reported as leaked. Its frames are larger anyway;
  // it reports an overflow itself.
  return body(argc, argv);
#endif
  char repere;
  auto haut = reinterpret_cast<uintptr_t>(&repere);
  uintptr_t p = place();
  rlimit pile{};
  bool assez = getrlimit(RLIMIT_STACK, &pile) == 0 &&
               (pile.rlim_cur == RLIM_INFINITY || pile.rlim_cur >= p);
  void* zone = MAP_FAILED;
  if (!assez && p >= mega)
    zone = mmap(nullptr, garde + p, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  // Under strict accounting of memory the writable part may be refused.
  if (zone != MAP_FAILED &&
      mprotect(static_cast<char*>(zone) + garde, p, PROT_READ | PROT_WRITE) != 0) {
    munmap(zone, garde + p);
    zone = MAP_FAILED;
  }
  if (zone == MAP_FAILED || getcontext(&propre) != 0) {
    garde_de_l_appelant(haut);
    return body(argc, argv);
  }
  char* debut = static_cast<char*>(zone);
  garde_bas = reinterpret_cast<uintptr_t>(debut);
  garde_haut = reinterpret_cast<uintptr_t>(debut + garde);
  corps = body;
  nbr_args = argc;
  args = argv;
  propre.uc_stack.ss_sp = debut + garde;
  propre.uc_stack.ss_size = p;
  propre.uc_link = &appelant;
  makecontext(&propre, lance, 0);
  swapcontext(&appelant, &propre);
  garde_bas = 0;
  garde_haut = 0;
  munmap(zone, garde + p);
  return resultat;
}

bool g_stack_overflow_at(const void* address) {
  auto a = reinterpret_cast<uintptr_t>(address);
  return a >= garde_bas && a < garde_haut;
}
