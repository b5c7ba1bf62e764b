// Protects the union of blocks of pixels: every pixel of any block reported once, row by row
// from the top, in spans left to right that neither touch nor overlap, nothing else.
#include "paint/block_union.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <utility>

namespace velmo {
namespace {

using Pixel = std::pair<int, int>;  // (x, y)

TEST(BlockUnion, ReportsEachPixelOfTheBlocksOnce) {
  std::mt19937 random(21);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 300; ++round) {
    const raster::Window window{pick(-20, 5), pick(-20, 5), pick(6, 40), pick(6, 40)};
    BlockUnion blocks(window);
    std::set<Pixel> expected;
    // From none to many, thin and wide, tall and short, often on the window's edges.
    const int count = round % 10 == 0 ? 0 : pick(1, round % 3 == 0 ? 200 : 12);
    for (int i = 0; i < count; ++i) {
      const int left = pick(window.minX, window.maxX);
      const int top = pick(window.minY, window.maxY);
      const Rect block{left, top, pick(left, window.maxX) + 1, pick(top, window.maxY) + 1};
      blocks.blocks().push_back(block);
      for (int y = block.top; y < block.bottom; ++y) {
        for (int x = block.left; x < block.right; ++x) {
          expected.insert({x, y});
        }
      }
    }
    std::set<Pixel> reported;
    Pixel last{0, INT_MIN};  // the end of the span before, as (x1, y)
    blocks.spans([&](int y, int x0, int x1) {
      ASSERT_LE(x0, x1);
      ASSERT_TRUE(y > last.second || (y == last.second && x0 > last.first + 1))
          << "a span at " << x0 << "," << y << " after one ending at " << last.first << ","
          << last.second;
      last = {x1, y};
      for (int x = x0; x <= x1; ++x) {
        reported.insert({x, y});
      }
    });
    ASSERT_EQ(reported, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace velmo
