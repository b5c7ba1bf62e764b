#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>

namespace velmo {

// A fixed table of signed 32-bit entries indexed First..Last (First may be negative), zero at
// construction. Every access is checked: an index outside the table throws std::out_of_range
// rather than touching memory that is not the table's. The outline operations check their
// indexes before they write, so within the model that throw never happens.
//
// The tables are large and mostly unused (a round outline fills a twentieth of its samples),
// so the entries live in memory the system hands out already zeroed, which costs nothing
// until it is written, and a table remembers how far it may hold anything but zero, so that
// copying and comparing stop there.
template <int First, int Last>
class IndexedTable {
 public:
  static_assert(First <= Last);
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;
  static constexpr std::size_t kCount = static_cast<std::size_t>(Last - First + 1);

  IndexedTable() : values_(zeroed()) {}
  IndexedTable(const IndexedTable& other) : values_(zeroed()), extent_(other.extent_) {
    std::copy_n(other.values_.get(), extent_, values_.get());
  }
  IndexedTable& operator=(const IndexedTable& other) {
    if (this != &other) {
      std::copy_n(other.values_.get(), other.extent_, values_.get());
      if (extent_ > other.extent_) {
        std::fill(values_.get() + other.extent_, values_.get() + extent_, 0);
      }
      extent_ = other.extent_;
    }
    return *this;
  }
  ~IndexedTable() = default;

  static constexpr bool holds(int index) { return index >= First && index <= Last; }

  std::int32_t& operator[](int index) {
    const std::size_t at = slot(index);
    extent_ = std::max(extent_, at + 1);
    return values_[at];
  }
  std::int32_t operator[](int index) const { return values_[slot(index)]; }

  // Entries first..last (first <= last) as one run, checked once, for filling a stretch.
  std::span<std::int32_t> run(int first, int last) {
    const std::size_t from = slot(first);
    const std::size_t to = slot(last) + 1;
    if (from >= to) {
      throw std::out_of_range("outline table run is empty");
    }
    extent_ = std::max(extent_, to);
    return {values_.get() + from, to - from};
  }

  friend bool operator==(const IndexedTable& a, const IndexedTable& b) {
    const std::size_t extent = std::max(a.extent_, b.extent_);
    return std::equal(a.values_.get(), a.values_.get() + extent, b.values_.get());
  }

 private:
  struct Free {
    void operator()(std::int32_t* values) const { std::free(values); }
  };

  static std::int32_t* zeroed() {
    void* values = std::calloc(kCount, sizeof(std::int32_t));
    if (values == nullptr) {
      throw std::bad_alloc();
    }
    return static_cast<std::int32_t*>(values);
  }

  static std::size_t slot(int index) {
    if (!holds(index)) {
      throw std::out_of_range("outline table index out of range");
    }
    return static_cast<std::size_t>(index - First);
  }

  std::unique_ptr<std::int32_t[], Free> values_;
  std::size_t extent_ = 0;  // every entry from here on is zero
};

}  // namespace velmo
