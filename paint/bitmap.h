#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "paint/color.h"
#include "paint/geometry.h"
#include "paint/pixel_allocator.h"

namespace velmo {

// Width x height colours, one 0x00BBGGRR value per pixel, so every pixel reads back exactly
// what was written. A new bitmap is white. A plain value: its size and its pixels, copied,
// moved and compared whole.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = clWhite);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }

  // Outside the bitmap a read gives clNone and a write is ignored.
  Color pixel(int x, int y) const { return contains(x, y) ? Color(pixels_[index(x, y)]) : clNone; }
  void setPixel(int x, int y, Color color) {
    if (contains(x, y)) {
      pixels_[index(x, y)] = color.value;
    }
  }

  // Every pixel becomes `fill`; the size changes to width x height.
  void reset(int width, int height, Color fill = clWhite);
  void fill(Color color);

  std::span<std::uint32_t> row(int y) {
    return {pixels_.data() + static_cast<std::size_t>(y) * width_,
            static_cast<std::size_t>(width_)};
  }
  std::span<const std::uint32_t> row(int y) const {
    return {pixels_.data() + static_cast<std::size_t>(y) * width_,
            static_cast<std::size_t>(width_)};
  }
  std::span<const std::uint32_t> pixels() const { return pixels_; }

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> pixels_;
};

}  // namespace velmo
