// Protects linePlaces, the walk that steps each pixel's place in a grid instead of its
// coordinates: it must give exactly the places of line()'s pixels, in line()'s order.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <random>
#include <vector>

#include "paint/raster.h"

namespace velmo::raster {
namespace {

std::vector<std::size_t> placesByLine(Point from, Point to, LineEnd end, const Window& window,
                                      std::size_t stride) {
  std::vector<std::size_t> places;
  line(from, to, end, window, [&](int x, int y) {
    places.push_back(static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x));
  });
  return places;
}

std::vector<std::size_t> placesByWalk(Point from, Point to, LineEnd end, const Window& window,
                                      std::size_t stride) {
  std::vector<std::size_t> places;
  linePlaces(from, to, end, window, stride, [&](std::size_t place) { places.push_back(place); });
  return places;
}

TEST(LinePlaces, AreThePlacesOfTheLinesPixels) {
  // Random lines in every direction, short and long, inside grids, across their edges and far
  // beyond them, with both kinds of end and rows padded or not.
  std::mt19937 random(11);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 4000; ++round) {
    const int width = pick(1, 300);
    const int height = pick(1, 300);
    const Window window{0, 0, width - 1, height - 1};
    const std::size_t stride = static_cast<std::size_t>(width + pick(0, 9));
    const int reach = round % 4 == 0 ? 5000 : 400;
    const Point from{pick(-reach, reach), pick(-reach, reach)};
    const Point to = round % 5 == 0 ? Point{from.x + pick(-8, 8), from.y + pick(-8, 8)}
                                    : Point{pick(-reach, reach), pick(-reach, reach)};
    const LineEnd end = round % 2 == 0 ? LineEnd::Drawn : LineEnd::Skipped;
    ASSERT_EQ(placesByWalk(from, to, end, window, stride),
              placesByLine(from, to, end, window, stride))
        << from.x << "," << from.y << " to " << to.x << "," << to.y << " in " << width << "x"
        << height;
  }
}

TEST(LinePlaces, HoldExactlyForEndsAtTheLimitsOfInt) {
  // Ends at the far ends of the coordinates: the walk's places leave every range off the grid
  // and must still come out exact on it.
  const Window window{0, 0, 99, 49};
  const struct {
    Point from, to;
  } cases[] = {
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}, {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}},
      {{INT_MIN, 20}, {INT_MAX, 30}},           {{40, INT_MIN}, {60, INT_MAX}},
      {{-1000000007, 25}, {1000000009, 24}},
  };
  for (const auto& c : cases) {
    for (const LineEnd end : {LineEnd::Drawn, LineEnd::Skipped}) {
      EXPECT_EQ(placesByWalk(c.from, c.to, end, window, 104),
                placesByLine(c.from, c.to, end, window, 104))
          << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
  }
}

}  // namespace
}  // namespace velmo::raster
