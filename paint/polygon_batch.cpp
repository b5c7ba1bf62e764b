#include "paint/polygon_batch.h"

#include <algorithm>
#include <cstdint>

#include "paint/raster_blocks.h"

namespace velmo {

namespace {

// Below this many rows and columns a polygon is drawn at once: its rows are cheaper to walk
// than its blocks are to lay.
constexpr std::int64_t kSmallSide = 64;
// A polygon is gathered only while its blocks stay few beside the rows or columns it would walk
// drawn at once: a block for every so many pixels of the larger side of its part in the window.
// A large polygon with slanting edges has a block a row and is drawn at once.
constexpr std::int64_t kPixelsPerBlock = 16;
// Gathered blocks are laid before they pass this many (with their indexes, some 24 MB).
constexpr std::size_t kHeldBlocks = std::size_t{1} << 20;

raster::Window windowOf(const Canvas& canvas) {
  return {0, 0, canvas.width() - 1, canvas.height() - 1};
}

// The larger side of the part of the points' bounding box inside the window, less one;
// negative when it misses the window.
std::int64_t largerSide(std::span<const Point> points, const raster::Window& window) {
  const auto [left, right] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x; });
  const auto [top, bottom] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.y < b.y; });
  const std::int64_t width =
      std::min<std::int64_t>(right->x, window.maxX) - std::max<std::int64_t>(left->x, window.minX);
  const std::int64_t height =
      std::min<std::int64_t>(bottom->y, window.maxY) - std::max<std::int64_t>(top->y, window.minY);
  return width < 0 || height < 0 ? -1 : std::max(width, height);
}

}  // namespace

PolygonBatch::PolygonBatch(Canvas& canvas)
    : canvas_(canvas),
      orderless_(canvas.pen.mode == PenMode::Copy &&
                 (canvas.brush.clear || canvas.brush.color == canvas.pen.color)),
      window_(windowOf(canvas)),
      gathered_(window_) {}

void PolygonBatch::polygon(std::span<const Point> points) {
  const std::int64_t side = points.empty() ? -1 : largerSide(points, window_);
  if (!orderless_ || side < kSmallSide) {
    canvas_.polygon(points);
    return;
  }
  std::vector<Rect>& blocks = gathered_.blocks();
  const std::size_t held = blocks.size();
  const std::size_t limit = held + static_cast<std::size_t>(side / kPixelsPerBlock);
  const bool few =
      (canvas_.brush.clear || raster::polygonInteriorBlocks(points, window_, blocks, limit)) &&
      raster::polygonOutlineBlocks(points, window_, blocks, limit);
  if (!few) {
    blocks.resize(held);
    canvas_.polygon(points);
    return;
  }
  canvas_.noteFigure();
  if (blocks.size() > kHeldBlocks) {
    finish();
  }
}

void PolygonBatch::finish() {
  const Color color = canvas_.pen.color;
  gathered_.spans([&](int y, int x0, int x1) {
    canvas_.fillBlock({x0, y, x1 + 1, y + 1}, color, PenMode::Copy);
  });
  gathered_.blocks().clear();
}

}  // namespace velmo
