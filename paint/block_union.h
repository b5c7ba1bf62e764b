#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/geometry.h"
#include "paint/raster.h"

namespace velmo {

// The union of many blocks of pixels within a window, laid row by row: each pixel any block
// holds is reported once, in spans from the top row down and left to right in a row. The work
// grows with the number of blocks and, for each row at which some block begins or ends, with
// the window's width; not with the area the blocks cover one over another.
class BlockUnion {
 public:
  // The window must end below INT_MAX in both directions, as a bitmap's does.
  explicit BlockUnion(const raster::Window& window) : window_(window) {}

  // Blocks inside the window, none empty (as raster_blocks.h appends them).
  std::vector<Rect>& blocks() { return blocks_; }

  // How many blocks a figure may make and still be cheaper laid as blocks than walked, given
  // the larger side of its part in the window (raster::largerSideInWindow): none below 64
  // pixels, its rows being cheaper to walk, and above that one for every 16 pixels. A large
  // figure with slanting edges makes a block a row and is walked.
  static constexpr std::int64_t kLeastSide = 64;
  static std::size_t blocksWorthLaying(std::int64_t side) {
    return side < kLeastSide ? 0 : static_cast<std::size_t>(side / 16);
  }
  // Points all within the least side of the first, as nearly every figure of an ordinary
  // drawing is: told at once, before anything is measured, as such a figure is walked.
  static bool small(std::span<const Point> points) {
    const auto near = [](int a, int b) {
      return std::int64_t{a} - b < kLeastSide && std::int64_t{b} - a < kLeastSide;
    };
    return std::all_of(points.begin(), points.end(), [&](Point p) {
      return near(p.x, points.front().x) && near(p.y, points.front().y);
    });
  }
  // Whether the blocks held should be laid now: with their indexes a million take some 24 MB.
  bool full() const { return blocks_.size() > std::size_t{1} << 20; }

  // span(y, x0, x1), both ends included.
  void spans(const std::function<void(int y, int x0, int x1)>& span) const;

  // Sets the pixels of the union to `color` on a canvas (the window being within it), whatever
  // its pen mode, and holds no block any more.
  void lay(Canvas& canvas, Color color);

 private:
  raster::Window window_;
  std::vector<Rect> blocks_;
};

}  // namespace velmo
