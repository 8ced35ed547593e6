// The file stream of the run's files, whose flushes may be held.
#include "tarvek_flot_fichier.h"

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
  if (!tampon.close()) setstate(std::ios::failbit);
}

void flot_fichier::vide() {
  if (tampon.vide() != 0) setstate(std::ios::badbit);
}
