// The locks of the folders where a run puts its files in place.
#include "tarvek_verrous.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "tarvek_cibles.h"

namespace {

struct verrou {
  int fd;
  std::string nom;  // of its file, in the folder of the locks
};
std::vector<verrou> verrous;

// The folder of the locks, opened at the first lock of the run: -1 until
// then, -2 when none could be had.
int dossier_des_verrous = -1;
std::string chemin_des_verrous;
bool averti = false;

// The folder or the file that could not serve, and what the run then
// waits for.
void sans_verrou(const std::string& chemin, const std::string& raison,
                 const std::string& attente = "this run does not wait for other runs that put files in "
                                              "place in its folders") {
  if (averti) return;
  averti = true;
  std::cerr << "Warning: tarvek cannot keep its locks in " << chemin << ": " << attente << " !"
            << ligne_raison(raison) << "\n    --> continuing ..." << std::endl;
}

// The folder of that name, made if it is missing, when it is the user's
// alone: another user who could make or hold a file there could make the
// runs wait for ever. Its descriptor, or -1 and the reason.
int dossier_prive(const std::string& chemin, std::string& raison) {
  if (mkdir(chemin.c_str(), 0700) != 0 && errno != EEXIST) {
    raison = std::strerror(errno);
    return -1;
  }
  // A link there would let whoever made it choose the folder.
  int fd = open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    int erreur = errno;
    struct stat lien;
    bool est_lien = lstat(chemin.c_str(), &lien) == 0 && S_ISLNK(lien.st_mode);
    raison = est_lien ? "it is a symbolic link" : std::strerror(erreur);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0)
    raison = std::strerror(errno);
  else if (st.st_uid != geteuid())
    raison = "it belongs to another user";
  else if (st.st_mode & 022)
    raison = "other users may write in it";
  else
    return fd;
  close(fd);
  return -1;
}

// /tmp/tarvek-<uid>: the one folder that every run of the user finds
// whatever its environment, so that a cron job, a build under `env -i`, an
// ssh session and a desktop session, which have each their own
// XDG_RUNTIME_DIR or none, wait for each other. The session's runtime
// folder serves only where /tmp cannot (a folder of that name made by
// another user, a read-only /tmp), and then keeps the locks of the runs of
// that session alone, which the warning says: a run in another session or
// without one cannot see them.
int ouvre_dossier_des_verrous() {
  if (dossier_des_verrous != -1) return dossier_des_verrous;
  std::string tmp = "/tmp/tarvek-" + std::to_string(geteuid()), raison, raison_session;
  chemin_des_verrous = tmp;
  dossier_des_verrous = dossier_prive(tmp, raison);
  if (dossier_des_verrous >= 0) return dossier_des_verrous;
  const char* session = std::getenv("XDG_RUNTIME_DIR");
  if (session && session[0] == '/') {
    chemin_des_verrous = std::string(session) + "/tarvek";
    dossier_des_verrous = dossier_prive(chemin_des_verrous, raison_session);
  }
  if (dossier_des_verrous >= 0) {
    sans_verrou(tmp, raison, "this run waits only for the runs that keep theirs in " + chemin_des_verrous);
  } else {
    dossier_des_verrous = -2;
    sans_verrou(tmp, raison);
  }
  return dossier_des_verrous;
}

// The folder as the user would find it in the messages of a parallel
// build: its real path.
std::string nom_affiche(const std::string& dossier) {
  const char* nom = dossier.empty() ? "." : dossier.c_str();
  char reel[PATH_MAX];
  return realpath(nom, reel) ? std::string(reel) : std::string(nom);
}

// The lock of the folder's file. The run that lets a lock go removes its
// file: a run that took it meanwhile holds a file that no longer has the
// name, and takes the lock again on the file of that name, made anew.
void prend(int verrous_fd, const std::string& nom, const std::string& dossier) {
  bool dit = false;
  for (;;) {
    // Not blocking: a FIFO of that name would hold the open for ever.
    int fd = openat(verrous_fd, nom.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
      sans_verrou(chemin_des_verrous + "/" + nom, std::strerror(errno));
      return;
    }
    struct stat ouvert;
    if (fstat(fd, &ouvert) != 0 || !S_ISREG(ouvert.st_mode)) {
      sans_verrou(chemin_des_verrous + "/" + nom, "it is not a regular file");
      close(fd);
      return;
    }
    int r = flock(fd, LOCK_EX | LOCK_NB);
    if (r != 0 && errno == EWOULDBLOCK) {
      if (!dit)
        std::cerr << "Waiting for another run of tarvek to put its files in place in "
                  << nom_affiche(dossier) << " ..." << std::endl;
      dit = true;
      while ((r = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
      }
    }
    if (r != 0) {
      sans_verrou(chemin_des_verrous + "/" + nom, std::strerror(errno));
      close(fd);
      return;
    }
    struct stat tenu, nomme;
    if (fstat(fd, &tenu) == 0 && fstatat(verrous_fd, nom.c_str(), &nomme, AT_SYMLINK_NOFOLLOW) == 0 &&
        tenu.st_dev == nomme.st_dev && tenu.st_ino == nomme.st_ino) {
      verrous.push_back({fd, nom});
      return;
    }
    close(fd);
  }
}

}  // namespace

void verrouille_dossiers(const std::vector<std::string>& noms) {
  struct dossier {
    dev_t dev;
    ino_t ino;
    std::string nom;
  };
  std::vector<dossier> dossiers;
  for (auto const& n : noms) {
    // A folder that cannot be reached fails the rename, which says why.
    struct stat st;
    if (stat(n.empty() ? "." : n.c_str(), &st) != 0) continue;
    bool deja = false;
    for (auto const& x : dossiers) deja = deja || (x.dev == st.st_dev && x.ino == st.st_ino);
    // A second lock of one folder would wait for the first for ever.
    if (!deja) dossiers.push_back({st.st_dev, st.st_ino, n});
  }
  // In one order for every run, so that two runs whose files share
  // folders do not each hold one that the other waits for.
  std::sort(dossiers.begin(), dossiers.end(), [](const dossier& a, const dossier& b) {
    return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino;
  });
  for (auto const& d : dossiers) {
    int verrous_fd = ouvre_dossier_des_verrous();
    if (verrous_fd < 0) return;
    prend(verrous_fd, std::to_string(d.dev) + "-" + std::to_string(d.ino), d.nom);
  }
}

// The file goes while the lock is held, so that no run takes the lock of a
// file that has lost its name without seeing it.
void deverrouille_dossiers() {
  for (auto const& v : verrous) {
    unlinkat(dossier_des_verrous, v.nom.c_str(), 0);
    close(v.fd);
  }
  verrous.clear();
}
