#pragma once

#include <cstdint>
#include <vector>

#include "paint/block_union.h"
#include "paint/canvas.h"
#include "paint/geometry.h"
#include "paint/raster.h"

namespace velmo {

// The blocks of a line from (x1, y1) to (x2, y2), both ends included, in the order they are
// laid: a Bresenham walk from the end with the smaller driving coordinate (equal extents drive
// along X), stepping the minor coordinate whenever the error is zero or more, so a line and
// its reverse give the same blocks. The ends may be any 32-bit values: the walk is exact and
// never overflows. Only the blocks inside `window` are emitted, and only they are walked, so a
// line of any length costs at most the window's size.
template <class Emit>
void forEachLineBlock(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      Emit&& emit, const raster::Window& window = {}) {
  raster::line({x1, y1}, {x2, y2}, raster::LineEnd::Drawn, window, emit);
}

// Sets (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1) to the pen colour, in that order, one
// pixel at a time; the canvas clips what falls outside it.
void plotdot(Canvas& canvas, std::int32_t x, std::int32_t y);

// A line of plotdot blocks in the pen colour from (x1, y1) to (x2, y2), both ends included;
// the border line and the underlines are two pixels wide this way. A seal drawn K times finer
// lays blocks of side 2 K instead (blockSide), each filled row by row from (x, y).
void plotline(Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t blockSide = 2);

// plotline() for a figure of many lines in the pen colour, such as the ring border. A block's
// pixels are set whatever the pen mode, so the order of the lines makes no difference: a long
// line that makes few runs of pixels (a steep one across the whole canvas, as a huge semi-axis
// wraps the border's points) is gathered as rectangles, and all are laid together, each pixel
// once, when many are held and by finish(). Other lines are drawn at once. The pen colour
// stays as it is until the batch is finished.
class PlotlineBatch {
 public:
  PlotlineBatch(Canvas& canvas, std::int32_t blockSide);

  void plotline(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  // Lays what was gathered; the batch is empty again.
  void finish();

 private:
  Canvas& canvas_;
  std::int32_t blockSide_;
  raster::Window touching_;  // the block places whose blocks touch the canvas
  BlockUnion gathered_;
  std::vector<Rect> runs_;  // one line's runs of block places
};

}  // namespace velmo
