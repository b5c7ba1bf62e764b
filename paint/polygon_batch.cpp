#include "paint/polygon_batch.h"

#include <algorithm>
#include <cstdint>

#include "paint/raster_blocks.h"

namespace velmo {

namespace {

// Up to this many rows and columns a polygon is drawn at once: its rows are cheaper to walk
// than its blocks are to lay.
constexpr std::int64_t kSmallSide = 64;

raster::Window windowOf(const Canvas& canvas) {
  return {0, 0, canvas.width() - 1, canvas.height() - 1};
}

// Whether the part of the points' bounding box inside the window is small.
bool small(std::span<const Point> points, const raster::Window& window) {
  const auto [left, right] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x; });
  const auto [top, bottom] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.y < b.y; });
  const std::int64_t width =
      std::min<std::int64_t>(right->x, window.maxX) - std::max<std::int64_t>(left->x, window.minX);
  const std::int64_t height =
      std::min<std::int64_t>(bottom->y, window.maxY) - std::max<std::int64_t>(top->y, window.minY);
  return width < kSmallSide && height < kSmallSide;
}

}  // namespace

PolygonBatch::PolygonBatch(Canvas& canvas)
    : canvas_(canvas),
      orderless_(canvas.pen.mode == PenMode::Copy &&
                 (canvas.brush.clear || canvas.brush.color == canvas.pen.color)),
      window_(windowOf(canvas)),
      gathered_(window_) {}

void PolygonBatch::polygon(std::span<const Point> points) {
  if (!orderless_ || points.empty() || small(points, window_)) {
    canvas_.polygon(points);
    return;
  }
  canvas_.noteFigure();
  if (!canvas_.brush.clear) {
    raster::polygonInteriorBlocks(points, window_, gathered_.blocks());
  }
  raster::polygonOutlineBlocks(points, window_, gathered_.blocks());
}

void PolygonBatch::finish() {
  const Color color = canvas_.pen.color;
  gathered_.spans([&](int y, int x0, int x1) {
    canvas_.fillBlock({x0, y, x1 + 1, y + 1}, color, PenMode::Copy);
  });
  gathered_.blocks().clear();
}

}  // namespace velmo
