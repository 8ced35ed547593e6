// The entries of the walk of the prime implicants as words of bits: the
// candidates of a path, and the entries that hold a literal.
#ifndef TARVEK_BDD_LEAN_WALK_WORDS_H
#define TARVEK_BDD_LEAN_WALK_WORDS_H

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace bdd_lean_parts {

// Entry numbers as words of 64 entries, in order, each word kept with its
// place and only while it holds an entry; grown without being set first.
// The candidates of a path are most of their parent's, and the entries
// that one subtree appended lie side by side: on the packing line of 60
// steps a word carries 15 candidates on average, and one test of a word
// of a literal's holders takes them all.
class entry_words {
 public:
  bool empty() const { return count == 0; }
  size_t size() const { return count; }
  uint32_t place(size_t k) const { return places[k]; }
  uint64_t word(size_t k) const { return words[k]; }
  uint32_t front() const { return 64 * places[0] + static_cast<uint32_t>(__builtin_ctzll(words[0])); }
  // Entries of word w, which is none before the last one's: a word shared
  // with the last one joins it.
  void push_back(uint32_t w, uint64_t bits) {
    if (count > 0 && places[count - 1] == w) {
      words[count - 1] |= bits;
      return;
    }
    if (count == room) grow(count + 1, true);
    places[count] = w;
    words[count++] = bits;
  }
  // Room for n words from the start, what was there being dropped; then
  // set_size says how many were written.
  void write(size_t n) {
    count = 0;
    if (n > room) grow(n, false);
  }
  uint32_t* written_places() { return places.get(); }
  uint64_t* written_words() { return words.get(); }
  void set_size(size_t n) { count = n; }
  void swap(entry_words& other) {
    places.swap(other.places);
    words.swap(other.words);
    std::swap(count, other.count);
    std::swap(room, other.room);
  }

 private:
  void grow(size_t n, bool keep) {
    size_t more = std::max(n, 2 * room);
    std::unique_ptr<uint32_t[]> wider_places(new uint32_t[more]);
    std::unique_ptr<uint64_t[]> wider_words(new uint64_t[more]);
    if (keep) {
      std::copy(places.get(), places.get() + count, wider_places.get());
      std::copy(words.get(), words.get() + count, wider_words.get());
    }
    places.swap(wider_places);
    words.swap(wider_words);
    room = more;
  }
  std::unique_ptr<uint32_t[]> places;
  std::unique_ptr<uint64_t[]> words;
  size_t count = 0, room = 0;
};

// By bit of an entry's rows (its positive literals by index, then its
// negative ones from 64 x words on): a bit by entry, set while the entry
// holds that literal. An entry replaced only loses literals (the cube
// that replaces it lies within it). Bits of entries take a sixteenth of
// the memory of the entries' numbers, a literal being held by about half
// of the entries, and are read in words.
struct entry_bits {
  std::vector<uint64_t> words;
  std::vector<uint64_t> summary;  // a bit by word that is not 0
  void set(size_t e) {
    if (words.size() <= e / 64) {
      words.resize(e / 64 + 1, 0);
      summary.resize(e / 4096 + 1, 0);
    }
    words[e / 64] |= uint64_t{1} << (e % 64);
    summary[e / 4096] |= uint64_t{1} << (e / 64 % 64);
  }
  // The bits of two literals are a small part of the entries: reading
  // them costs less than reading each entry's cube.
  uint64_t word(size_t w) const { return w < words.size() ? words[w] : 0; }
  void clear(size_t e) {
    uint64_t& w = words[e / 64];
    w &= ~(uint64_t{1} << (e % 64));
    if (!w) summary[e / 4096] &= ~(uint64_t{1} << (e / 64 % 64));
  }
};

}  // namespace bdd_lean_parts

#endif
