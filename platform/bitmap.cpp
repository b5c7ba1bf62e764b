#include "platform/bitmap.h"

#include <algorithm>
#include <utility>

namespace velmo {

Bitmap::Bitmap(int width, int height, Color fill) {
  reset(width, height, fill);
}

// A copy lays only the rows the original has laid; the rest stay to be laid in the copy.
Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_.size()),
      readyRows_(other.readyRows_),
      fillValue_(other.fillValue_),
      changes_(other.changes_),
      touched_(other.touched_),
      knownRgb_(other.knownRgb_),
      uniform_(other.uniform_) {
  std::copy_n(other.pixels_.begin(), static_cast<std::size_t>(readyRows_) * width_,
              pixels_.begin());
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      pixels_(std::move(other.pixels_)),
      readyRows_(other.readyRows_),
      faultedBlock_(other.faultedBlock_),
      faultedUpTo_(other.faultedUpTo_),
      fillValue_(other.fillValue_),
      changes_(other.changes_),
      touched_(other.touched_),
      knownRgb_(other.knownRgb_),
      uniform_(other.uniform_) {
  other.width_ = 0;
  other.height_ = 0;
  other.pixels_.clear();
  other.readyRows_ = 0;
  other.touched_ = true;
}

// The counts of changes stay each bitmap's own, so that a bitmap that takes other pixels
// never shows a count it showed before.
Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_.resize(other.pixels_.size());
    readyRows_ = other.readyRows_;
    std::copy_n(other.pixels_.begin(), static_cast<std::size_t>(readyRows_) * width_,
                pixels_.begin());
    fillValue_ = other.fillValue_;
    knownRgb_ = other.knownRgb_;
    uniform_ = other.uniform_;
  }
  touched_ = true;
  return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    readyRows_ = std::exchange(other.readyRows_, 0);
    faultedBlock_ = other.faultedBlock_;
    faultedUpTo_ = other.faultedUpTo_;
    fillValue_ = other.fillValue_;
    knownRgb_ = other.knownRgb_;
    uniform_ = other.uniform_;
    other.touched_ = true;
  }
  touched_ = true;
  return *this;
}

void Bitmap::reset(int width, int height, Color fill) {
  // A negative size is an empty bitmap rather than a huge allocation.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  becomeAll(fill);
}

void Bitmap::fill(Color color) {
  becomeAll(color);
}

void Bitmap::becomeAll(Color color) {
  fillValue_ = color.value;
  touched_ = true;
  knownRgb_ = isRgb(color);
  uniform_ = true;
  readyRows_ = 0;
  // A small bitmap is laid at once: it is used whole, and its reads need no test.
  if (pixels_.size() * sizeof(std::uint32_t) < pixel_memory::kMappedFrom) {
    prepareRows(height_);
  }
}

void Bitmap::prepareRows(int rows) const {
  const std::size_t from = static_cast<std::size_t>(readyRows_) * width_;
  const std::size_t to = static_cast<std::size_t>(std::min(rows, height_)) * width_;
  if (to <= from) {
    return;
  }
  if (pixels_.size() * sizeof(std::uint32_t) >= pixel_memory::kMappedFrom) {
    if (faultedBlock_ != pixels_.data()) {
      faultedBlock_ = pixels_.data();
      faultedUpTo_ = 0;
    }
    if (to > faultedUpTo_) {
      const std::size_t start = std::max(from, faultedUpTo_);
      pixel_memory::prefault(pixels_.data() + start, (to - start) * sizeof(std::uint32_t));
      faultedUpTo_ = to;
    }
  }
  std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(from),
            pixels_.begin() + static_cast<std::ptrdiff_t>(to), fillValue_);
  readyRows_ = std::min(rows, height_);
}

bool operator==(const Bitmap& a, const Bitmap& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) {
    return false;
  }
  // Rows neither has laid are equal when their colours are; the rest are compared in memory.
  const int laid = std::max(a.readyRows_, b.readyRows_);
  if (laid < a.height_ && a.fillValue_ != b.fillValue_) {
    return false;
  }
  a.prepare(laid - 1);
  b.prepare(laid - 1);
  const std::size_t count = static_cast<std::size_t>(laid) * a.width_;
  return std::equal(a.pixels_.begin(), a.pixels_.begin() + static_cast<std::ptrdiff_t>(count),
                    b.pixels_.begin());
}

}  // namespace velmo
