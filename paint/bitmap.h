#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "paint/color.h"
#include "paint/geometry.h"

namespace velmo {

// Width x height colours, one 0x00BBGGRR value per pixel, so every pixel reads back exactly
// what was written. A new bitmap is white. A value: its size and its pixels, copied, moved
// and compared whole.
//
// Rows are laid out as colours from the top down only when a row is first written or asked
// for; until then a row reads as what it was made from: the one colour the bitmap was made
// or filled with, or, for a picture decoded from a palette file, its palette indexes of 1, 2,
// 4 or 8 bits. So a scratch image of which only a corner is used costs the memory of that
// corner, and the emblem (1080 x 1080 at one bit) is held in 143 KiB rather than 4.45 MiB
// while the centre block and the preview read its pixels one by one.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = clWhite);
  Bitmap(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(const Bitmap& other);
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap() = default;

  // A picture at its own depth: `bits` (1, 2, 4 or 8) a pixel, the leftmost pixel of a byte
  // in its highest bits, rows top-down, each starting on a byte of its own. A palette shorter
  // than 2^bits entries is made up with black, missing index bytes read as index 0.
  static Bitmap withPalette(int width, int height, int bits, std::vector<std::uint32_t> palette,
                            std::vector<std::uint8_t> indexes);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }

  // Outside the bitmap a read gives clNone and a write is ignored.
  Color pixel(int x, int y) const {
    if (!contains(x, y)) {
      return clNone;
    }
    return Color(y < readyRows_ ? pixels_[index(x, y)] : unlaidColour(x, y));
  }
  void setPixel(int x, int y, Color color) {
    if (contains(x, y)) {
      layOutTo(y);
      pixels_[index(x, y)] = color.value;
    }
  }

  // Every pixel becomes `fill`; the size changes to width x height.
  void reset(int width, int height, Color fill = clWhite);
  void fill(Color color);

  // Asking for a row lays it out, and every row above it; reading a row of colours is still
  // reading, so the const forms are const.
  std::span<std::uint32_t> row(int y) {
    layOutTo(y);
    return {pixels_.get() + static_cast<std::size_t>(y) * width_, static_cast<std::size_t>(width_)};
  }
  std::span<const std::uint32_t> row(int y) const {
    layOutTo(y);
    return {pixels_.get() + static_cast<std::size_t>(y) * width_, static_cast<std::size_t>(width_)};
  }
  std::span<const std::uint32_t> pixels() const {
    layOutTo(height_ - 1);
    return {pixels_.get(), area()};
  }

  // The same size and the same colour at every pixel, however each is held.
  friend bool operator==(const Bitmap& a, const Bitmap& b);

 private:
  // A picture's palette indexes, read for the rows not yet laid out.
  struct Indexed {
    int bits = 0;  // 0: no indexes, rows not laid out are `blank_`
    std::size_t stride = 0;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indexes;

    std::uint32_t colour(int x, int y) const {
      const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
      const std::uint8_t byte = indexes[static_cast<std::size_t>(y) * stride + bit / 8];
      const unsigned shift = 8 - static_cast<unsigned>(bits) - bit % 8;
      return palette[(byte >> shift) & ((1u << bits) - 1)];
    }
  };

  std::size_t area() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  }
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  std::uint32_t unlaidColour(int x, int y) const {
    return indexed_.bits != 0 ? indexed_.colour(x, y) : blank_;
  }
  void layOutTo(int y) const {
    if (y >= readyRows_) {
      layOutRows(y + 1);
    }
  }
  void layOutRows(int rows) const;
  // Room for the pixels, left as the system gives it: no page is touched before a row is.
  void allocate();

  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<std::uint32_t[]> pixels_;
  mutable int readyRows_ = 0;
  mutable std::uint32_t blank_ = clWhite.value;
  mutable Indexed indexed_;
};

}  // namespace velmo
