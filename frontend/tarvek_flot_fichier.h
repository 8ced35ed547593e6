// The file stream of each file of a run. Its flushes may be held, as the
// log's are: every line that the dumps and the traces write ends with a
// flush, which would hand the file to the system one line at a time.
#ifndef TARVEK_TARVEK_FLOT_FICHIER_H
#define TARVEK_TARVEK_FLOT_FICHIER_H

#include <fstream>
#include <string>
#include <vector>

// An std::fstream for those who write into it, over a buffer of its own:
// open, is_open and close are this class's, as the stream's own would
// miss that buffer.
class flot_fichier : public std::fstream {
 public:
  flot_fichier();
  void open(const std::string& nom, std::ios::openmode mode);
  bool is_open() const { return tampon.is_open(); }
  // Everything still in the buffer is written first; a write that fails
  // marks the stream failed.
  void close();
  // From now on a flush leaves the text in the buffer, which goes to the
  // file when it is full, at vide and at the close.
  void retient_vidages() { tampon.retenu = true; }
  // What was written so far handed to the system, held flushes or not.
  void vide();
  std::filebuf* rdbuf() const { return const_cast<tampon_fichier*>(&tampon); }
  // The system's reason for the first write to the file that failed, 0
  // while none has.
  int erreur() const { return tampon.erreur; }

 private:
  // The reason of a failed write is taken at that write: the stream goes
  // on failing without writing, and a large write, made past the buffer,
  // leaves nothing for the flush or the close to write again.
  class tampon_fichier : public std::filebuf {
   public:
    bool retenu = false;
    int erreur = 0;
    int vide() { return std::filebuf::sync(); }
    void retient(bool echec, int raison) {
      if (echec && erreur == 0) erreur = raison;
    }

   protected:
    int sync() override { return retenu ? 0 : std::filebuf::sync(); }
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
  };
  std::vector<char> zone;
  tampon_fichier tampon;
};

#endif
