#include "platform/bitmap.h"

#include <algorithm>
#include <utility>

namespace velmo {

Bitmap::Bitmap(int width, int height, Color fill) {
  reset(width, height, fill);
}

// The counts of changes stay each bitmap's own, so that a bitmap that takes other pixels
// never shows a count it showed before.
Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    knownRgb_ = other.knownRgb_;
    uniform_ = other.uniform_;
    uniformValue_ = other.uniformValue_;
  }
  touched_ = true;
  return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    knownRgb_ = other.knownRgb_;
    uniform_ = other.uniform_;
    uniformValue_ = other.uniformValue_;
    other.touched_ = true;
    other.uniform_ = false;
  }
  touched_ = true;
  return *this;
}

void Bitmap::reset(int width, int height, Color fill) {
  // A negative size is an empty bitmap rather than a huge allocation.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill.value);
  touched_ = true;
  knownRgb_ = isRgb(fill);
  uniform_ = true;
  uniformValue_ = fill.value;
}

void Bitmap::fill(Color color) {
  std::fill(pixels_.begin(), pixels_.end(), color.value);
  touched_ = true;
  knownRgb_ = isRgb(color);
  uniform_ = true;
  uniformValue_ = color.value;
}

}  // namespace velmo
