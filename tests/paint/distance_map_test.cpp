// Protects the distance transform: every pixel's squared distance to the nearest pixel outside
// the set is exactly the brute-force minimum, with the picture's edge outside or ignored.
#include "paint/distance_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace velmo {
namespace {

// Reference answer for the tests below: tries every pixel of the mask plus a ring one pixel wide
// around it. The ring is enough to stand for everything beyond the edge, since the nearest such
// pixel lies straight across a side: from x = 2 that is u = -1, squared distance 9.
std::int32_t bruteForce(const PixelMask& mask, int x, int y, bool edgeIsOutside) {
  std::int32_t best = kFar;
  for (int v = -1; v <= mask.height; ++v) {
    for (int u = -1; u <= mask.width; ++u) {
      const bool beyond = u < 0 || v < 0 || u >= mask.width || v >= mask.height;
      const bool outside = beyond ? edgeIsOutside : !mask.at(u, v);
      if (outside) {
        best = std::min(best, (u - x) * (u - x) + (v - y) * (v - y));
      }
    }
  }
  // Still kFar if nothing counted as outside; 0 if (x, y) is itself unset.
  return best;
}

// The fixed seed repeats the same masks, 7 to 11 wide and 5 to 11 high, about four cells in five
// set.
TEST(DistanceMap, MatchesBruteForceOnRandomMasks) {
  std::mt19937 random(24);
  for (int round = 0; round < 20; ++round) {
    PixelMask mask(7 + round % 5, 5 + round % 7);
    for (auto& cell : mask.cells) {
      cell = random() % 5 != 0 ? 1 : 0;
    }
    // Both edge rules run on the same mask.
    for (const bool edgeIsOutside : {true, false}) {
      const std::vector<std::int32_t> distance = squaredDistanceToOutside(mask, edgeIsOutside);
      for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
          ASSERT_EQ(distance[static_cast<std::size_t>(y) * mask.width + x],
                    bruteForce(mask, x, y, edgeIsOutside))
              << "round " << round << " at " << x << "," << y << " edge " << edgeIsOutside;
        }
      }
    }
  }
}

// Random masks are hardly ever wholly set, so this case is pinned separately.
TEST(DistanceMap, AWholeSetWithTheEdgeIgnoredIsFarEverywhere) {
  PixelMask mask(4, 3);
  std::fill(mask.cells.begin(), mask.cells.end(), 1);
  for (std::int32_t d : squaredDistanceToOutside(mask, false)) {
    EXPECT_EQ(d, kFar);
  }
}

}  // namespace
}  // namespace velmo
