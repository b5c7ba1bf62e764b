#include "check/row_spans.h"

#include <algorithm>

namespace velmo {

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

bool RowSpans::contains(int x, int y) const {
  if (y < 0 || y >= height_) {
    return false;
  }
  const std::span<const Span> spans = row(y);
  const auto after = std::upper_bound(spans.begin(), spans.end(), x,
                                      [](int at, const Span& s) { return at < s.from; });
  return after != spans.begin() && x < std::prev(after)->to;
}

}  // namespace velmo
