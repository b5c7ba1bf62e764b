// Protects the 2 x 2 dot and the Bresenham line of dots that draw the border and underlines,
// and the batch of such lines, which must lay the pixels of drawing them one by one.
#include "render/lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/paint/hostile_points.h"

namespace velmo {
namespace {

using Blocks = std::vector<Point>;

Blocks lineBlocks(int x1, int y1, int x2, int y2) {
  Blocks blocks;
  forEachLineBlock(x1, y1, x2, y2, [&](int x, int y) { blocks.push_back({x, y}); });
  return blocks;
}

// The first `count` blocks of a line too long to walk to its end.
Blocks firstBlocks(int x1, int y1, int x2, int y2, std::size_t count) {
  Blocks blocks;
  struct Enough {};
  try {
    forEachLineBlock(x1, y1, x2, y2, [&](int x, int y) {
      blocks.push_back({x, y});
      if (blocks.size() == count) {
        throw Enough{};
      }
    });
  } catch (const Enough&) {
  }
  return blocks;
}

// The canvas as rows of '#' (pen colour) and '.' (white).
std::vector<std::string> picture(const Canvas& canvas, Color pen) {
  std::vector<std::string> rows;
  for (int y = 0; y < canvas.height(); ++y) {
    std::string row;
    for (int x = 0; x < canvas.width(); ++x) {
      const Color c = canvas.pixel(x, y);
      row += c == pen ? '#' : c == clWhite ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Block lists of the worked lines, in the order they are laid.
TEST(LineBlocks, WorkedLines) {
  struct Case {
    int x1, y1, x2, y2;
    Blocks expected;
  };
  const Case cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {1, 3, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {5, 5, 5, 5, {{5, 5}}},
      // Equal extents drive along X, so the walk starts at the smaller x.
      {3, 0, 0, 3, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      // Falling minor coordinate, Y driving.
      {2, 0, 0, 5, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}, {0, 5}}},
      {-3,
       10,
       5,
       10,
       {{-3, 10}, {-2, 10}, {-1, 10}, {0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lineBlocks(c.x1, c.y1, c.x2, c.y2), c.expected)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

// Any line and its reverse are the same blocks, one per step of the driving coordinate,
// each a king's move from the last, ending exactly on both end points.
TEST(LineBlocks, ReverseIsTheSameConnectedLine) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> coordinate(-60, 60);
  for (int i = 0; i < 500; ++i) {
    const int x1 = coordinate(random), y1 = coordinate(random);
    const int x2 = coordinate(random), y2 = coordinate(random);
    const Blocks forward = lineBlocks(x1, y1, x2, y2);
    const Blocks backward = lineBlocks(x2, y2, x1, y1);
    ASSERT_EQ(forward, backward) << x1 << "," << y1 << " -> " << x2 << "," << y2;
    ASSERT_EQ(forward.size(),
              static_cast<std::size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1));
    const std::set<std::pair<int, int>> ends{{forward.front().x, forward.front().y},
                                             {forward.back().x, forward.back().y}};
    EXPECT_EQ(ends, (std::set<std::pair<int, int>>{{x1, y1}, {x2, y2}}));
    for (std::size_t k = 1; k < forward.size(); ++k) {
      EXPECT_LE(std::abs(forward[k].x - forward[k - 1].x), 1);
      EXPECT_LE(std::abs(forward[k].y - forward[k - 1].y), 1);
    }
  }
}

// End points at the limits of 32 bits are exchanged and walked without overflow.
TEST(LineBlocks, ExtremeEndPoints) {
  EXPECT_EQ(
      lineBlocks(INT_MAX, 2, INT_MAX - 4, 0),
      (Blocks{
          {INT_MAX - 4, 0}, {INT_MAX - 3, 1}, {INT_MAX - 2, 1}, {INT_MAX - 1, 2}, {INT_MAX, 2}}));
  EXPECT_EQ(lineBlocks(INT_MAX, INT_MIN, INT_MAX, INT_MIN), (Blocks{{INT_MAX, INT_MIN}}));
  // Extents beyond 32 bits: the walk starts at the smaller end and keeps to the axis.
  EXPECT_EQ(firstBlocks(INT_MAX, 0, INT_MIN, 0, 3),
            (Blocks{{INT_MIN, 0}, {INT_MIN + 1, 0}, {INT_MIN + 2, 0}}));
  EXPECT_EQ(firstBlocks(1, INT_MAX, 0, INT_MIN, 3),
            (Blocks{{0, INT_MIN}, {0, INT_MIN + 1}, {0, INT_MIN + 2}}));
}

// A dot is the 2 x 2 block right and below its pixel, in the pen colour; the rest is kept.
TEST(Plotdot, PaintsTwoByTwoInPenColour) {
  Canvas canvas(4, 4);
  canvas.pen.color = Color(0x00123456);
  plotdot(canvas, 1, 1);
  EXPECT_EQ(picture(canvas, canvas.pen.color),
            (std::vector<std::string>{"....", ".##.", ".##.", "...."}));
}

// Dots at or beyond the canvas edge keep only their on-canvas pixels.
TEST(Plotdot, ClippedAtTheEdges) {
  Canvas canvas(768, 768);
  canvas.pen.color = clBlue;
  plotdot(canvas, 767, 767);
  plotdot(canvas, -5, 10);
  plotdot(canvas, INT_MAX, INT_MAX);
  int inked = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      inked += canvas.pixel(x, y) == clBlue;
    }
  }
  EXPECT_EQ(inked, 1);
  EXPECT_EQ(canvas.pixel(767, 767), clBlue);
}

// The line of dots as pixels: two pixels thick, in the pen colour.
TEST(Plotline, DrawsDotsAlongTheLine) {
  Canvas canvas(7, 5);
  canvas.pen.color = clRed;
  plotline(canvas, 4, 2, 0, 0);
  EXPECT_EQ(picture(canvas, clRed), (std::vector<std::string>{
                                        "##.....",
                                        "####...",
                                        ".#####.",
                                        "...###.",
                                        ".......",
                                    }));
}

// A line running off the left edge draws its on-canvas part only.
TEST(Plotline, NegativeEndPointIsClipped) {
  Canvas canvas(9, 12);
  canvas.pen.color = clRed;
  plotline(canvas, -3, 10, 5, 10);
  std::vector<std::string> expected(10, ".........");
  expected.push_back("#######..");
  expected.push_back("#######..");
  EXPECT_EQ(picture(canvas, clRed), expected);
}

// A window walks only its own part of a line: the blocks it emits are exactly those of the
// whole walk that lie in it, and a line across the whole 32-bit range costs no more than the
// window is wide (the emitter refuses a 2001st block).
TEST(LineBlocks, WindowWalksOnlyItsPart) {
  const raster::Window window{-1, -1, 99, 59};
  const auto inWindow = [&](Point p) { return window.contains(p.x, p.y); };
  const struct {
    int x1, y1, x2, y2;
  } lines[] = {{-5000, -300, 7000, 900}, {120, -4000, -60, 3000}, {-50, 30, 150, 30}};
  for (const auto& l : lines) {
    Blocks expected;
    for (const Point p : lineBlocks(l.x1, l.y1, l.x2, l.y2)) {
      if (inWindow(p)) {
        expected.push_back(p);
      }
    }
    Blocks clipped;
    forEachLineBlock(
        l.x1, l.y1, l.x2, l.y2,
        [&](int x, int y) {
          clipped.push_back({x, y});
        },
        window);
    EXPECT_EQ(clipped, expected) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
  }
  Blocks across;
  forEachLineBlock(
      INT_MIN, -20, INT_MAX, 80,
      [&](int x, int y) {
        across.push_back({x, y});
        if (across.size() > 2000) {
          throw std::runtime_error("the walk left the window");
        }
      },
      window);
  // The line's slope is 100 / (2^32 - 1): level across the window, at row 30 (the half-way
  // row of -20..80, where the walk is from x = 0 on).
  ASSERT_EQ(across.size(), 101u);
  EXPECT_EQ(across.front(), (Point{-1, 30}));
  EXPECT_EQ(across.back(), (Point{99, 30}));
}

// A dot line of any length draws its on-canvas part in bounded time.
TEST(Plotline, LineAcrossTheWholeRangeDrawsItsCanvasPart) {
  Canvas canvas(7, 4);
  canvas.pen.color = clRed;
  plotline(canvas, INT_MIN, 1, INT_MAX, 1);
  EXPECT_EQ(picture(canvas, clRed),
            (std::vector<std::string>{".......", "#######", "#######", "......."}));
}

TEST(PlotlineBatch, LaysThePixelsOfTheLinesOneByOne) {
  // Lines short and long, steep and flat slivers across the canvas, ends up to the ends of the
  // 32-bit range, in blocks of 2 to 16 pixels, over a canvas already drawn on and in a pen
  // mode the blocks ignore.
  test::HostilePoints hostile(41, {0, 0, 120, 90});
  for (const std::int32_t side : {2, 3, 8, 16}) {
    for (int round = 0; round < 20; ++round) {
      Canvas batched(121, 91);
      for (int i = 0; i < 200; ++i) {
        batched.setPixel(hostile.pick(0, 120), hostile.pick(0, 90), Color(0x00123456));
      }
      batched.pen = {clBlue, round % 2 == 0 ? PenMode::Copy : PenMode::NotXor};
      Canvas oneByOne = batched;
      PlotlineBatch batch(batched, side);
      for (int line = 0; line < 100; ++line) {
        const std::vector<Point> ends = hostile.figure(2);
        batch.plotline(ends[0].x, ends[0].y, ends[1].x, ends[1].y);
        plotline(oneByOne, ends[0].x, ends[0].y, ends[1].x, ends[1].y, side);
      }
      batch.finish();
      ASSERT_TRUE(batched.bitmap() == oneByOne.bitmap()) << "side " << side << " round " << round;
    }
  }
}

}  // namespace
}  // namespace velmo
