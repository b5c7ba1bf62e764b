// Protects the fast ways of the rasterisers (polygon crossings stepped row by row, short lines
// from a table, walks chosen per axis and clipping) against the rules they implement, worked
// out here pixel by pixel in wide integers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "paint/raster.h"

namespace velmo::raster {
namespace {

using Wide = __int128;
using Pixel = std::pair<std::int64_t, std::int64_t>;  // (x, y)

Wide ceilDiv(Wide a, Wide b) {  // b > 0
  const Wide q = a / b;
  return q * b < a ? q + 1 : q;
}

Wide floorDiv(Wide a, Wide b) {  // b > 0
  const Wide q = a / b;
  return q * b > a ? q - 1 : q;
}

// Pixel (x, y) lies inside when an odd number of the edges that cross row y (half open: the
// upper end's row counts, the lower end's not) cross it at or left of x, each crossing taken
// as the first pixel centre on or right of the exact crossing point.
bool insideByRule(const std::vector<Point>& points, std::int64_t x, std::int64_t y) {
  int crossings = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point a = points[i];
    const Point b = points[(i + 1) % points.size()];
    if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y)) {
      continue;
    }
    // The crossing is a.x + (y - a.y)(b.x - a.x) / (b.y - a.y), from either end alike.
    const Wide dy = Wide{b.y} - a.y;
    const Wide numerator = Wide{a.x} * dy + (Wide{y} - a.y) * (Wide{b.x} - a.x);
    const Wide crossing = dy > 0 ? ceilDiv(numerator, dy) : ceilDiv(-numerator, -dy);
    crossings += crossing <= x ? 1 : 0;
  }
  return crossings % 2 == 1;
}

std::set<Pixel> interiorOf(const std::vector<Point>& points, const Window& window) {
  std::set<Pixel> pixels;
  polygonInterior(points, window, [&](int y, int x0, int x1) {
    for (std::int64_t x = x0; x <= x1; ++x) {
      EXPECT_TRUE(pixels.insert({x, y}).second) << "reported twice: " << x << "," << y;
    }
  });
  return pixels;
}

TEST(RasterRule, PolygonInteriorsFollowTheCrossingRule) {
  // Random polygons of 3 to 20 points, small and large, seen through windows that cut them
  // at every side: the crossings stepped from row to row land where the rule puts them.
  std::mt19937 random(20261218);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 400; ++round) {
    const int reach = round % 4 == 0 ? 60 : round % 4 == 1 ? 8 : 25;
    std::vector<Point> points(static_cast<std::size_t>(pick(3, round % 5 == 0 ? 20 : 5)));
    for (Point& p : points) {
      p = {pick(-reach, reach), pick(-reach, reach)};
    }
    const Window window = round % 3 == 0
                              ? Window{-70, -70, 70, 70}
                              : Window{pick(-30, 0), pick(-30, 0), pick(0, 30), pick(0, 30)};
    const std::set<Pixel> got = interiorOf(points, window);
    for (std::int64_t y = window.minY; y <= window.maxY; ++y) {
      for (std::int64_t x = window.minX; x <= window.maxX; ++x) {
        ASSERT_EQ(got.count({x, y}) == 1, insideByRule(points, x, y))
            << "round " << round << " pixel " << x << "," << y;
      }
    }
  }
}

TEST(RasterRule, FarVerticesCrossExactly) {
  // Edges that start far above a window, with extents near the 32-bit limits, are started
  // below their upper point in wide integers and then stepped exactly.
  const std::vector<std::vector<Point>> polygons{
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX - 7}, {INT_MIN + 3, INT_MAX}},
      {{-1000000007, -999999937}, {999999929, 3}, {17, 1000000009}, {-5, 40}},
      {{INT_MAX, INT_MIN}, {0, INT_MAX}, {-INT_MAX, 2}},
  };
  for (const std::vector<Point>& points : polygons) {
    const Window window{-12, -9, 12, 9};
    const std::set<Pixel> got = interiorOf(points, window);
    for (std::int64_t y = window.minY; y <= window.maxY; ++y) {
      for (std::int64_t x = window.minX; x <= window.maxX; ++x) {
        ASSERT_EQ(got.count({x, y}) == 1, insideByRule(points, x, y)) << x << "," << y;
      }
    }
  }
}

