// A run of the shape of tarvek's whose computation recurses as deep as
// asked, a kilobyte of stack per level, with the program's own handling of
// the ends of a run: pile_profonde LEVELS ends with 0 once it has come back
// up, or as an overflow of its stack ends a run. pile_profonde -sent-segv
// gets a SIGSEGV sent by a process, whose sender's fields read as an
// address in the guard of its stack: it must end as that signal ends a
// program, not as an overflow.
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "g_stack.h"
#include "tarvek_arrets.h"

namespace {

// The frame's array is volatile, so that the compiler neither drops it nor
// turns the recursion into a loop.
int descend(long n) {
  volatile char cadre[1024];
  cadre[0] = static_cast<char>(n);
  if (n <= 0) return cadre[0];
  return descend(n - 1) + cadre[n % 1024];
}

// The guard lies below the stack the run computes on: the first page below
// this frame that the overflow test takes for it.
int segv_envoye() {
  char repere;
  auto a = reinterpret_cast<uintptr_t>(&repere) & ~uintptr_t{4095};
  for (uintptr_t pas = 0; pas < (uintptr_t{1} << 20) && !g_stack_overflow_at(reinterpret_cast<void*>(a));
       ++pas)
    a -= 4096;
  if (!g_stack_overflow_at(reinterpret_cast<void*>(a))) return 2;
  siginfo_t info;
  std::memset(&info, 0, sizeof info);
  info.si_signo = SIGSEGV;
  info.si_code = SI_QUEUE;
  info.si_addr = reinterpret_cast<void*>(a);
  syscall(SYS_rt_sigqueueinfo, getpid(), SIGSEGV, &info);
  return 3;
}

int calcul(int argc, char** argv) {
  surveille_arrets();
  if (argc > 1 && std::strcmp(argv[1], "-sent-segv") == 0) return segv_envoye();
  volatile int r = descend(argc > 1 ? std::atol(argv[1]) : 0);
  (void)r;
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return g_run_on_own_stack(calcul, argc, argv); }
