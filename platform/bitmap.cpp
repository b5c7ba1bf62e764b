#include "platform/bitmap.h"

#include <algorithm>
#include <utility>

namespace velmo {

Bitmap::Bitmap(int width, int height, Color fill) {
  reset(width, height, fill);
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  const std::uint64_t changes = changes_;
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    knownRgb_ = other.knownRgb_;
  }
  changes_ = changes + 1;
  return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  const std::uint64_t changes = changes_;
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    knownRgb_ = other.knownRgb_;
    ++other.changes_;
  }
  changes_ = changes + 1;
  return *this;
}

void Bitmap::reset(int width, int height, Color fill) {
  // A negative size is an empty bitmap rather than a huge allocation.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill.value);
  ++changes_;
  knownRgb_ = isRgb(fill);
}

void Bitmap::fill(Color color) {
  std::fill(pixels_.begin(), pixels_.end(), color.value);
  ++changes_;
  knownRgb_ = isRgb(color);
}

}  // namespace velmo
