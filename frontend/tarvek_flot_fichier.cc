// The file stream of the run's files, whose flushes may be held.
#include "tarvek_flot_fichier.h"

#include <errno.h>

namespace {

// Large enough that a trace of some hundred megabytes costs a few thousand
// writes.
const size_t taille_zone = 1 << 16;

}  // namespace

flot_fichier::flot_fichier() : zone(taille_zone) {
  tampon.pubsetbuf(zone.data(), static_cast<std::streamsize>(zone.size()));
  std::ios::rdbuf(&tampon);
}

void flot_fichier::open(const std::string& nom, std::ios::openmode mode) {
  if (tampon.open(nom, mode))
    clear();
  else
    setstate(std::ios::failbit);
}

void flot_fichier::close() {
  errno = 0;
  bool echec = !tampon.close();
  tampon.retient(echec, errno);
  if (echec) setstate(std::ios::failbit);
}

void flot_fichier::vide() {
  if (tampon.vide() != 0) setstate(std::ios::badbit);
}

// Every write to the file goes through one of the two: the buffer handed
// over when it is full, at a flush or at the close, and the large writes
// made past it.
flot_fichier::tampon_fichier::int_type flot_fichier::tampon_fichier::overflow(int_type c) {
  errno = 0;
  int_type r = std::filebuf::overflow(c);
  retient(traits_type::eq_int_type(r, traits_type::eof()), errno);
  return r;
}

std::streamsize flot_fichier::tampon_fichier::xsputn(const char* s, std::streamsize n) {
  errno = 0;
  std::streamsize r = std::filebuf::xsputn(s, n);
  retient(r < n, errno);
  return r;
}
