// How a run ends when it does not end by its own road: a signal, an
// uncaught exception, a lack of memory or a file-size limit. Whatever the
// end, the files written aside are removed and the earlier files left as
// they were.
#ifndef TARVEK_TARVEK_ARRETS_H
#define TARVEK_TARVEK_ARRETS_H

#include <signal.h>

// At the start of the run, before any file is read or written. A signal
// that the caller ignored or handles stays so, except SIGXFSZ, which is
// ignored: a write over the file-size limit then fails, and the run says
// which file it could not write.
void surveille_arrets();

// Every signal whose default action ends the run, blocked for the life of
// the object, so that a signal cannot find the files of the run half
// recorded.
class arrets_bloques {
 public:
  arrets_bloques();
  ~arrets_bloques();
  arrets_bloques(const arrets_bloques&) = delete;
  arrets_bloques& operator=(const arrets_bloques&) = delete;

 private:
  sigset_t avant;
};

#endif
