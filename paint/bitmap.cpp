#include "paint/bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace velmo {

Bitmap::Bitmap(int width, int height, Color fill) {
  reset(width, height, fill);
}

Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_),
      height_(other.height_),
      readyRows_(other.readyRows_),
      blank_(other.blank_),
      indexed_(other.indexed_) {
  allocate();
  std::copy_n(other.pixels_.get(), static_cast<std::size_t>(readyRows_) * width_, pixels_.get());
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)),
      readyRows_(std::exchange(other.readyRows_, 0)),
      blank_(other.blank_),
      indexed_(std::exchange(other.indexed_, {})) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    *this = Bitmap(other);
  }
  return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  pixels_ = std::move(other.pixels_);
  readyRows_ = std::exchange(other.readyRows_, 0);
  blank_ = other.blank_;
  indexed_ = std::exchange(other.indexed_, {});
  return *this;
}

Bitmap Bitmap::withPalette(int width, int height, int bits, std::vector<std::uint32_t> palette,
                           std::vector<std::uint8_t> indexes) {
  Bitmap bitmap(width, height);
  Indexed& held = bitmap.indexed_;
  held.bits = bits;
  held.stride = (static_cast<std::size_t>(bitmap.width_) * static_cast<std::size_t>(bits) + 7) / 8;
  held.palette = std::move(palette);
  held.palette.resize(std::size_t{1} << bits, clBlack.value);
  held.indexes = std::move(indexes);
  held.indexes.resize(held.stride * static_cast<std::size_t>(bitmap.height_));
  return bitmap;
}

void Bitmap::allocate() {
  // Default-initialised: the memory is not written until rows are laid out.
  pixels_.reset(area() == 0 ? nullptr : new std::uint32_t[area()]);
}

void Bitmap::reset(int width, int height, Color fill) {
  // A negative size is an empty bitmap rather than a huge allocation.
  const std::size_t before = area();
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (area() != before || !pixels_) {
    allocate();
  }
  this->fill(fill);
}

void Bitmap::fill(Color color) {
  readyRows_ = 0;
  blank_ = color.value;
  indexed_ = {};
}

void Bitmap::layOutRows(int rows) const {
  rows = std::min(rows, height_);
  for (int y = readyRows_; y < rows; ++y) {
    std::uint32_t* out = pixels_.get() + static_cast<std::size_t>(y) * width_;
    if (indexed_.bits == 0) {
      std::fill_n(out, width_, blank_);
    } else {
      for (int x = 0; x < width_; ++x) {
        out[x] = indexed_.colour(x, y);
      }
    }
  }
  readyRows_ = std::max(readyRows_, rows);
  if (readyRows_ == height_) {
    indexed_ = {};
  }
}

bool operator==(const Bitmap& a, const Bitmap& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) {
    return false;
  }
  const int bothReady = std::min(a.readyRows_, b.readyRows_);
  const std::size_t readyPixels = static_cast<std::size_t>(bothReady) * a.width_;
  if (readyPixels != 0 &&
      std::memcmp(a.pixels_.get(), b.pixels_.get(), readyPixels * sizeof(std::uint32_t)) != 0) {
    return false;
  }
  for (int y = bothReady; y < a.height_; ++y) {
    for (int x = 0; x < a.width_; ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace velmo
