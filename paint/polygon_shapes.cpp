#include "paint/polygon_shapes.h"

#include <cstdlib>

namespace velmo {

namespace {

// The points' places relative to the first, four bits a coordinate, with the point count and
// a bit that keeps every key from 0; 0 when they are not a small polygon inside the window.
std::uint32_t shapeKey(std::span<const Point> points, const raster::Window& window) {
  if (points.size() < 3 || points.size() > 4) {
    return 0;
  }
  const Point first = points.front();
  if (!window.contains(first.x, first.y)) {
    return 0;
  }
  std::uint32_t key = 0x80000000u | static_cast<std::uint32_t>(points.size() - 3) << 24;
  int shift = 0;
  for (const Point p : points.subspan(1)) {
    if (!window.contains(p.x, p.y)) {
      return 0;
    }
    const std::int64_t dx = std::int64_t{p.x} - first.x;
    const std::int64_t dy = std::int64_t{p.y} - first.y;
    if (std::llabs(dx) > PolygonShape::reach || std::llabs(dy) > PolygonShape::reach) {
      return 0;
    }
    key |= static_cast<std::uint32_t>(dx + PolygonShape::reach) << shift;
    key |= static_cast<std::uint32_t>(dy + PolygonShape::reach) << (shift + 4);
    shift += 8;
  }
  return key;
}

// Rasterises the points moved so that the first is at the origin; false when the shape holds
// more than its arrays can take. Kept out of find(), which seldom needs it.
[[gnu::noinline]] bool rasterise(std::span<const Point> points, PolygonShape& shape) {
  std::array<Point, 4> moved{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    moved[i] = {points[i].x - points.front().x, points[i].y - points.front().y};
  }
  const std::span<const Point> relative(moved.data(), points.size());
  bool fits = true;
  shape.spanCount = 0;
  shape.pixelCount = 0;
  raster::polygonInterior(relative, raster::Window{}, [&](int y, int x0, int x1) {
    if (shape.spanCount == shape.spans.size()) {
      fits = false;
      return;
    }
    shape.spans[shape.spanCount++] = {static_cast<std::int8_t>(y), static_cast<std::int8_t>(x0),
                                      static_cast<std::int8_t>(x1)};
  });
  raster::polygonOutline(relative, raster::Window{}, [&](int x, int y) {
    if (shape.pixelCount == shape.pixels.size()) {
      fits = false;
      return;
    }
    shape.pixels[shape.pixelCount++] = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
  });
  return fits;
}

}  // namespace

PolygonShapes::~PolygonShapes() = default;

const PolygonShape* PolygonShapes::find(std::span<const Point> points,
                                        const raster::Window& window) {
  const std::uint32_t key = shapeKey(points, window);
  if (key == 0) {
    return nullptr;
  }
  if (!slots_) {
    slots_ = std::make_unique<std::array<PolygonShape, std::size_t{1} << slotBits>>();
  }
  PolygonShape& slot = (*slots_)[(key * 2654435761u) >> (32 - slotBits)];
  if (slot.key != key) {
    slot.key = 0;
    if (!rasterise(points, slot)) {
      return nullptr;
    }
    slot.key = key;
  }
  return &slot;
}

}  // namespace velmo
