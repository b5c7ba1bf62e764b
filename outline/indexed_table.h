#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace velmo {

// A fixed table of signed 32-bit entries indexed First..Last (First may be negative), zero at
// construction. Every access is checked: an index outside the table throws std::out_of_range
// rather than touching memory that is not the table's. The outline operations check their
// indexes before they write, so within the model that throw never happens.
template <int First, int Last>
class IndexedTable {
 public:
  static_assert(First <= Last);
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;

  static constexpr bool holds(int index) { return index >= First && index <= Last; }

  std::int32_t& operator[](int index) { return values_[slot(index)]; }
  std::int32_t operator[](int index) const { return values_[slot(index)]; }

  friend bool operator==(const IndexedTable&, const IndexedTable&) = default;

 private:
  static std::size_t slot(int index) {
    if (!holds(index)) {
      throw std::out_of_range("outline table index out of range");
    }
    return static_cast<std::size_t>(index - First);
  }

  std::array<std::int32_t, static_cast<std::size_t>(Last - First + 1)> values_{};
};

}  // namespace velmo
