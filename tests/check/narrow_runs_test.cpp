// Protects the narrow runs: on made-up masks of bars, blocks and holes, with the picture's edge
// outside or ignored, the runs are exactly the pieces of the set a disc of the width leaves
// uncovered, each measured at its deepest pixel, found by brute force over every pixel pair.
#include "check/narrow_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace velmo {
namespace {

struct Reference {
  std::vector<std::int32_t> depth;  // squared distance to the nearest pixel outside
  std::vector<int> piece;           // the uncovered piece a pixel is in, -1 if covered
  int pieces = 0;
};

bool outside(const PixelMask& mask, int x, int y, bool edgeIsOutside) {
  const bool beyond = x < 0 || y < 0 || x >= mask.width || y >= mask.height;
  return beyond ? edgeIsOutside : !mask.at(x, y);
}

Reference reference(const PixelMask& mask, double width, bool edgeIsOutside) {
  const double radiusSquared = width * width / 4;
  const int w = mask.width;
  const int h = mask.height;
  Reference ref;
  ref.depth.assign(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::int32_t best = 1 << 30;
      for (int v = -1; v <= h; ++v) {
        for (int u = -1; u <= w; ++u) {
          if (outside(mask, u, v, edgeIsOutside)) {
            best = std::min(best, (u - x) * (u - x) + (v - y) * (v - y));
          }
        }
      }
      ref.depth[static_cast<std::size_t>(y) * w + x] = best;
    }
  }
  const auto isCentre = [&](int x, int y) {
    return mask.at(x, y) && ref.depth[static_cast<std::size_t>(y) * w + x] >= radiusSquared;
  };
  std::vector<bool> uncovered(ref.depth.size(), false);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool covered = false;
      for (int v = 0; v < h && !covered; ++v) {
        for (int u = 0; u < w && !covered; ++u) {
          covered = isCentre(u, v) && (u - x) * (u - x) + (v - y) * (v - y) <= radiusSquared;
        }
      }
      uncovered[static_cast<std::size_t>(y) * w + x] = mask.at(x, y) && !covered;
    }
  }
  ref.piece.assign(ref.depth.size(), -1);
  for (std::size_t start = 0; start < uncovered.size(); ++start) {
    if (!uncovered[start] || ref.piece[start] >= 0) {
      continue;
    }
    std::vector<std::size_t> queue{start};
    ref.piece[start] = ref.pieces;
    for (std::size_t k = 0; k < queue.size(); ++k) {
      const int x = static_cast<int>(queue[k] % w);
      const int y = static_cast<int>(queue[k] / w);
      for (int v = std::max(y - 1, 0); v <= std::min(y + 1, h - 1); ++v) {
        for (int u = std::max(x - 1, 0); u <= std::min(x + 1, w - 1); ++u) {
          const std::size_t next = static_cast<std::size_t>(v) * w + u;
          if (uncovered[next] && ref.piece[next] < 0) {
            ref.piece[next] = ref.pieces;
            queue.push_back(next);
          }
        }
      }
    }
    ++ref.pieces;
  }
  return ref;
}

// The pieces long enough to be runs, in the order their first pixels come row by row.
struct Expected {
  int piece;
  std::int32_t deepest;
};

std::vector<Expected> expectedRuns(const Reference& ref, int w, double width) {
  std::vector<Expected> runs;
  for (int p = 0; p < ref.pieces; ++p) {
    int left = w, top = 1 << 30, right = -1, bottom = -1;
    std::int32_t deepest = 0;
    for (std::size_t i = 0; i < ref.piece.size(); ++i) {
      if (ref.piece[i] == p) {
        const int x = static_cast<int>(i % w);
        const int y = static_cast<int>(i / w);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        deepest = std::max(deepest, ref.depth[i]);
      }
    }
    if (std::hypot(right - left + 1, bottom - top + 1) > 2 * width) {
      runs.push_back({p, deepest});
    }
  }
  return runs;
}

// Ink bars and blocks of random sizes with holes cut in them, some over the picture's edge.
PixelMask madeUp(std::mt19937& random, int w, int h) {
  PixelMask mask(w, h);
  const auto paint = [&](bool ink) {
    const int x0 = static_cast<int>(random() % (w + 4)) - 2;
    const int y0 = static_cast<int>(random() % (h + 4)) - 2;
    const int across = 1 + static_cast<int>(random() % 14);
    const int down = 1 + static_cast<int>(random() % 14);
    for (int y = std::max(y0, 0); y < std::min(y0 + down, h); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x0 + across, w); ++x) {
        mask.set(x, y, ink);
      }
    }
  };
  for (int k = 0; k < 9; ++k) {
    paint(true);
  }
  for (int k = 0; k < 5; ++k) {
    paint(false);
  }
  return mask;
}

