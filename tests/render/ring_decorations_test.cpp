// Protects the ring decorations: the boundary points they share, the ink band of an
// inverted ring and its white letters, the corner stars of a polygonal ring (also on an
// outline that fills the sample table), the underline, and the decorations of rings that
// have nothing to lay.
#include "render/ring_decorations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/render/look_png.h"
#include "tests/render/measuring_font_engine.h"
#include "tests/render/real_fonts.h"
#include "tests/render/ring_rig.h"

namespace velmo {
namespace {

int inkCount(const Canvas& canvas) {
  int count = 0;
  for (std::uint32_t value : canvas.bitmap().pixels()) {
    count += Color(value) != clWhite;
  }
  return count;
}

class RingDecorationsTest : public ::testing::Test {
 protected:
  RingDecorationsTest() {
    engine.setGlyph('A', {20, 30, 0});
    engine.setGlyph('B', {30, 30, 0});
  }

  MeasuringFontEngine engine;
  RingRig rig{engine};
};

// The worked example: a ring from radius 350 in to 319. The band's piece for sample 1 runs
// from the inner to the outer point of sample 0 and back through sample 1; the piece for
// sample 0 starts at sample 1438, since sample 1439 repeats sample 0.
TEST_F(RingDecorationsTest, BandPiecesJoinConsecutiveBoundaryPoints) {
  rig.state.prevRingOffset = 0;
  rig.state.ringOffset = -31;
  const RingContext ring = rig.context();
  const RingBoundary inner = innerBoundary(ring);
  const RingBoundary outer = outerBoundary(ring);
  EXPECT_EQ(bandQuadrilateral(inner, outer, 1),
            (std::array<Point, 4>{{{384, 703}, {384, 734}, {383, 734}, {383, 703}}}));
  const std::array<Point, 4> first = bandQuadrilateral(inner, outer, 0);
  EXPECT_EQ(first[0], inner.point(1438));
  EXPECT_EQ(first[1], outer.point(1438));
  EXPECT_EQ(first[2], outer.point(0));
  EXPECT_EQ(inner.point(1439), inner.point(0));
  EXPECT_EQ(previousSample(0, 1439), 1438);
  EXPECT_EQ(previousSample(7, 1439), 6);
}

// The band covers the whole ring between its two boundaries in ink, and nothing else (the
// boundary points, cut to whole pixels toward the centre, lie up to a pixel or two inside
// the true circles).
TEST_F(RingDecorationsTest, BandFillsTheRing) {
  rig.state.prevRingOffset = 0;
  rig.state.ringOffset = -31;
  rig.working.pen.color = clBlack;
  rig.working.brush.color = clBlack;
  ringband(rig.context());
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      const double r = radiusOf(x, y);
      const bool ink = rig.working.pixel(x, y) == rig.ink;
      if (r > 320 && r < 348) {
        ASSERT_TRUE(ink) << x << "," << y;
      } else if (r < 315 || r > 352) {
        ASSERT_EQ(rig.working.pixel(x, y), clWhite) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(rig.working.pen.color, rig.ink);
  EXPECT_EQ(rig.working.brush.color, rig.ink);
}

// On a polygonal outline the band's outer edge is the line the ring found (here the frame
// band's line 10 pixels outside the square), not the line at the ring's outer offset.
TEST_F(RingDecorationsTest, PolygonalBandStartsAtTheLineTheRingFound) {
  rig.useSquare();
  static_cast<void>(rig.outline.offsetline(10));
  rig.state.firstRing = true;
  cirstring(rig.context(), {"AB", "Arial", 30, 0}, {"", "Arial", 30, 0}, false, true);
  // Inner boundary 9 + 31 pixels inside; the middle of the top edge carries no glyph.
  EXPECT_EQ(rig.state.ringOffset, -40);
  EXPECT_EQ(rig.working.pixel(384, 384 - 105), rig.ink);
  EXPECT_EQ(rig.working.pixel(384, 384 - 80), rig.ink);
  EXPECT_EQ(rig.working.pixel(384, 384 - 115), clWhite);
  EXPECT_EQ(rig.working.pixel(384, 384 - 55), clWhite);
}

// The worked square: corners at samples 300, 601, 902 and 1203 (the last found by comparing
// sample 1203 with sample 0), each star turned to its corner's radial direction and
// standing on the corner of the offset line at -20.
TEST_F(RingDecorationsTest, CornerStarsStandOnTheSquaresCorners) {
  rig.useSquare();
  static_cast<void>(rig.outline.offsetline(-20));
  const std::vector<CornerStar> corners = findCornerStars(rig.outline);
  const struct {
    int sample;
    int angle;
    Point anchor;
  } expected[] = {{300, 1260, {464, 304}},
                  {601, 900, {464, 464}},
                  {902, 1980, {304, 464}},
                  {1203, 1620, {304, 304}}};
  ASSERT_EQ(corners.size(), std::size(expected));
  for (std::size_t i = 0; i < corners.size(); ++i) {
    EXPECT_EQ(corners[i].sample, expected[i].sample);
    EXPECT_EQ(corners[i].angle, expected[i].angle) << expected[i].sample;
    EXPECT_EQ(corners[i].anchor, expected[i].anchor) << expected[i].sample;
  }
  // Sample 0 was copied after the last sample.
  EXPECT_EQ(rig.outline.outX[1204], rig.outline.outX[0]);
  EXPECT_EQ(rig.outline.outNY[1204], rig.outline.outNY[0]);
}

// cornerstars draws the star glyph in the star font at the given size and style, flipped
// as "Перевёрнутая" says, and leaves the star font set.
TEST_F(RingDecorationsTest, CornerStarsDrawTheStarGlyph) {
  for (const bool upsideDown : {true, false}) {
    RingRig ring{engine};
    engine.clearRasterCalls();
    ring.useSquare();
    static_cast<void>(ring.outline.offsetline(-20));
    ring.upsideDownStars.checked = upsideDown;
    cornerstars(ring.context(), 26, fsBold, false);
    const auto& calls = engine.rasterCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "*");
    EXPECT_EQ(calls[0].font.name, "Symbol");
    EXPECT_EQ(calls[0].font.size, 26);
    EXPECT_EQ(calls[0].font.style, fsBold);
    // Angle 1260: reduced to 540 with the half turn, to 1260 without.
    EXPECT_EQ(calls[0].escapementTenths, upsideDown ? 1351 : 3151);
    EXPECT_EQ(ring.scratch.font.name, "Symbol");
  }
}

// An outline that fills the whole sample table has no entry after its last sample: the last
// sample is compared with sample 0 itself, and nothing is written past the tables.
TEST_F(RingDecorationsTest, CornerStarsOnAFullOutline) {
  OutlineModel& outline = rig.outline;
  outline.isRound = false;
  outline.outLast = OutlineModel::kSampleCapacity - 1;
  for (int k = 0; k <= outline.outLast; ++k) {
    outline.outX[k] = k;
    outline.outY[k] = 0;
    outline.outNX[k] = 1;
    outline.outNY[k] = 0;
  }
  // The last sample is back at sample 0's point, on another edge.
  outline.outX[outline.outLast] = 0;
  outline.outNX[outline.outLast] = 2;
  std::vector<CornerStar> corners;
  ASSERT_NO_THROW(corners = findCornerStars(outline));
  ASSERT_EQ(corners.size(), 1u);
  EXPECT_EQ(corners[0].sample, outline.outLast);
  ASSERT_NO_THROW(cornerstars(rig.context(), 30, 0, false));
  EXPECT_EQ(engine.rasterCalls().size(), 1u);
}

// Corner stars come before the ring's text, and only on a polygonal outline: a round one
// never gets them, whatever "В углах" says.
TEST_F(RingDecorationsTest, CornerStarsOnlyOnPolygonalRings) {
  rig.cornerStars.checked = true;
  cirstring(rig.context(), {"AB", "Arial", 30, 0}, {"", "Arial", 30, 0}, false, false);
  EXPECT_EQ(engine.rasterCalls().size(), 2u);

  RingRig square{engine};
  engine.clearRasterCalls();
  square.useSquare();
  square.cornerStars.checked = true;
  cirstring(square.context(), {"AB", "Arial", 30, 0}, {"", "Arial", 30, 0}, false, false);
  const auto& calls = engine.rasterCalls();
  ASSERT_EQ(calls.size(), 6u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].text, "*") << i;
  }
  EXPECT_EQ(calls[4].text, "A");
  EXPECT_EQ(calls[4].font.name, "Arial");
}

