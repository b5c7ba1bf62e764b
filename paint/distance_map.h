#pragma once

#include <cstdint>
#include <vector>

namespace velmo {

// A plain two-valued picture: which pixels belong to a set (ink, paper, a part of either).
struct PixelMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> cells;  // row by row, 1 in the set

  PixelMask() = default;
  PixelMask(int w, int h) : width(w), height(h), cells(static_cast<std::size_t>(w) * h, 0) {}
  bool at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x] != 0; }
  void set(int x, int y, bool in = true) {
    cells[static_cast<std::size_t>(y) * width + x] = in ? 1 : 0;
  }
};

// For every pixel the squared Euclidean distance, in pixels, to the nearest pixel outside the
// set (0 for the pixels outside it): the exact transform of Felzenszwalb and Huttenlocher, one
// pass down the columns and one along the rows. With edgeIsOutside the pixels beyond the
// picture count as outside the set; otherwise they are ignored, and a picture that is all set
// gives kFar everywhere.
inline constexpr std::int32_t kFar = 1 << 30;
std::vector<std::int32_t> squaredDistanceToOutside(const PixelMask& mask, bool edgeIsOutside);

}  // namespace velmo
