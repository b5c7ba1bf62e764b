#pragma once

#include <cstdint>

namespace velmo {

// A colour in the toolkit's form 0x00BBGGRR: red in the low byte. Values with the top bit
// set are system colour codes (window background, window text) that edit boxes may carry.
struct Color {
  std::uint32_t value = 0;

  constexpr Color() = default;
  constexpr explicit Color(std::uint32_t v) : value(v) {}

  static constexpr Color fromRgb(int red, int green, int blue) {
    return Color(static_cast<std::uint32_t>(red & 0xFF) |
                 (static_cast<std::uint32_t>(green & 0xFF) << 8) |
                 (static_cast<std::uint32_t>(blue & 0xFF) << 16));
  }

  constexpr int red() const { return static_cast<int>(value & 0xFF); }
  constexpr int green() const { return static_cast<int>((value >> 8) & 0xFF); }
  constexpr int blue() const { return static_cast<int>((value >> 16) & 0xFF); }
  // R + G + B, 0..765: the brightness that every darkness test compares.
  constexpr int brightnessSum() const { return red() + green() + blue(); }
  constexpr bool isSystemColor() const { return (value & 0x80000000u) != 0; }

  friend constexpr bool operator==(Color, Color) = default;
};

// A centre-picture pixel is inked when its brightness sum lies below 384 - brightness, so
// brightness 0 splits the sums in half, 383 keeps only pure black and -384 inks everything.
// The centre preview and the centre of the seal both go by it.
constexpr bool isCentreInk(Color color, int brightness) {
  return color.brightnessSum() < 384 - brightness;
}

inline constexpr Color clBlack{0x00000000};
inline constexpr Color clWhite{0x00FFFFFF};
inline constexpr Color clRed{0x000000FF};
inline constexpr Color clGreen{0x00008000};
inline constexpr Color clBlue{0x00FF0000};
inline constexpr Color clGray{0x00808080};
// What a pixel read outside a bitmap gives: no colour at all.
inline constexpr Color clNone{0x1FFFFFFF};
inline constexpr Color clWindow{0x80000005};
inline constexpr Color clWindowText{0x80000008};

}  // namespace velmo