// Without two samples there is no ring to fill or line to draw, and no division by zero:
// the band and the underline draw nothing.
TEST_F(RingDecorationsTest, DecorationsOfAnOutlineWithoutSamplesDrawNothing) {
  for (const int outLast : {0, -1}) {
    RingRig ring{engine};
    ring.outline.outLast = outLast;
    ring.state.ringOffset = -31;
    ringband(ring.context());
    ringuline(ring.context(), false);
    EXPECT_EQ(inkCount(ring.working), 0) << outLast;
  }
}

// An inverted ring whose texts are both empty draws no band.
TEST_F(RingDecorationsTest, EmptyInvertedRingHasNoBand) {
  cirstring(rig.context(), {"", "Arial", 30, 0}, {"", "Arial", 30, 0}, true, true);
  EXPECT_EQ(inkCount(rig.working), 0);
}

using RealFontDecorationsTest = RealFontsTest;

// Lays the default ring 1 in real fonts as the first ring after the frame band.
void layRingOne(RingRig& rig, bool underline, bool inverted) {
  const RingRowsRig rows;
  rig.state.ringOffset = -18;
  rig.state.firstRing = true;
  const RingRowSettings row = rows.row(0);
  cirstring(rig.context(), ringLineOf(row.clockwise), ringLineOf(row.counterClockwise), underline,
            inverted);
}

