#include "paint/polygon_batch.h"

#include <algorithm>
#include <cstdint>

#include "paint/raster_blocks.h"

namespace velmo {

namespace {

raster::Window windowOf(const Canvas& canvas) {
  return {0, 0, canvas.width() - 1, canvas.height() - 1};
}

}  // namespace

PolygonBatch::PolygonBatch(Canvas& canvas)
    : canvas_(canvas),
      orderless_(canvas.pen.mode == PenMode::Copy &&
                 (canvas.brush.clear || canvas.brush.color == canvas.pen.color)),
      window_(windowOf(canvas)),
      gathered_(window_) {}

void PolygonBatch::gather(std::span<const Point> points) {
  const std::size_t worth =
      BlockUnion::blocksWorthLaying(raster::largerSideInWindow(points, window_));
  if (worth == 0) {
    canvas_.polygon(points);
    return;
  }
  std::vector<Rect>& blocks = gathered_.blocks();
  const std::size_t held = blocks.size();
  const bool few = (canvas_.brush.clear ||
                    raster::polygonInteriorBlocks(points, window_, blocks, held + worth)) &&
                   raster::polygonOutlineBlocks(points, window_, blocks, held + worth);
  if (!few) {
    blocks.resize(held);
    canvas_.polygon(points);
    return;
  }
  canvas_.noteFigure();
  if (gathered_.full()) {
    finish();
  }
}

void PolygonBatch::finish() {
  gathered_.lay(canvas_, canvas_.pen.color);
}

}  // namespace velmo
