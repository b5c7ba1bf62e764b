// Protects the blocks that stand for a polygon's interior, its outline and a line: exactly the
// pixels the rasterisers report within the window, for small figures and for figures whose
// points lie up to the ends of the 32-bit range, few blocks for a long steep edge however many
// rows it crosses, and a stop at the limit for figures of a block a row.
#include "paint/raster_blocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "paint/raster.h"
#include "tests/paint/hostile_points.h"

namespace velmo::raster {
namespace {

using Pixel = std::pair<int, int>;  // (x, y)
using Points = std::vector<Point>;

// The pixels of the blocks; each block must be non-empty and inside the window.
std::set<Pixel> blockPixels(const std::vector<Rect>& blocks, const Window& window) {
  std::set<Pixel> pixels;
  for (const Rect& b : blocks) {
    EXPECT_LT(b.left, b.right);
    EXPECT_LT(b.top, b.bottom);
    EXPECT_TRUE(window.contains(b.left, b.top) && window.contains(b.right - 1, b.bottom - 1))
        << b.left << "," << b.top << " - " << b.right << "," << b.bottom;
    for (int y = b.top; y < b.bottom; ++y) {
      for (int x = b.left; x < b.right; ++x) {
        pixels.insert({x, y});
      }
    }
  }
  return pixels;
}

std::set<Pixel> spanPixels(const auto& report) {
  std::set<Pixel> pixels;
  report([&](int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
      pixels.insert({x, y});
    }
  });
  return pixels;
}

const Window kWindows[] = {{0, 0, 39, 29}, {-7, 5, 12, 40}, {3, -9, 3, 9}};

TEST(RasterBlocks, LinesLightTheLinesPixels) {
  test::HostilePoints hostile(11, {0, 0, 40, 30});
  int lit = 0;
  for (int round = 0; round < 20000; ++round) {
    const Points ends = hostile.figure(2);
    const LineEnd end = round % 2 == 0 ? LineEnd::Drawn : LineEnd::Skipped;
    for (const Window& window : kWindows) {
      std::set<Pixel> expected;
      line(ends[0], ends[1], end, window, [&](int x, int y) { expected.insert({x, y}); });
      lit += expected.empty() ? 0 : 1;
      std::vector<Rect> blocks;
      lineBlocks(ends[0], ends[1], end, window, blocks);
      ASSERT_EQ(blockPixels(blocks, window), expected)
          << "round " << round << ": " << ends[0].x << "," << ends[0].y << " to " << ends[1].x
          << "," << ends[1].y;
    }
  }
  EXPECT_GT(lit, 10000);  // the window holds something of many lines
}

TEST(RasterBlocks, PolygonsLightTheirInteriorAndOutline) {
  // Convex, crossed and degenerate polygons of 1 to 6 points, the quadrilaterals most.
  test::HostilePoints hostile(12, {0, 0, 40, 30});
  int filled = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::size_t count = round % 3 == 0 ? static_cast<std::size_t>(hostile.pick(1, 6)) : 4;
    Points points = hostile.figure(count);
    if (round % 97 == 0) {
      points.assign(count, points.front());
    }
    for (const Window& window : kWindows) {
      std::vector<Rect> blocks;
      polygonInteriorBlocks(points, window, blocks);
      const std::set<Pixel> interior =
          spanPixels([&](auto span) { polygonInterior(points, window, span); });
      filled += interior.empty() ? 0 : 1;
      ASSERT_EQ(blockPixels(blocks, window), interior) << "interior, round " << round;
      blocks.clear();
      polygonOutlineBlocks(points, window, blocks);
      std::set<Pixel> outline;
      polygonOutline(points, window, [&](int x, int y) { outline.insert({x, y}); });
      ASSERT_EQ(blockPixels(blocks, window), outline) << "outline, round " << round;
    }
  }
  EXPECT_GT(filled, 10000);
}

TEST(RasterBlocks, SteepSliverIsAFewBlocksOverAllItsRows) {
  // A quadrilateral from two million rows above a 6144-row window to two million below,
  // drifting two columns: a handful of blocks, where the rows are 6144 spans.
  const Window window{0, 0, 6143, 6143};
  const Points sliver{{3000, -2000000}, {3003, -2000000}, {3005, 2000000}, {3001, 2000000}};
  std::vector<Rect> interior;
  polygonInteriorBlocks(sliver, window, interior);
  EXPECT_LE(interior.size(), 8u);
  std::vector<Rect> outline;
  polygonOutlineBlocks(sliver, window, outline);
  EXPECT_LE(outline.size(), 8u);
  EXPECT_EQ(blockPixels(interior, window),
            spanPixels([&](auto span) { polygonInterior(sliver, window, span); }));
}

TEST(RasterBlocks, FiguresOfManyBlocksStopAtTheLimit) {
  // A slanting quadrilateral and a diagonal line across a 6144-pixel window take a block a
  // row; asked for at most 100, the functions give up with no more than 100 held.
  const Window window{0, 0, 6143, 6143};
  const Points slanting{{-5000, -5000}, {300, -4000}, {11000, 11000}, {-3000, 9000}};
  for (const std::size_t limit : {std::size_t{100}, SIZE_MAX}) {
    std::vector<Rect> interior;
    EXPECT_EQ(polygonInteriorBlocks(slanting, window, interior, limit), limit == SIZE_MAX);
    std::vector<Rect> line;
    EXPECT_EQ(lineBlocks({-5000, -4000}, {9000, 11000}, LineEnd::Drawn, window, line, limit),
              limit == SIZE_MAX);
    if (limit == SIZE_MAX) {
      EXPECT_GT(interior.size(), 1000u);
      EXPECT_GT(line.size(), 1000u);
    } else {
      EXPECT_LE(interior.size(), limit);
      EXPECT_LE(line.size(), limit);
    }
  }
}

}  // namespace
}  // namespace velmo::raster