// An inverted ring is the ink band with the letters cut out in white: on the band, a pixel
// is white exactly where the plain ring has ink, and off the band nothing is drawn at all.
TEST_F(RealFontDecorationsTest, InvertedRingIsInkWithWhiteLetters) {
  RingRig plain{fonts()};
  layRingOne(plain, false, false);
  RingRig inverted{fonts()};
  layRingOne(inverted, false, true);
  saveLookPng(inverted.working, "ring_inverted.png");
  RingRig band{fonts()};
  band.state = inverted.state;
  ringband(band.context());

  int letters = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      const Color drawn = inverted.working.pixel(x, y);
      if (band.working.pixel(x, y) != band.ink) {
        ASSERT_EQ(drawn, clWhite) << x << "," << y;
        continue;
      }
      const bool letter = plain.working.pixel(x, y) == plain.ink;
      ASSERT_EQ(drawn, letter ? clWhite : inverted.ink) << x << "," << y;
      letters += letter;
    }
  }
  EXPECT_GT(letters, 2000);
}

// The underline is a closed line two pixels wide along the ring's inner boundary: ink on a
// plain ring, white along the band's inner edge on an inverted one. Texts of spaces leave
// the line alone on the canvas. The boundary points are cut toward the centre and the blocks
// reach a pixel right and down from them, so on the upper left the line lies up to about
// four pixels inside the true circle.
TEST_F(RealFontDecorationsTest, UnderlineIsAClosedLineAtTheInnerBoundary) {
  const std::string spaces = "  ";
  RingRig rig{fonts()};
  rig.state.ringOffset = -18;
  cirstring(rig.context(), {spaces, "Arial", 30, 0}, {spaces, "Arial", 30, 0}, true, false);
  const int inner = 350 + rig.state.ringOffset;
  ASSERT_LT(inner, 330);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      if (rig.working.pixel(x, y) != clWhite) {
        const double r = radiusOf(x, y);
        ASSERT_TRUE(r > inner - 4 && r < inner + 2) << x << "," << y;
      }
    }
  }
  // Every ray from the centre meets the line.
  for (int step = 0; step < 1440; ++step) {
    const double turn = step * std::numbers::pi / 720;
    bool met = false;
    for (double r = inner - 4; r <= inner + 2 && !met; r += 0.25) {
      const int x = static_cast<int>(std::floor(384 + r * std::cos(turn)));
      const int y = static_cast<int>(std::floor(384 + r * std::sin(turn)));
      met = rig.working.pixel(x, y) == rig.ink;
    }
    ASSERT_TRUE(met) << step;
  }
  // Two pixels wide where it crosses the axes.
  auto count = [&](int x0, int y0, int dx, int dy) {
    int n = 0;
    for (int i = 0; i < 384; ++i) {
      n += rig.working.pixel(x0 + dx * i, y0 + dy * i) == rig.ink;
    }
    return n;
  };
  EXPECT_EQ(count(384, 384, 0, 1), 2);
  EXPECT_EQ(count(384, 384, 0, -1), 2);
  EXPECT_EQ(count(384, 384, 1, 0), 2);
  EXPECT_EQ(count(384, 384, -1, 0), 2);

  RingRig inverted{fonts()};
  inverted.state.ringOffset = -18;
  cirstring(inverted.context(), {spaces, "Arial", 30, 0}, {spaces, "Arial", 30, 0}, true, true);
  // Down the middle: white inside, the white line, then the band's ink out to its edge.
  EXPECT_EQ(inverted.working.pixel(384, 384 + inner), clWhite);
  EXPECT_EQ(inverted.working.pixel(384, 384 + inner + 1), clWhite);
  EXPECT_EQ(inverted.working.pixel(384, 384 + inner + 3), inverted.ink);
  EXPECT_EQ(inverted.working.pixel(384, 384 + 350 - 18 - 1), inverted.ink);
}

}  // namespace
}  // namespace velmo
