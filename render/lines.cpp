#include "render/lines.h"

#include <algorithm>
#include <array>

#include "paint/arith.h"
#include "paint/raster_blocks.h"

namespace velmo {

namespace {

// A block reaches blockSide - 1 pixels right of and below its place, so blocks starting that
// far before the canvas still touch it.
raster::Window touchingWindow(const Canvas& canvas, std::int32_t blockSide) {
  return {1 - blockSide, 1 - blockSide, canvas.width() - 1, canvas.height() - 1};
}

}  // namespace

void plotdot(Canvas& canvas, std::int32_t x, std::int32_t y) {
  // The +1 neighbours of the last column or row lie off any canvas, so wrapping them is safe.
  const std::int32_t right = wrapAdd(x, 1);
  const std::int32_t below = wrapAdd(y, 1);
  const Color color = canvas.pen.color;
  canvas.setPixel(x, y, color);
  canvas.setPixel(right, y, color);
  canvas.setPixel(right, below, color);
  canvas.setPixel(x, below, color);
}

void plotline(Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t blockSide) {
  const raster::Window touching = touchingWindow(canvas, blockSide);
  if (blockSide == 2) {
    forEachLineBlock(
        x1, y1, x2, y2, [&](std::int32_t x, std::int32_t y) { plotdot(canvas, x, y); }, touching);
    return;
  }
  const Color color = canvas.pen.color;
  forEachLineBlock(
      x1, y1, x2, y2,
      [&](std::int32_t x, std::int32_t y) {
        for (std::int32_t dy = 0; dy < blockSide; ++dy) {
          for (std::int32_t dx = 0; dx < blockSide; ++dx) {
            canvas.setPixel(wrapAdd(x, dx), wrapAdd(y, dy), color);
          }
        }
      },
      touching);
}

PlotlineBatch::PlotlineBatch(Canvas& canvas, std::int32_t blockSide)
    : canvas_(canvas),
      blockSide_(blockSide),
      touching_(touchingWindow(canvas, blockSide)),
      gathered_({0, 0, canvas.width() - 1, canvas.height() - 1}) {}

void PlotlineBatch::plotline(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::array<Point, 2> ends{{{x1, y1}, {x2, y2}}};
  const std::size_t worth =
      BlockUnion::small(ends)
          ? 0
          : BlockUnion::blocksWorthLaying(raster::largerSideInWindow(ends, touching_));
  runs_.clear();
  if (worth == 0 ||
      !raster::lineBlocks(ends[0], ends[1], raster::LineEnd::Drawn, touching_, runs_, worth)) {
    velmo::plotline(canvas_, x1, y1, x2, y2, blockSide_);
    return;
  }
  // Each run of places, grown by its blocks, cut to the canvas.
  for (const Rect& run : runs_) {
    gathered_.blocks().push_back({std::max(run.left, 0), std::max(run.top, 0),
                                  std::min(run.right + blockSide_ - 1, canvas_.width()),
                                  std::min(run.bottom + blockSide_ - 1, canvas_.height())});
  }
  if (gathered_.full()) {
    finish();
  }
}

void PlotlineBatch::finish() {
  gathered_.lay(canvas_, canvas_.pen.color);
}

}  // namespace velmo
