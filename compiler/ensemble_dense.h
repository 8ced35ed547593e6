// A set of small non-negative integers (positions of steps or transitions,
// variable indexes) as an array of bits: the fixed point of a reaction
// combines such sets at every iteration, where ordered trees spent most of
// their time allocating and freeing their nodes. Iteration is in increasing
// order, as over a std::set.
#ifndef TARVEK_ENSEMBLE_DENSE_H
#define TARVEK_ENSEMBLE_DENSE_H

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

class ensemble_dense {
 public:
  ensemble_dense() = default;
  explicit ensemble_dense(const std::set<int>& s) {
    for (int i : s) ajoute(i);
  }

  bool contient(int i) const {
    size_t m = static_cast<size_t>(i) >> 6;
    return m < mots.size() && ((mots[m] >> (i & 63)) & 1u);
  }
  void ajoute(int i) {
    size_t m = static_cast<size_t>(i) >> 6;
    if (m >= mots.size()) mots.resize(m + 1, 0);
    mots[m] |= uint64_t{1} << (i & 63);
  }
  // Keeps the storage, so that a set refilled at every iteration allocates
  // once.
  void efface() { std::fill(mots.begin(), mots.end(), 0); }

  bool est_vide() const {
    for (uint64_t w : mots)
      if (w) return false;
    return true;
  }
  bool inclus_dans(const ensemble_dense& b) const {
    for (size_t m = 0; m < mots.size(); ++m)
      if (mots[m] & ~b.mot(m)) return false;
    return true;
  }
  bool rencontre(const ensemble_dense& b) const {
    size_t n = std::min(mots.size(), b.mots.size());
    for (size_t m = 0; m < n; ++m)
      if (mots[m] & b.mots[m]) return true;
    return false;
  }

  ensemble_dense& operator|=(const ensemble_dense& b) {
    if (b.mots.size() > mots.size()) mots.resize(b.mots.size(), 0);
    for (size_t m = 0; m < b.mots.size(); ++m) mots[m] |= b.mots[m];
    return *this;
  }
  ensemble_dense& operator&=(const ensemble_dense& b) {
    for (size_t m = 0; m < mots.size(); ++m) mots[m] &= b.mot(m);
    return *this;
  }
  ensemble_dense& operator-=(const ensemble_dense& b) {
    size_t n = std::min(mots.size(), b.mots.size());
    for (size_t m = 0; m < n; ++m) mots[m] &= ~b.mots[m];
    return *this;
  }
  bool operator==(const ensemble_dense& b) const {
    size_t n = std::max(mots.size(), b.mots.size());
    for (size_t m = 0; m < n; ++m)
      if (mot(m) != b.mot(m)) return false;
    return true;
  }
  bool operator!=(const ensemble_dense& b) const { return !(*this == b); }

  template <typename F>
  void pour_chaque(F f) const {
    for (size_t m = 0; m < mots.size(); ++m)
      for (uint64_t w = mots[m]; w; w &= w - 1)
        f(static_cast<int>(m * 64 + static_cast<size_t>(__builtin_ctzll(w))));
  }
  std::set<int> en_set() const {
    std::set<int> r;
    pour_chaque([&](int i) { r.insert(r.end(), i); });
    return r;
  }

 private:
  uint64_t mot(size_t m) const { return m < mots.size() ? mots[m] : 0; }

  std::vector<uint64_t> mots;
};

inline ensemble_dense operator|(ensemble_dense a, const ensemble_dense& b) { return a |= b; }
inline ensemble_dense operator&(ensemble_dense a, const ensemble_dense& b) { return a &= b; }
inline ensemble_dense operator-(ensemble_dense a, const ensemble_dense& b) { return a -= b; }

#endif
