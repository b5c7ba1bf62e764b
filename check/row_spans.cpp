/*
 * Turns a mask or a seal's picture into stretches, row by row, and answers questions from them.
 * Both builders begin every row, even one that gets no stretch, since row(y) finds its stretches
 * by the count of rows begun. They add each run at its full length, left to right, and the binary
 * search in contains relies on that order.
 */
#include "check/row_spans.h"

#include <algorithm>

#include "paint/color.h"

namespace velmo {

namespace {

// Where the run of paper (or of ink) from `x` on ends. Most of a row is paper: it is passed
// over eight pixels at a time, a test the compiler makes in one step.
int runEnd(std::span<const std::uint32_t> row, int x, bool paper) {
  constexpr int kStep = 8;
  const int width = static_cast<int>(row.size());
  for (; x + kStep <= width; x += kStep) {
    int others = 0;
    for (int k = 0; k < kStep; ++k) {
      others += (row[static_cast<std::size_t>(x + k)] == clWhite.value) != paper ? 1 : 0;
    }
    if (others != 0) {
      break;
    }
  }
  // Finds the exact end inside the block that stopped the steps above, or among the last pixels,
  // too few for a block: at width 20 the steps get no further than 16.
  while (x < width && (row[static_cast<std::size_t>(x)] == clWhite.value) == paper) {
    ++x;
  }
  return x;
}

}  // namespace

RowSpans RowSpans::of(const PixelMask& mask) {
  RowSpans spans(mask.width, mask.height);
  for (int y = 0; y < mask.height; ++y) {
    spans.beginRow();
    const std::uint8_t* cells = mask.cells.data() + static_cast<std::size_t>(y) * mask.width;
    for (int x = 0; x < mask.width;) {
      if (cells[x] == 0) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < mask.width && cells[x] != 0) {
        ++x;
      }
      spans.add({from, x});
    }
  }
  return spans;
}

RowSpans RowSpans::inkOf(const Bitmap& seal) {
  RowSpans spans(seal.width(), seal.height());
  for (int y = 0; y < seal.height(); ++y) {
    spans.beginRow();
    const std::span<const std::uint32_t> row = seal.row(y);
    // Paper is passed over first, so x stands on ink or at the width and no empty stretch is
    // added: ink at 2 and 3 of five pixels gives {2, 4}, then x becomes 5.
    for (int x = runEnd(row, 0, true); x < seal.width(); x = runEnd(row, x, true)) {
      const int from = x;
      x = runEnd(row, x, false);
      spans.add({from, x});
    }
  }
  return spans;
}

PixelMask RowSpans::mask() const {
  PixelMask mask(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const auto rowStart = mask.cells.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    for (const Span& span : row(y)) {
      std::fill(rowStart + span.from, rowStart + span.to, 1);
    }
  }
  return mask;
}

bool RowSpans::contains(int x, int y) const {
  if (y < 0 || y >= height_) {
    return false;
  }
  const std::span<const Span> spans = row(y);
  // Only the last stretch starting at or before x can hold it: with {2, 4} and {7, 9}, x = 4 picks
  // {2, 4} and fails, as `to` is excluded.
  const auto after = std::upper_bound(spans.begin(), spans.end(), x,
                                      [](int at, const Span& s) { return at < s.from; });
  return after != spans.begin() && x < std::prev(after)->to;
}

}  // namespace velmo
