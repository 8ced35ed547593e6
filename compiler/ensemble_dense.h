// A set of small non-negative integers (positions of steps or transitions,
// variable indexes) as an array of bits: the fixed point of a reaction
// combines such sets at every iteration, where ordered trees spent most of
// their time allocating and freeing their nodes. Iteration is in increasing
// order, as over a std::set.
#ifndef TARVEK_ENSEMBLE_DENSE_H
#define TARVEK_ENSEMBLE_DENSE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>

// The words of a set of the usual sizes lie in the set itself: the fixed
// point makes and drops several sets per transition and per iteration,
// and a heap block each cost more than the work on them. A larger set
// moves its words to the heap.
class ensemble_dense {
 public:
  ensemble_dense() = default;
  explicit ensemble_dense(const std::set<int>& s) {
    for (int i : s) ajoute(i);
  }
  ensemble_dense(const ensemble_dense& b) { recopie(b); }
  ensemble_dense(ensemble_dense&& b) noexcept { prend(b); }
  ensemble_dense& operator=(const ensemble_dense& b) {
    if (this != &b) {
      if (b.n > capacite) {
        libere();
        recopie(b);
      } else {
        copie_mots(mots, b.mots, b.n);
        n = b.n;
      }
    }
    return *this;
  }
  ensemble_dense& operator=(ensemble_dense&& b) noexcept {
    if (this != &b) {
      libere();
      prend(b);
    }
    return *this;
  }
  ~ensemble_dense() { libere(); }

  bool contient(int i) const {
    size_t m = static_cast<size_t>(i) >> 6;
    return m < n && ((mots[m] >> (i & 63)) & 1u);
  }
  void ajoute(int i) {
    size_t m = static_cast<size_t>(i) >> 6;
    if (m >= n) etend(m + 1);
    mots[m] |= uint64_t{1} << (i & 63);
  }
  void retire(int i) {
    size_t m = static_cast<size_t>(i) >> 6;
    if (m < n) mots[m] &= ~(uint64_t{1} << (i & 63));
  }
  // Keeps the storage, so that a set refilled at every iteration allocates
  // once.
  void efface() { zero_mots(mots, n); }

  bool est_vide() const {
    for (size_t m = 0; m < n; ++m)
      if (mots[m]) return false;
    return true;
  }
  bool inclus_dans(const ensemble_dense& b) const {
    for (size_t m = 0; m < n; ++m)
      if (mots[m] & ~b.mot(m)) return false;
    return true;
  }
  bool rencontre(const ensemble_dense& b) const {
    size_t k = std::min(n, b.n);
    for (size_t m = 0; m < k; ++m)
      if (mots[m] & b.mots[m]) return true;
    return false;
  }

  ensemble_dense& operator|=(const ensemble_dense& b) {
    if (b.n > n) etend(b.n);
    for (size_t m = 0; m < b.n; ++m) mots[m] |= b.mots[m];
    return *this;
  }
  ensemble_dense& operator&=(const ensemble_dense& b) {
    for (size_t m = 0; m < n; ++m) mots[m] &= b.mot(m);
    return *this;
  }
  ensemble_dense& operator-=(const ensemble_dense& b) {
    size_t k = std::min(n, b.n);
    for (size_t m = 0; m < k; ++m) mots[m] &= ~b.mots[m];
    return *this;
  }
  bool operator==(const ensemble_dense& b) const {
    size_t k = std::max(n, b.n);
    for (size_t m = 0; m < k; ++m)
      if (mot(m) != b.mot(m)) return false;
    return true;
  }
  bool operator!=(const ensemble_dense& b) const { return !(*this == b); }

  // Word m holds the elements 64 m to 64 m + 63, the lowest in bit 0; the
  // words past the last one in use read as empty.
  uint64_t mot(size_t m) const { return m < n ? mots[m] : 0; }
  size_t nbr_mots() const { return n; }
  // The 64 bits from bit b on, the bit b in bit 0.
  uint64_t bits_depuis(size_t b) const {
    size_t m = b >> 6, d = b & 63;
    uint64_t x = mot(m) >> d;
    return d ? x | mot(m + 1) << (64 - d) : x;
  }
  // Adds the elements of x shifted up by b bits.
  void ajoute_bits(size_t b, uint64_t x) {
    if (!x) return;
    size_t m = b >> 6, d = b & 63;
    ou_mot(m, x << d);
    if (d) ou_mot(m + 1, x >> (64 - d));
  }
  void ou_mot(size_t m, uint64_t x) {
    if (!x) return;
    if (m >= n) etend(m + 1);
    mots[m] |= x;
  }

  template <typename F>
  void pour_chaque(F f) const {
    for (size_t m = 0; m < n; ++m)
      for (uint64_t w = mots[m]; w; w &= w - 1)
        f(static_cast<int>(m * 64 + static_cast<size_t>(__builtin_ctzll(w))));
  }
  std::set<int> en_set() const {
    std::set<int> r;
    pour_chaque([&](int i) { r.insert(r.end(), i); });
    return r;
  }

 private:
  static constexpr size_t sur_place = 4;

  // The library's memmove and memset, which the compiler calls for a
  // count it does not know, cost more than the few words of a set held in
  // place: up to that many, the loop is unrolled over a known bound.
  static void copie_mots(uint64_t* d, const uint64_t* s, size_t k) {
    if (k > sur_place) {
      std::copy(s, s + k, d);
      return;
    }
    for (size_t m = 0; m < sur_place; ++m)
      if (m < k) d[m] = s[m];
  }
  static void zero_mots(uint64_t* d, size_t k) {
    if (k > sur_place) {
      std::fill(d, d + k, 0);
      return;
    }
    for (size_t m = 0; m < sur_place; ++m)
      if (m < k) d[m] = 0;
  }

  bool au_tas() const { return mots != local; }
  void libere() {
    if (au_tas()) delete[] mots;
    mots = local;
    n = 0;
    capacite = sur_place;
  }
  // this holds no heap block.
  void recopie(const ensemble_dense& b) {
    if (b.n > sur_place) {
      mots = new uint64_t[b.n];
      capacite = b.n;
    }
    copie_mots(mots, b.mots, b.n);
    n = b.n;
  }
  // this holds no heap block; b is left empty.
  void prend(ensemble_dense& b) {
    if (b.au_tas()) {
      mots = b.mots;
      capacite = b.capacite;
      b.mots = b.local;
      b.capacite = sur_place;
    } else {
      copie_mots(local, b.local, b.n);
    }
    n = b.n;
    b.n = 0;
  }
  // Grows to k words, the new ones empty.
  void etend(size_t k) {
    if (k > capacite) {
      size_t c = std::max(k, 2 * capacite);
      uint64_t* t = new uint64_t[c];
      std::copy(mots, mots + n, t);
      if (au_tas()) delete[] mots;
      mots = t;
      capacite = c;
    }
    zero_mots(mots + n, k - n);
    n = k;
  }

  uint64_t local[sur_place];
  uint64_t* mots = local;
  size_t n = 0;  // words in use
  size_t capacite = sur_place;
};

inline ensemble_dense operator|(ensemble_dense a, const ensemble_dense& b) {
  a |= b;
  return a;
}
inline ensemble_dense operator&(ensemble_dense a, const ensemble_dense& b) {
  a &= b;
  return a;
}
inline ensemble_dense operator-(ensemble_dense a, const ensemble_dense& b) {
  a -= b;
  return a;
}

#endif
