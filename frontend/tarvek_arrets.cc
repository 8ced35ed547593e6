// The ends of a run that its road does not reach: signals, uncaught
// exceptions and a lack of memory clean up the files of the run first.
#include "tarvek_arrets.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "g_messages.h"
#include "g_stack.h"
#include "tarvek_fichier_cible.h"

namespace {

// Every signal whose default action ends the run, so that only SIGKILL can
// end it with a temporary file left.
const sigset_t& signaux_d_arret() {
  static const sigset_t s = [] {
    static const int signaux[] = {
      SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV,
      SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
      SIGSTKFLT,
#endif
#ifdef SIGPWR
      SIGPWR,
#endif
    };
    sigset_t r;
    sigemptyset(&r);
    for (int x : signaux) sigaddset(&r, x);
    for (int x = SIGRTMIN; x <= SIGRTMAX; ++x) sigaddset(&r, x);
    return r;
  }();
  return s;
}

const char manque_memoire[] =
    "ERROR: the run ran out of memory !!!\n    --> break compilation processing ...";
const char manque_pile[] =
    "ERROR: the run ran out of stack !!!\n    --> break compilation processing ...";

// A message and a line end on the standard error stream as they stand, for
// where nothing else may run: a signal handler, or no memory left.
template <size_t N>
void ecrit_tel_quel(const char (&message)[N]) {
  const char ligne[] = "\n";
  if (write(2, message, N - 1) < 0 || write(2, ligne, 1) < 0) {
  }
}

// The other signals of the set wait while it runs (a second SIGTERM, as
// `timeout` sends one to the run and one to its group, must not end the run
// half cleaned up); then the signal ends the run as it would have without
// the handler, with its core dump for a fault.
extern "C" void arret_par_signal(int signal, siginfo_t* info, void*) {
  annule_fichiers();
  // An overflow of the run's stack is the chart's depth, not a fault of the
  // program: said as the lack of memory is, the earlier files kept. Only a
  // fault that the kernel raised has an address: the signal that a process
  // sends holds the sender's fields where the address would be.
  if ((signal == SIGSEGV || signal == SIGBUS) && info->si_code > 0 &&
      g_stack_overflow_at(info->si_addr)) {
    ecrit_tel_quel(manque_pile);
    _exit(1);
  }
  struct sigaction defaut;
  std::memset(&defaut, 0, sizeof defaut);
  defaut.sa_handler = SIG_DFL;
  sigemptyset(&defaut.sa_mask);
  sigaction(signal, &defaut, nullptr);
  sigset_t seul;
  sigemptyset(&seul);
  sigaddset(&seul, signal);
  sigprocmask(SIG_UNBLOCK, &seul, nullptr);
  raise(signal);
  _exit(128 + signal);
}

// Freed when memory runs out, for the message and the end of the run.
void* reserve = nullptr;

// Every allocation that fails ends here, whatever was allocating, before
// anything unwinds through code that a half-built object would confuse.
[[noreturn]] void manque_de_memoire() {
  static bool deja = false;
  if (deja) {
    // The message itself found no memory: written as it stands.
    ecrit_tel_quel(manque_memoire);
    termine_fichiers();
    _exit(1);
  }
  deja = true;
  journal_coupe();
  std::free(reserve);
  reserve = nullptr;
  arrete_sur_message(manque_memoire);
}

std::terminate_handler terminaison_d_avant;

// A std::bad_alloc thrown otherwise than by a failed allocation is the same
// lack of memory. Any other exception that nothing caught ends the run
// without unwinding: no destructor removes the temporary files, and the
// earlier handler still says what was thrown.
[[noreturn]] void terminaison() {
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
      manque_de_memoire();
    } catch (...) {
    }
  }
  annule_fichiers();
  if (terminaison_d_avant) terminaison_d_avant();
  std::abort();
}

// A stack of its own for the handler, so that a run that overflows its
// stack still removes its temporary files; kept when a sanitizer has set
// one.
void pile_de_secours() {
  alignas(16) static char pile[64 * 1024];
  stack_t actuelle;
  if (sigaltstack(nullptr, &actuelle) != 0 || !(actuelle.ss_flags & SS_DISABLE)) return;
  stack_t s;
  s.ss_sp = pile;
  s.ss_size = sizeof pile;
  s.ss_flags = 0;
  sigaltstack(&s, nullptr);
}

}  // namespace

arrets_bloques::arrets_bloques() { sigprocmask(SIG_BLOCK, &signaux_d_arret(), &avant); }

arrets_bloques::~arrets_bloques() { sigprocmask(SIG_SETMASK, &avant, nullptr); }

void surveille_arrets() {
  struct sigaction ignore;
  std::memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);

  reserve = std::malloc(1 << 20);
  std::set_new_handler(manque_de_memoire);
  terminaison_d_avant = std::set_terminate(terminaison);
  std::atexit(termine_fichiers);
  pile_de_secours();
  const sigset_t& arrets = signaux_d_arret();
  for (int s = 1; s < NSIG; ++s) {
    if (sigismember(&arrets, s) != 1) continue;
    struct sigaction avant;
    if (sigaction(s, nullptr, &avant) != 0 || avant.sa_handler != SIG_DFL) continue;
    struct sigaction a;
    std::memset(&a, 0, sizeof a);
    a.sa_sigaction = arret_par_signal;
    a.sa_flags = SA_ONSTACK | SA_SIGINFO;
    a.sa_mask = arrets;
    sigaction(s, &a, nullptr);
  }
}
