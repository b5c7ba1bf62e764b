#include "paint/bitmap.h"

#include <algorithm>

namespace velmo {

Bitmap::Bitmap(int width, int height, Color fill) {
  reset(width, height, fill);
}

void Bitmap::reset(int width, int height, Color fill) {
  // A negative size is an empty bitmap rather than a huge allocation.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  this->fill(fill);
}

void Bitmap::fill(Color color) {
  std::fill(pixels_.begin(), pixels_.end(), color.value);
}

}  // namespace velmo
