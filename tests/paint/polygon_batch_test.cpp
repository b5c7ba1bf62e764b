// Protects the polygon batch, which must change no pixel: many polygons laid through it give
// the canvas drawing them one by one with polygon() gives, for frame-band rings whose points
// wrap in 32-bit arithmetic far across and beyond the canvas, for hostile quadrilaterals, over
// what the canvas held before, and in every pen and brush (those whose order matters drawn at
// once).
#include "paint/polygon_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "paint/arith.h"
#include "paint/canvas.h"
#include "tests/paint/hostile_points.h"

namespace velmo {
namespace {

using Quad = std::array<Point, 4>;

// The quadrilaterals of a round band as the frame band lays them: between neighbouring samples
// of 1440 round the ellipse, for each dark layer, the points in wrapping arithmetic.
std::vector<Quad> roundBand(std::int32_t semiA, std::int32_t semiB, std::int32_t thickness,
                            std::int32_t side, Point centre, std::mt19937& random) {
  std::vector<bool> dark(static_cast<std::size_t>(thickness) + 1);
  for (std::size_t j = 1; j < dark.size(); ++j) {
    dark[j] = random() % 3 != 0;
  }
  const auto point = [&](int k, std::int32_t j) {
    const double angle = k * std::numbers::pi / 720;
    const auto cosine = static_cast<std::int32_t>(std::lround(1000 * std::cos(angle)));
    const auto sine = static_cast<std::int32_t>(std::lround(1000 * std::sin(angle)));
    const std::int32_t out = wrapMul(j, side);
    return Point{wrapAdd(wrapMul(cosine, wrapAdd(out, semiA)) / 1000, centre.x),
                 wrapAdd(wrapMul(sine, wrapAdd(out, semiB)) / 1000, centre.y)};
  };
  std::vector<Quad> quads;
  for (int k = 1; k <= 1440; ++k) {
    for (std::int32_t j = 1; j <= thickness; ++j) {
      if (dark[static_cast<std::size_t>(j)]) {
        quads.push_back(
            {point(k - 1, j - 1), point(k - 1, j), point(k % 1440, j), point(k % 1440, j - 1)});
      }
    }
  }
  return quads;
}

// Canvas pixels of a few colours, so that what the polygons leave alone shows.
Canvas speckled(int width, int height, std::mt19937& random) {
  Canvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (random() % 4 == 0) {
        canvas.setPixel(x, y, Color(random() & 0xFFFFFF));
      }
    }
  }
  return canvas;
}

void expectBatchDrawsAsOneByOne(const std::vector<Quad>& quads, Canvas& batched, Pen pen,
                                Brush brush) {
  Canvas oneByOne = batched;
  for (Canvas* canvas : {&batched, &oneByOne}) {
    canvas->pen = pen;
    canvas->brush = brush;
  }
  PolygonBatch batch(batched);
  for (const Quad& quad : quads) {
    batch.polygon(quad);
    oneByOne.polygon(quad);
  }
  batch.finish();
  EXPECT_TRUE(batched.bitmap() == oneByOne.bitmap());
  EXPECT_EQ(batched.plainRgb(), oneByOne.plainRgb());
}

TEST(PolygonBatch, WrappedRoundBandsDrawAsOneByOne) {
  // Ellipses of ordinary size, slivers across the canvas from a huge semi-axis, and both
  // semi-axes huge, inside and outside the outline, on canvases small and larger.
  std::mt19937 random(31);
  const struct {
    std::int32_t semiA, semiB;
  } ellipses[] = {
      {100, 100},       {350, 503316480}, {40000000, 350},         {503316480, 503316480},
      {3, -2147483618}, {350, 30000000},  {2000000000, 2000000000}};
  for (const auto& e : ellipses) {
    for (const std::int32_t side : {1, -1}) {
      SCOPED_TRACE(testing::Message() << e.semiA << " x " << e.semiB << " side " << side);
      const int size = side > 0 ? 256 : 131;
      const std::vector<Quad> quads =
          roundBand(e.semiA, e.semiB, 91, side, {size / 2, size / 2}, random);
      Canvas canvas = speckled(size, size - 7, random);
      expectBatchDrawsAsOneByOne(quads, canvas, {clBlue, PenMode::Copy}, {clBlue, false});
    }
  }
}

TEST(PolygonBatch, HostileQuadrilateralsInEveryPenDrawAsOneByOne) {
  // Quadrilaterals large and small, crossed, and reaching the ends of the 32-bit range; in
  // one colour (laid together), with a clear brush (outlines laid together), and in pens whose
  // order matters (drawn at once).
  test::HostilePoints hostile(32, {0, 0, 101, 93});
  std::mt19937 random(33);
  const struct {
    Pen pen;
    Brush brush;
  } inks[] = {{{clRed, PenMode::Copy}, {clRed, false}},
              {{clRed, PenMode::Copy}, {clBlue, true}},
              {{clRed, PenMode::Copy}, {clBlue, false}},
              {{clRed, PenMode::NotXor}, {clRed, false}}};
  for (const auto& ink : inks) {
    for (int round = 0; round < 20; ++round) {
      std::vector<Quad> quads(300);
      for (Quad& quad : quads) {
        const std::vector<Point> points = hostile.figure(4);
        std::copy(points.begin(), points.end(), quad.begin());
      }
      Canvas canvas = speckled(101, 93, random);
      expectBatchDrawsAsOneByOne(quads, canvas, ink.pen, ink.brush);
    }
  }
}

}  // namespace
}  // namespace velmo
