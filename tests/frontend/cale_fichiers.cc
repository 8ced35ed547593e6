// Loaded before the C library into a tarvek run (LD_PRELOAD) by the tests of
// how a run puts its files in place, to make a step fail that no folder
// setup can make fail at the right moment. What it does comes from the
// environment, each variable naming a file by its last component:
//   CALE_RENAME_ECHOUE  a rename onto that file fails with EIO;
//   CALE_RENAME_SIGNAL  a rename onto that file succeeds, then the run
//                       gets SIGTERM;
//   CALE_RENAME_ARRET   a rename onto that file succeeds, then the run
//                       stops (SIGSTOP) until it is sent SIGCONT;
//   CALE_LINK_ECHOUE    (any value) every link fails with EPERM, as on a
//                       file system without hard links;
//   CALE_RENAME_PAUSE   every rename waits that many milliseconds first, as
//                       on a slow or networked file system;
//   CALE_RENAME_MARQUE  a path: made (empty) after each rename that
//                       succeeds, for a test to wait on;
//   CALE_MASQUE_ERRNO   (any value) a change of the signal mask that
//                       succeeds leaves errno at EAGAIN, as a C library may
//                       leave it after any call that succeeds.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool designe(const char* variable, const char* chemin) {
  const char* nom = std::getenv(variable);
  if (!nom || !chemin) return false;
  const char* barre = std::strrchr(chemin, '/');
  return std::strcmp(barre ? barre + 1 : chemin, nom) == 0;
}

}  // namespace

extern "C" int rename(const char* ancien, const char* nouveau) {
  using rename_t = int (*)(const char*, const char*);
  static rename_t vrai = reinterpret_cast<rename_t>(dlsym(RTLD_NEXT, "rename"));
  if (designe("CALE_RENAME_ECHOUE", nouveau)) {
    errno = EIO;
    return -1;
  }
  if (const char* pause = std::getenv("CALE_RENAME_PAUSE")) {
    long ms = std::atol(pause);
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
  }
  int r = vrai(ancien, nouveau);
  int erreur = errno;
  if (r == 0 && std::getenv("CALE_RENAME_MARQUE")) {
    int fd = open(std::getenv("CALE_RENAME_MARQUE"), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
  }
  if (r == 0 && designe("CALE_RENAME_SIGNAL", nouveau)) kill(getpid(), SIGTERM);
  if (r == 0 && designe("CALE_RENAME_ARRET", nouveau)) kill(getpid(), SIGSTOP);
  errno = erreur;
  return r;
}

extern "C" int link(const char* ancien, const char* nouveau) {
  using link_t = int (*)(const char*, const char*);
  static link_t vrai = reinterpret_cast<link_t>(dlsym(RTLD_NEXT, "link"));
  if (std::getenv("CALE_LINK_ECHOUE")) {
    errno = EPERM;
    return -1;
  }
  return vrai(ancien, nouveau);
}

extern "C" int sigprocmask(int comment, const sigset_t* masque, sigset_t* avant) {
  using sigprocmask_t = int (*)(int, const sigset_t*, sigset_t*);
  static sigprocmask_t vrai = reinterpret_cast<sigprocmask_t>(dlsym(RTLD_NEXT, "sigprocmask"));
  int r = vrai(comment, masque, avant);
  if (r == 0 && std::getenv("CALE_MASQUE_ERRNO")) errno = EAGAIN;
  return r;
}
