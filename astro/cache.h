// A small fixed-capacity cache kept in most-recently-used order. The new
// moons and the Chinese New Years are asked for again and again by
// neighbouring days; a few entries save recomputing their series.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vardex {

// Elem has a public member `key`, compared with == (exact equality, also
// for floating-point keys). Storage is reserved once at construction, so
// lookups and insertions never allocate.
template <typename Elem>
class TCache {
 public:
  using Key = decltype(Elem::key);

  explicit TCache(std::size_t capacity) : capacity_(capacity) { elems_.reserve(capacity); }

  // The element with this key, moved to the front; null on a miss. The
  // pointer is valid until the next Find or Insert.
  const Elem* Find(const Key& key) {
    const auto it = std::find_if(elems_.begin(), elems_.end(), [&](const Elem& e) { return e.key == key; });
    if (it == elems_.end()) return nullptr;
    std::rotate(elems_.begin(), it, it + 1);
    return &elems_.front();
  }

  // Puts elem at the front, first dropping the least recently used element
  // when the cache is full.
  void Insert(const Elem& elem) {
    if (capacity_ == 0) return;
    if (elems_.size() == capacity_) elems_.pop_back();
    elems_.insert(elems_.begin(), elem);
  }

  void Clear() { elems_.clear(); }
  std::size_t Size() const { return elems_.size(); }
  std::size_t Capacity() const { return capacity_; }
  // The i-th element, most recently used first.
  const Elem& At(std::size_t i) const { return elems_.at(i); }

 private:
  std::size_t capacity_;
  std::vector<Elem> elems_;
};

}  // namespace vardex