// The runs of `mask` at `width` against the brute force; how many there were.
int expectReference(const PixelMask& mask, double width, bool edgeIsOutside,
                    const std::string& name) {
  const Reference ref = reference(mask, width, edgeIsOutside);
  const std::vector<Expected> expected = expectedRuns(ref, mask.width, width);
  const std::vector<NarrowRun> runs = narrowRuns(RowSpans::of(mask), width, edgeIsOutside);
  const std::string where =
      name + " width " + std::to_string(width) + " edge " + std::to_string(edgeIsOutside);
  EXPECT_EQ(runs.size(), expected.size()) << where;
  for (std::size_t k = 0; k < std::min(runs.size(), expected.size()); ++k) {
    const std::size_t cell = static_cast<std::size_t>(runs[k].y) * mask.width + runs[k].x;
    EXPECT_EQ(ref.piece[cell], expected[k].piece) << where << " run " << k;
    EXPECT_EQ(ref.depth[cell], expected[k].deepest) << where << " run " << k;
    const double measured = 2 * std::sqrt(static_cast<double>(expected[k].deepest)) - 0.5;
    EXPECT_DOUBLE_EQ(runs[k].width, std::min(measured, width)) << where << " run " << k;
  }
  return static_cast<int>(runs.size());
}

TEST(NarrowRuns, AreThePiecesADiscLeavesUncoveredMeasuredAtTheirDeepest) {
  std::mt19937 random(7);
  int runsSeen = 0;
  for (int round = 0; round < 24; ++round) {
    const PixelMask mask = madeUp(random, 26 + round % 9, 22 + round % 7);
    for (const double width : {2.5, 3.0, 4.0, 4.4, 6.0, 7.34, 11.0}) {
      for (const bool edgeIsOutside : {true, false}) {
        runsSeen += expectReference(mask, width, edgeIsOutside, "round " + std::to_string(round));
      }
    }
  }
  // The made-up masks do have narrow runs to find.
  EXPECT_GT(runsSeen, 100);
}

// A limit wider than a hundred pixels measures the depths by one transform of the whole set:
// long strips of ink with holes, and their paper, runs as long as such a width asks.
TEST(NarrowRuns, WideLimitsAreMeasuredAsNarrowOnes) {
  std::mt19937 random(11);
  int runsSeen = 0;
  for (int round = 0; round < 3; ++round) {
    PixelMask strip(330, 30);
    std::fill(strip.cells.begin(), strip.cells.end(), 1);
    for (int hole = 0; hole < 8; ++hole) {
      const int left = static_cast<int>(random() % 320);
      const int top = static_cast<int>(random() % 26);
      for (int y = top; y < top + 4; ++y) {
        for (int x = left; x < left + 10; ++x) {
          strip.set(x, y, false);
        }
      }
    }
    PixelMask paper = strip;
    for (auto& cell : paper.cells) {
      cell = cell != 0 ? 0 : 1;
    }
    for (const bool edgeIsOutside : {true, false}) {
      runsSeen += expectReference(strip, 150, edgeIsOutside, "strip " + std::to_string(round));
      runsSeen += expectReference(paper, 150, edgeIsOutside, "paper " + std::to_string(round));
    }
  }
  EXPECT_GT(runsSeen, 0);
}

TEST(NarrowRuns, AnEmptyOrWholeSetHasNone) {
  const PixelMask empty(20, 10);
  EXPECT_TRUE(narrowRuns(RowSpans::of(empty), 4, true).empty());
  PixelMask whole(40, 10);
  std::fill(whole.cells.begin(), whole.cells.end(), 1);
  EXPECT_TRUE(narrowRuns(RowSpans::of(whole), 4, false).empty());
  EXPECT_TRUE(narrowRuns(RowSpans::of(whole), 12, false).empty());
  // With the edge outside, a set 10 pixels high is a run at a width of 12, 5 deep at most.
  const std::vector<NarrowRun> band = narrowRuns(RowSpans::of(whole), 12, true);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_DOUBLE_EQ(band[0].width, 2 * std::sqrt(25.0) - 0.5);
}

}  // namespace
}  // namespace velmo