// The line's pixels by its closed form: laid from the end with the smaller driving
// coordinate, pixel i at minor offset floor((2 m i + d) / (2 d)), in laying order, the pixel
// at `to` left out when skipped, and only those inside the window.
std::vector<Pixel> lineByRule(Point from, Point to, LineEnd end, const Window& window) {
  const Wide dx = Wide{to.x} - from.x;
  const Wide dy = Wide{to.y} - from.y;
  const bool xDrives = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  Point start = from;
  Point finish = to;
  if ((xDrives ? from.x : from.y) > (xDrives ? to.x : to.y)) {
    std::swap(start, finish);
  }
  const Wide drive = xDrives ? Wide{finish.x} - start.x : Wide{finish.y} - start.y;
  const Wide minor = xDrives ? Wide{finish.y} - start.y : Wide{finish.x} - start.x;
  const Wide minorExtent = minor < 0 ? -minor : minor;
  std::vector<Pixel> pixels;
  for (Wide i = 0; i <= drive; ++i) {
    const Wide offset = drive == 0 ? 0 : floorDiv(2 * minorExtent * i + drive, 2 * drive);
    const Wide signedOffset = minor < 0 ? -offset : offset;
    const Wide x = xDrives ? start.x + i : start.x + signedOffset;
    const Wide y = xDrives ? start.y + signedOffset : start.y + i;
    if (end == LineEnd::Skipped && x == to.x && y == to.y) {
      continue;
    }
    if (x >= window.minX && x <= window.maxX && y >= window.minY && y <= window.maxY) {
      pixels.push_back({static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)});
    }
  }
  return pixels;
}

std::vector<Pixel> lineOf(Point from, Point to, LineEnd end, const Window& window) {
  std::vector<Pixel> pixels;
  line(from, to, end, window, [&](int x, int y) { pixels.push_back({x, y}); });
  return pixels;
}

TEST(RasterRule, ShortLinesFromTheTableAreTheWalkedOnes) {
  // Every short line, whole inside the window or cut by it, with both kinds of end.
  const Window window{-6, -4, 9, 7};
  for (int dx = -9; dx <= 9; ++dx) {
    for (int dy = -9; dy <= 9; ++dy) {
      for (const Point from : {Point{0, 0}, Point{3, -2}, Point{-5, 6}}) {
        const Point to{from.x + dx, from.y + dy};
        for (const LineEnd end : {LineEnd::Skipped, LineEnd::Drawn}) {
          EXPECT_EQ(lineOf(from, to, end, Window{}), lineByRule(from, to, end, Window{}))
              << dx << "," << dy;
          EXPECT_EQ(lineOf(from, to, end, window), lineByRule(from, to, end, window))
              << dx << "," << dy << " in the window";
        }
      }
    }
  }
}

TEST(RasterRule, LongLinesOnEveryAxisAndClipping) {
  // Random long lines driven along either axis, with windows that cut their driving or their
  // minor coordinate or neither.
  std::mt19937 random(7);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 3000; ++round) {
    const Point from{pick(-400, 400), pick(-400, 400)};
    const Point to{pick(-400, 400), pick(-400, 400)};
    const Window window = round % 2 == 0
                              ? Window{-500, -500, 500, 500}
                              : Window{pick(-300, 0), pick(-300, 0), pick(0, 300), pick(0, 300)};
    const LineEnd end = round % 3 == 0 ? LineEnd::Drawn : LineEnd::Skipped;
    ASSERT_EQ(lineOf(from, to, end, window), lineByRule(from, to, end, window))
        << from.x << "," << from.y << " to " << to.x << "," << to.y;
  }
}

}  // namespace
}  // namespace velmo::raster
