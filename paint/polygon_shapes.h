#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "paint/geometry.h"
#include "paint/raster.h"

namespace velmo {

// What a small polygon lays, relative to its first point: the interior spans and the outline
// pixels, each in the order the rasterisers report them.
struct PolygonShape {
  static constexpr int reach = 7;  // how far the other points may lie from the first
  struct Span {
    std::int8_t y;
    std::int8_t x0;  // both ends included
    std::int8_t x1;
  };
  struct Pixel {
    std::int8_t x;
    std::int8_t y;
  };

  std::uint32_t key = 0;  // 0 for a slot that holds no shape
  std::uint8_t spanCount = 0;
  std::uint8_t pixelCount = 0;
  // Up to two spans on each of the 2 * reach rows, and up to 2 * reach pixels per edge.
  std::array<Span, 4 * reach> spans;
  std::array<Pixel, 8 * reach> pixels;
};

// The pixels of small polygons, kept by shape. A polygon of three or four points, each within
// PolygonShape::reach pixels of the first in both directions, that lies wholly inside the
// window lays the same spans and outline pixels wherever it stands: nothing is clipped, and
// the rasterisers depend only on where the points lie from one another. Figures such as the
// frame band's cells repeat a few hundred shapes thousands of times, so each shape is
// rasterised once. Shapes that meet in a slot replace one another; a copy starts empty.
class PolygonShapes {
 public:
  PolygonShapes() = default;
  PolygonShapes(const PolygonShapes&) {}
  PolygonShapes(PolygonShapes&&) noexcept = default;
  PolygonShapes& operator=(const PolygonShapes&) { return *this; }
  PolygonShapes& operator=(PolygonShapes&&) noexcept = default;
  ~PolygonShapes();

  // The shape of the points, or null when they do not make a small polygon inside the window.
  const PolygonShape* find(std::span<const Point> points, const raster::Window& window);

 private:
  static constexpr int slotBits = 9;
  std::unique_ptr<std::array<PolygonShape, std::size_t{1} << slotBits>> slots_;
};

}  // namespace velmo
