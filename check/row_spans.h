#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "paint/bitmap.h"
#include "paint/distance_map.h"

namespace velmo {

// A stretch of one row: its pixels from `from` up to, not including, `to`.
struct Span {
  int from = 0;
  int to = 0;
};

// A two-valued picture held as the stretches of each row in the set, left to right, rows top
// down: a seal's ink or paper is a few hundred stretches a row where a mask is thousands of
// pixels, and a disc's opening works on the stretches.
class RowSpans {
 public:
  RowSpans(int width, int height) : width_(width), height_(height) {
    starts_.reserve(static_cast<std::size_t>(height) + 1);
    starts_.push_back(0);
  }
  static RowSpans of(const PixelMask& mask);
  // The seal's ink: every pixel that is not paper white.
  static RowSpans inkOf(const Bitmap& seal);

  int width() const { return width_; }
  int height() const { return height_; }
  std::span<const Span> row(int y) const {
    return {spans_.data() + starts_[static_cast<std::size_t>(y)],
            spans_.data() + starts_[static_cast<std::size_t>(y) + 1]};
  }
  bool contains(int x, int y) const;
  PixelMask mask() const;

  // Rows are written in order: each begins with beginRow and takes its stretches left to
  // right, none empty, none touching the one before.
  void beginRow() { starts_.push_back(spans_.size()); }
  void add(Span span) {
    spans_.push_back(span);
    starts_.back() = spans_.size();
  }

 private:
  int width_;
  int height_;
  std::vector<Span> spans_;
  std::vector<std::size_t> starts_;  // row y is spans_[starts_[y], starts_[y + 1])
};

}  // namespace velmo
