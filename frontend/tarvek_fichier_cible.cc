// The files of a run written aside and put in place all together once
// complete.
#include "tarvek_fichier_cible.h"

#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "g_messages.h"
#include "tarvek_arrets.h"
#include "tarvek_cibles.h"
#include "tarvek_verrous.h"

namespace {

// The names that a file written aside has while the run lasts, at fixed
// places where a signal handler may read them; the flags say which of
// those files exist. A run has at most twelve target files and its log.
struct place {
  char provisoire[PATH_MAX];
  char destination[PATH_MAX];
  char ancien[PATH_MAX];         // the earlier file, kept while the files take their places
  volatile sig_atomic_t prise;   // the temporary file exists
  volatile sig_atomic_t garde;   // the earlier file kept: 1 a second link, 2 moved aside
  volatile sig_atomic_t posee;   // renamed over the destination
  volatile sig_atomic_t journal;
};
const int nbr_places = 16;
place places[nbr_places];

fichier_cible* journal_du_run = nullptr;

// Short whatever the target's name, so that any name that its folder can
// hold has a temporary file beside it.
const char modele_provisoire[] = ".tarvek-XXXXXX";

// Only unlink and rename: it may run in a signal handler. A file already
// renamed over its destination gives way to the earlier file, or goes when
// there was none; the temporary file stays when garde_provisoire is set.
void annule_place(place& p, bool garde_provisoire) {
  if (p.posee) {
    if (p.garde)
      rename(p.ancien, p.destination);
    else
      unlink(p.destination);
    p.posee = p.garde = p.prise = 0;
    return;
  }
  if (p.garde == 1) unlink(p.ancien);
  if (p.garde == 2) rename(p.ancien, p.destination);
  p.garde = 0;
  if (p.prise && !garde_provisoire) {
    unlink(p.provisoire);
    p.prise = 0;
  }
}

int place_libre() {
  for (int i = 0; i < nbr_places; ++i)
    if (!places[i].prise) return i;
  return -1;
}

// The temporary file from the model in place p, its name marked taken
// together with its making: the signals that would remove it wait until
// then. Its descriptor, or -1 with errno set.
int cree_provisoire(int p, const std::string& modele) {
  if (modele.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int fd, erreur;
  {
    arrets_bloques b;
    std::strcpy(places[p].provisoire, modele.c_str());
    fd = mkstemp(places[p].provisoire);
    erreur = errno;
    if (fd >= 0) places[p].prise = 1;
  }
  errno = erreur;
  return fd;
}

// The permissions that opening the target would have given a new file.
mode_t mode_nouveau_fichier() {
  mode_t masque = umask(0);
  umask(masque);
  return 0666 & ~masque;
}

// The name up to its last slash included, empty without one.
std::string dossier_de(const std::string& chemin) {
  size_t p = chemin.rfind('/');
  return p == std::string::npos ? "" : chemin.substr(0, p + 1);
}

// The file that a name stands for at the end of its links, as the system
// follows them when it opens the name (a relative link from the folder
// that holds it); that file need not exist yet. Empty for links that go
// round or cannot be read, with errno saying why.
std::string fin_des_liens(std::string chemin) {
  for (int sauts = 0; sauts < 40; ++sauts) {
    struct stat st;
    if (lstat(chemin.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return chemin;
    char lu[PATH_MAX];
    ssize_t n = readlink(chemin.c_str(), lu, sizeof lu);
    if (n < 0) return "";
    if (n == 0 || n >= static_cast<ssize_t>(sizeof lu)) {
      errno = n == 0 ? ENOENT : ENAMETOOLONG;
      return "";
    }
    std::string lien(lu, n);
    chemin = lien[0] == '/' ? lien : dossier_de(chemin) + lien;
  }
  errno = ELOOP;
  return "";
}

// The model's X replaced by characters drawn anew at each call.
void nom_au_hasard(char* nom) {
  static const char lettres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static uint64_t graine = 0;
  if (graine == 0) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    graine = (static_cast<uint64_t>(t.tv_nsec) << 20) ^ static_cast<uint64_t>(t.tv_sec) ^
             (static_cast<uint64_t>(getpid()) << 40) ^ 1;
  }
  for (char* c = nom + std::strlen(nom) - 6; *c; ++c) {
    graine = graine * 6364136223846793005ULL + 1442695040888963407ULL;
    *c = lettres[(graine >> 33) % (sizeof lettres - 1)];
  }
}

// The earlier file at the destination, kept under a name of its own beside
// it: a second link, which leaves the destination untouched; where the file
// system has no such links, the file moved aside. The system's reason when
// neither can be done, taken before the signals are let through again,
// which may change errno; 0 also when there is no earlier file.
int garde_ancien(place& p) {
  std::string modele = dossier_de(p.destination) + modele_provisoire;
  if (modele.size() >= PATH_MAX) return ENAMETOOLONG;
  for (int essai = 0; essai < 100; ++essai) {
    std::strcpy(p.ancien, modele.c_str());
    nom_au_hasard(p.ancien);
    arrets_bloques b;
    if (link(p.destination, p.ancien) == 0) {
      p.garde = 1;
      return 0;
    }
    if (errno == EEXIST) continue;
    if (errno == ENOENT) return 0;
    if (access(p.ancien, F_OK) == 0) continue;
    if (rename(p.destination, p.ancien) == 0) {
      p.garde = 2;
      return 0;
    }
    return errno == ENOENT ? 0 : errno;
  }
  return EEXIST;
}

// Every file of the run back as it was before it, the log left aside; the
// other runs need not wait for the message to be read.
[[noreturn]] void echec(const std::string& nom, int erreur) {
  {
    arrets_bloques b;
    for (int i = 0; i < nbr_places; ++i) annule_place(places[i], places[i].journal);
    deverrouille_dossiers();
  }
  fichier_impossible(nom, erreur);
}

}  // namespace

fichier_cible::fichier_cible(const std::string& n) : nom(n), destination(fin_des_liens(n)) {
  if (destination.empty()) fichier_impossible(nom, errno);
  mode_t mode = mode_nouveau_fichier();
  struct stat st;
  if (stat(destination.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) fichier_impossible(nom, EISDIR);
    if (!S_ISREG(st.st_mode)) {
      ouvre_en_place();
      return;
    }
    // A file that may not be written stays so.
    if (access(destination.c_str(), W_OK) != 0) fichier_impossible(nom, errno);
    mode = st.st_mode & 07777;
  }
  if (destination.size() >= PATH_MAX) fichier_impossible(nom, ENAMETOOLONG);
  int p = place_libre();
  if (p < 0) fichier_impossible(nom, 0);
  int fd = cree_provisoire(p, dossier_de(destination) + modele_provisoire);
  if (fd < 0) {
    // A full disk would only cut the earlier file short.
    if (errno == ENOSPC || errno == EDQUOT) fichier_impossible(nom, errno);
    ouvre_en_place();
    return;
  }
  place = p;
  // The permissions the target had, or would have had; a file system that
  // keeps none refuses and leaves mkstemp's, which does no harm.
  fchmod(fd, mode);
  close(fd);
  errno = 0;
  f.open(places[p].provisoire, std::ios::out | std::ios::trunc);
  if (!f.is_open()) fichier_impossible(nom, errno);
}

fichier_cible::~fichier_cible() {
  if (place < 0) return;
  f.close();
  arrets_bloques b;
  annule_place(places[place], false);
  places[place].journal = 0;
}

void fichier_cible::ouvre_en_place() {
  errno = 0;
  f.open(nom, std::ios::out | std::ios::trunc);
  if (!f.is_open()) fichier_impossible(nom, errno);
}

// The reason given is that of the first write that failed, which the
// stream keeps: errno has changed since, and the flush or the close may
// have nothing left to write.
void fichier_cible::verifie() {
  bool echoue = f.fail();
  f.clear();
  f.flush();
  if (echoue || f.fail()) fichier_impossible(nom, f.erreur());
}

void fichier_cible::ferme() {
  f.close();
  if (f.fail()) fichier_impossible(nom, f.erreur());
  ferme_sans_erreur = true;
}

bool fichier_cible::complet() {
  if (!f.is_open()) return ferme_sans_erreur;
  f.close();
  return !f.fail();
}

void met_en_place(const std::vector<fichier_cible*>& fichiers) {
  std::vector<fichier_cible*> lot;
  std::vector<std::string> destinations;
  for (fichier_cible* f : fichiers) {
    if (f->place < 0) continue;
    lot.push_back(f);
    destinations.push_back(dossier_de(f->destination));
  }
  verrouille_dossiers(destinations);
  for (fichier_cible* f : lot) {
    place& p = places[f->place];
    std::strcpy(p.destination, f->destination.c_str());
    if (int erreur = garde_ancien(p)) echec(f->nom, erreur);
  }
  for (size_t i = 0; i < lot.size(); ++i) {
    place& p = places[lot[i]->place];
    // The reason is taken at the rename: letting the signals through again
    // may leave errno changed.
    int erreur;
    {
      arrets_bloques b;
      if (rename(p.provisoire, p.destination) == 0) {
        p.prise = 0;
        p.posee = 1;
        if (i + 1 < lot.size()) continue;
        // All in place: the earlier files go, within the same wait of the
        // signals, which would otherwise put them back.
        for (fichier_cible* f : lot) {
          place& q = places[f->place];
          if (q.garde) unlink(q.ancien);
          q.garde = q.posee = q.journal = 0;
          f->place = -1;
        }
        deverrouille_dossiers();
        return;
      }
      erreur = errno;
    }
    echec(lot[i]->nom, erreur);
  }
}

// Every line of the log ends with a flush: held, they let it go out by
// blocks, all of it before a message that ends the run.
fichier_cible* ouvre_journal(const std::string& nom) {
  fichier_cible* j = new fichier_cible(nom);
  if (j->place >= 0) places[j->place].journal = 1;
  journal_du_run = j;
  j->f.retient_vidages();
  avant_arret_sur_message([] { journal_du_run->f.vide(); });
  return j;
}

std::string identite_fichier(const std::string& nom) {
  std::string fin = fin_des_liens(nom);
  if (fin.empty()) return "";
  struct stat st;
  if (stat(fin.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return "";
    return "inode " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
  }
  // By the folder's device and inode, as for a file: a folder that a bind
  // mount shows twice has two real paths.
  std::string dossier = dossier_de(fin);
  if (stat(dossier.empty() ? "." : dossier.c_str(), &st) != 0) return "name " + fin;
  return "name " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " +
         fin.substr(dossier.size());
}

void annule_fichiers() {
  for (int i = 0; i < nbr_places; ++i) annule_place(places[i], false);
}

// The signals wait until the log is in place: a signal now would find it
// half done.
void termine_fichiers() {
  arrets_bloques b;
  for (int i = 0; i < nbr_places; ++i) annule_place(places[i], places[i].journal);
  fichier_cible* j = journal_du_run;
  if (!j) return;
  if (j->place < 0) {
    j->f.close();
    return;
  }
  place& p = places[j->place];
  if (p.journal && j->complet() && rename(p.provisoire, j->destination.c_str()) == 0) p.prise = 0;
  p.journal = 0;
  annule_place(p, false);
  j->place = -1;
}

void journal_coupe() {
  if (journal_du_run && journal_du_run->place >= 0) places[journal_du_run->place].journal = 0;
}
