// The locks under which a run puts its files in place in a folder, so that
// two runs that write there do so one after the other.
#ifndef TARVEK_TARVEK_VERROUS_H
#define TARVEK_TARVEK_VERROUS_H

#include <string>
#include <vector>

// Each folder (a name up to its last slash, empty for the current folder)
// locked, waiting for the run that holds it, after one line on the
// standard error stream that names the folder. The lock is a file of
// tarvek's own, named by the folder's device and inode, in a folder
// private to the user, /tmp/tarvek-<uid> in every environment of the user
// ($XDG_RUNTIME_DIR/tarvek only where /tmp cannot hold it): nothing is
// made in the user's folder, and a lock that the caller holds on that
// folder or on its files is not tarvek's. Where /tmp cannot hold the locks
// the run says so once, and where no private folder can be had it goes on
// without waiting.
void verrouille_dossiers(const std::vector<std::string>& dossiers);

// The locks let go and their files removed.
void deverrouille_dossiers();

#endif
