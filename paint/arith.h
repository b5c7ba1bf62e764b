#pragma once

#include <cstdint>

// The exact arithmetic every rule of the program is written in: 32-bit signed integers whose
// division truncates toward zero (C++ `/` and `%`), rounding half to even, single precision
// where a value is stored as single, extended precision (long double) everywhere else.
namespace velmo {

using Real = long double;

// Round half to even, as Round does: 4.5 gives 4, 7.5 gives 8, -2.5 gives -2. Values beyond
// the 32-bit range give the wrapped low 32 bits of the rounded 64-bit value.
std::int32_t roundHalfEven(Real value);

// A value stored in a single-precision variable at that point of a computation.
inline float toSingle(Real value) {
  return static_cast<float>(value);
}

// Lengths set in tenths of a millimetre become model pixels: value * 384 div 209.
inline std::int32_t tenthsMmToPixels(std::int32_t tenths) {
  return tenths * 384 / 209;
}

// 32-bit arithmetic that wraps instead of overflowing, for products and sums that the given
// formulas can push past the 32-bit range.
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t wrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace velmo
