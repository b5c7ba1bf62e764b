// Protects one text ring: how it moves the ring offset, where its glyphs are spread over the
// outline and placed on the circle, the ellipse and a polygonal outline, how each glyph is
// turned and flipped, the star glyph, the progress counter and the rings that lay nothing.
#include "render/text_ring.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/render/measuring_font_engine.h"
#include "tests/render/ring_rig.h"

namespace velmo {
namespace {

// The angle rotchar reduced its argument to, read back from the escapement it drew at
// (a * 10 div 4 + 1 is different for every a in 0..1439).
int reducedAngleOf(int escapement) {
  for (int a = 0; a < 1440; ++a) {
    if (a * 10 / 4 + 1 == escapement) {
      return a;
    }
  }
  ADD_FAILURE() << "no angle draws at escapement " << escapement;
  return -1;
}

// The circle sample a glyph was placed on, from the angle it was drawn at: rotchar got
// outAng + 720, plus its own half turn when flipped, and outAng[h] = (2880 - h) mod 1440.
int circleSampleOf(const MeasuringFontEngine::RasterCall& call, bool flipped) {
  const int a = reducedAngleOf(call.escapementTenths);
  const int outAng = flipped ? a : (a + 720) % 1440;
  return (2880 - outAng) % 1440;
}

// The smallest box holding every pixel of `area` that is not white.
Rect inkBounds(const Canvas& canvas, Rect area) {
  Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (canvas.pixel(x, y) != clWhite) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1)};
      }
    }
  }
  return box;
}

int inkCount(const Canvas& canvas) {
  int count = 0;
  for (std::uint32_t value : canvas.bitmap().pixels()) {
    count += Color(value) != clWhite;
  }
  return count;
}

class TextRingTest : public ::testing::Test {
 protected:
  TextRingTest() {
    engine.setGlyph('A', {20, 30, 0});
    engine.setGlyph('B', {30, 30, 0});
    engine.setGlyph('a', {10, 30, 0});
    engine.setGlyph('b', {20, 30, 0});
    // Its top ten rows are blank, so it shows which way up it was drawn.
    engine.setGlyph('T', {20, 30, 10});
    engine.setGlyph(' ', {10, 30, 0});
    engine.setGlyph('z', {0, 30, 0});
    engine.setGlyph("Symbol", '*', {40, 50, 0});
  }

  void lay(std::string_view cw, std::string_view ccw, bool underline = false,
           bool inverted = false) {
    cirstring(rig.context(), {cw, "Arial", 30, 0}, {ccw, "Times New Roman", 20, fsBold}, underline,
              inverted);
  }

  std::vector<int> samplesOf(std::size_t first, std::size_t count, bool flipped) const {
    std::vector<int> samples;
    for (std::size_t i = first; i < first + count; ++i) {
      samples.push_back(circleSampleOf(engine.rasterCalls().at(i), flipped));
    }
    return samples;
  }

  MeasuringFontEngine engine;
  RingRig rig{engine};
};

// The worked example of a clockwise line alone: widths 20 and 30 on the circle of radius
// 350 make a ring 31 pixels deep, the first glyph centred on sample 0 at the bottom drawn
// On an ellipse a glyph goes to the first point of the ring's single-precision polyline at
// its share of the length, and takes the slope of the chord to the next point. The places on
// the 350 x 200 ellipse's ring at -31 are from tests/render/ellipse_places.py, which works
// them out apart from the program.
TEST(GlyphPlacementTest, EllipsePlacesAtSeveralSamples) {
  Canvas mockup(154, 154);
  OutlineModel outline(mockup);
  outline.initcs();
  outline.circling(70, 40);
  ASSERT_EQ(outline.outLast, 1439);
  const GlyphPlacement placement(outline, -31);
  const struct {
    int sample;
    Point anchor;
    int angle;
  } cases[] = {
      {0, {384, 553}, 0},      {1, {383, 553}, 1439},   {179, {192, 519}, 1353},
      {360, {65, 384}, 1081},  {500, {153, 268}, 836},  {719, {384, 215}, 720},
      {1000, {668, 307}, 536}, {1080, {703, 384}, 359}, {1300, {535, 533}, 63},
      {1438, {385, 553}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(placement.place(c.sample).anchor, c.anchor) << "sample " << c.sample;
    EXPECT_EQ(placement.place(c.sample).angle, c.angle) << "sample " << c.sample;
  }
}

// upside down (angle 720), the second on sample 719 at the top.
TEST_F(TextRingTest, ClockwiseLineAloneStartsAtTheBottom) {
  lay("AB", "");
  EXPECT_EQ(rig.state.ringOffset, -31);
  ASSERT_EQ(engine.rasterCalls().size(), 2u);
  EXPECT_EQ(engine.rasterCalls()[0].text, "A");
  EXPECT_EQ(engine.rasterCalls()[0].escapementTenths, 1801);  // rotchar angle 720
  EXPECT_EQ(engine.rasterCalls()[1].escapementTenths, 3);     // rotchar angle 1441
  EXPECT_EQ(samplesOf(0, 2, false), (std::vector<int>{0, 719}));

  const GlyphPlacement placement(rig.outline, -31);
  EXPECT_EQ(placement.place(0).anchor, (Point{384, 703}));
  EXPECT_EQ(placement.place(0).angle, 0);
  EXPECT_EQ(placement.place(719).anchor, (Point{383, 65}));
  EXPECT_EQ(placement.place(719).angle, 721);
  // The upside-down 20 x 30 glyph hangs below its anchor at the bottom of the ring.
  const Rect bottom = inkBounds(rig.working, {300, 600, 468, 768});
  EXPECT_NEAR(bottom.left, 374, 2);
  EXPECT_NEAR(bottom.right, 394, 2);
  EXPECT_NEAR(bottom.top, 703, 2);
  EXPECT_NEAR(bottom.bottom, 733, 2);
}

// The worked example with a counter-clockwise line of widths 10 and 20: the clockwise
// glyphs go to samples 449 and 899, the counter-clockwise ones to 179 (left of the bottom
// point) and 1350 (right of it), each anchored on the ring's inner circle.
TEST_F(TextRingTest, BothLinesShareTheOutlineByWidth) {
  lay("AB", "ab");
  EXPECT_EQ(rig.state.ringOffset, -31);
  ASSERT_EQ(engine.rasterCalls().size(), 4u);
  EXPECT_EQ(samplesOf(0, 2, false), (std::vector<int>{449, 899}));
  EXPECT_EQ(samplesOf(2, 2, true), (std::vector<int>{179, 1350}));
  EXPECT_EQ(engine.rasterCalls()[2].font.name, "Times New Roman");

  const GlyphPlacement placement(rig.outline, -31);
  const struct {
    int sample;
    Point anchor;
  } cases[] = {{449, {89, 264}}, {899, {608, 158}}, {179, {160, 610}}, {1350, {506, 678}}};
  for (const auto& c : cases) {
    EXPECT_EQ(placement.place(c.sample).anchor, c.anchor) << c.sample;
    EXPECT_EQ(placement.place(c.sample).angle, rig.outline.outAng[c.sample]) << c.sample;
  }
}

// Clockwise glyphs stand on the inner boundary with their tops outward, so the one at the
// top of the ring is upright; a counter-clockwise glyph hangs from the boundary with its top
// toward the centre, so at the bottom it is upright too.
TEST_F(TextRingTest, GlyphsAreUprightAtTheTopAndAlongTheBottom) {
  lay("TT", "");
  // Sample 719, anchor (383, 65): the cell spans rows 35..64, its blank top rows 35..44.
  const Rect top = inkBounds(rig.working, {300, 0, 468, 200});
  EXPECT_NEAR(top.top, 45, 2);
  EXPECT_NEAR(top.bottom, 65, 2);
  // Sample 0: upside down, the blank rows at the far end.
  const Rect bottom = inkBounds(rig.working, {300, 600, 468, 768});
  EXPECT_NEAR(bottom.top, 703, 2);
  EXPECT_NEAR(bottom.bottom, 723, 2);

  RingRig other{engine};
  cirstring(other.context(), {"", "Arial", 30, 0}, {"T", "Arial", 30, 0}, false, false);
  // The counter-clockwise "T" on sample 0 hangs from (384, 703), upright, blank rows on top.
  const Rect hanging = inkBounds(other.working, {300, 600, 468, 768});
  EXPECT_NEAR(hanging.top, 713, 2);
  EXPECT_NEAR(hanging.bottom, 733, 2);
  EXPECT_NEAR(hanging.left, 374, 2);
  EXPECT_NEAR(hanging.right, 394, 2);
}

// A counter-clockwise line alone gets one space as its clockwise partner: the space takes
// its width's share of the outline (here the top) and counts one progress step.
TEST_F(TextRingTest, CounterClockwiseLineAloneGetsASpace) {
  rig.state.ringProgress = 7;
  lay("", "T");
  ASSERT_EQ(engine.rasterCalls().size(), 2u);
  EXPECT_EQ(engine.rasterCalls()[0].text, " ");
  EXPECT_EQ(circleSampleOf(engine.rasterCalls()[0], false), 719);
  EXPECT_EQ(circleSampleOf(engine.rasterCalls()[1], true), 0);
  EXPECT_EQ(rig.state.ringProgress, 9);
  EXPECT_EQ(rig.progress.progress, 9);
}

// A "*" is the star glyph, measured and drawn in the star's family at the line's size: a
// taller star makes a deeper ring. "Перевёрнутая" turns it half round against its line, in
// the clockwise and in the counter-clockwise line alike; the line's own font comes back.
TEST_F(TextRingTest, StarsAreTheStarGlyphTurnedAsTheCheckBoxSays) {
  const struct {
    bool upsideDown;
    bool counterClockwise;
    bool flipped;
  } cases[] = {
      {true, false, true}, {false, false, false}, {true, true, false}, {false, true, true}};
  for (const auto& c : cases) {
    RingRig ring{engine};
    engine.clearRasterCalls();
    ring.upsideDownStars.checked = c.upsideDown;
    const RingLine star{"*", "Arial", 24, fsItalic};
    const RingLine other{c.counterClockwise ? "A" : "", "Arial", 24, fsItalic};
    cirstring(ring.context(), c.counterClockwise ? other : star, c.counterClockwise ? star : other,
              false, false);
    const auto& calls = engine.rasterCalls();
    ASSERT_FALSE(calls.empty());
    const MeasuringFontEngine::RasterCall& drawn =
        c.counterClockwise ? calls.back() : calls.front();
    EXPECT_EQ(drawn.text, "*");
    EXPECT_EQ(drawn.font.name, "Symbol");
    EXPECT_EQ(drawn.font.size, 24);
    EXPECT_EQ(drawn.font.style, fsItalic);
    EXPECT_EQ(ring.state.ringOffset, -51);
    // Alone, the clockwise star is centred on sample 0; beside "A" the counter-clockwise
    // star is centred on sample 0 as well (the line centred on the bottom point).
    EXPECT_EQ(circleSampleOf(drawn, c.flipped), 0) << c.upsideDown << c.counterClockwise;
    EXPECT_EQ(ring.scratch.font.name, "Arial");
  }
}

// A counter-clockwise line ending in a star: the star wraps to the end of the outline, to
// the right of the bottom point, and the glyph font is the counter-clockwise line's on
// return.
TEST_F(TextRingTest, TrailingStarOfTheCounterClockwiseLineWrapsToTheEnd) {
  engine.setGlyph("Symbol", '*', {20, 30, 0});
  lay("AB", "a*");
  ASSERT_EQ(engine.rasterCalls().size(), 4u);
  EXPECT_EQ(engine.rasterCalls()[3].font.name, "Symbol");
  EXPECT_EQ(samplesOf(2, 1, true), (std::vector<int>{179}));
  // "Перевёрнутая" is checked: the counter-clockwise star is drawn unflipped.
  EXPECT_EQ(samplesOf(3, 1, false), (std::vector<int>{1350}));
  EXPECT_EQ(rig.scratch.font.name, "Times New Roman");
  EXPECT_EQ(rig.scratch.font.style, fsBold);
}

// The first ring applies the text indent once, before its own height; the next ring starts
// where the first ended, and its outer boundary is that inner boundary.
TEST_F(TextRingTest, FirstRingIndentsAndRingsFollowEachOther) {
  rig.state.ringOffset = -18;
  rig.state.firstRing = true;
  lay("AB", "");
  EXPECT_EQ(rig.state.prevRingOffset, -18);
  EXPECT_EQ(rig.state.ringOffset, -18 - 9 - 31);
  EXPECT_FALSE(rig.state.firstRing);
  lay("AB", "");
  EXPECT_EQ(rig.state.prevRingOffset, -58);
  EXPECT_EQ(rig.state.ringOffset, -89);
}

// A ring with both texts empty draws nothing and leaves the offset line; it still clears
// firstRing (with the indent) and takes its copy of the line.
TEST_F(TextRingTest, EmptyRingLaysNothing) {
  rig.useSquare();
  static_cast<void>(rig.outline.offsetline(-20));
  const OutlineModel::LineTable lineX = rig.outline.lineX;
  rig.state.firstRing = true;
  lay("", "", true, true);
  EXPECT_EQ(rig.state.ringOffset, -9);
  EXPECT_FALSE(rig.state.firstRing);
  EXPECT_TRUE(rig.outline.lineX == lineX);
  EXPECT_TRUE(rig.state.prevLineX == lineX);
  EXPECT_TRUE(engine.rasterCalls().empty());
  EXPECT_EQ(inkCount(rig.working), 0);
}

// Texts that measure no width, and outlines with fewer than two samples, give the glyphs no
// place: the ring lays nothing (band, underline and glyphs alike) and moves nothing, where
// the plain formulas would divide by zero.
TEST_F(TextRingTest, RingsWithNothingToSpreadLayNothing) {
  const struct {
    const char* what;
    std::string_view cw;
    std::string_view ccw;
    int outLast;
  } cases[] = {{"zero widths", "zz", "z", 1439},
               {"one sample", "AB", "ab", 0},
               {"no samples", "AB", "ab", -1}};
  for (const auto& c : cases) {
    RingRig ring{engine};
    engine.clearRasterCalls();
    ring.outline.outLast = c.outLast;
    ring.state.ringOffset = -40;
    ring.state.ringProgress = 3;
    cirstring(ring.context(), {c.cw, "Arial", 30, 0}, {c.ccw, "Arial", 30, 0}, true, true);
    EXPECT_EQ(ring.state.ringOffset, -40) << c.what;
    EXPECT_EQ(ring.state.prevRingOffset, -40) << c.what;
    EXPECT_EQ(ring.state.ringProgress, 3) << c.what;
    EXPECT_TRUE(engine.rasterCalls().empty()) << c.what;
    EXPECT_EQ(inkCount(ring.working), 0) << c.what;
  }
}

// A line far longer than the outline is squeezed: every glyph is drawn, in order, forward
// round the outline, and every one counts a progress step.
TEST_F(TextRingTest, LongLineKeepsEveryGlyphInOrder) {
  const std::string text(300, 'B');
  lay(text, "");
  ASSERT_EQ(engine.rasterCalls().size(), 300u);
  const std::vector<int> samples = samplesOf(0, 300, false);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    EXPECT_GT(samples[i], samples[i - 1]) << i;
  }
  EXPECT_EQ(rig.state.ringProgress, 300);
}

// On a polygonal outline the ring rebuilds the offset line at its inner boundary and each
// glyph stands on the line's point opposite its sample, turned like the sample.
TEST_F(TextRingTest, PolygonalRingFollowsItsOffsetLine) {
  rig.useSquare();
  static_cast<void>(rig.outline.offsetline(-20));
  const OutlineModel::LineTable frameLine = rig.outline.lineX;
  lay("AB", "");
  EXPECT_EQ(rig.state.ringOffset, -31);
  EXPECT_TRUE(rig.state.prevLineX == frameLine);
  // The top edge's middle, 31 pixels inside the square.
  EXPECT_EQ(rig.outline.lineX[150], 0);
  EXPECT_EQ(rig.outline.lineY[150], -69);
  const GlyphPlacement placement(rig.outline, rig.state.ringOffset);
  EXPECT_EQ(placement.place(150).anchor, (Point{384, 315}));
  EXPECT_EQ(placement.place(150).angle, 720);
  EXPECT_EQ(placement.place(451).anchor, (Point{453, 384}));
  EXPECT_EQ(placement.place(451).angle, 360);
}

// On an ellipse glyphs are placed by length along the inner boundary: every anchor lies on
// the inner ellipse, evenly spaced samples are evenly spaced along it, and each glyph is
// turned to the boundary's tangent there (0 at the bottom, 360 at the right ...).
TEST_F(TextRingTest, EllipseWalksItsInnerBoundaryByLength) {
  rig.outline.circling(70, 40);
  const double semiX = 350 - 31;
  const double semiY = 200 - 31;
  const GlyphPlacement placement(rig.outline, -31);
  EXPECT_EQ(placement.place(0).anchor, (Point{384, 384 + 169}));
  EXPECT_EQ(placement.place(0).angle, 0);

  std::vector<Point> anchors;
  for (int h = 0; h < 1439; h += 72) {
    const GlyphPlace place = placement.place(h);
    const double x = place.anchor.x - 384;
    const double y = place.anchor.y - 384;
    EXPECT_NEAR(std::hypot(x / semiX, y / semiY), 1.0, 0.01) << h;
    // The tangent running counter-clockwise round the centre, as an angle counter-clockwise
    // from +X on the screen (whose Y axis points down).
    const double s = std::atan2(-y / semiY, x / semiX);
    const double tangent = std::atan2(semiY * std::cos(s), -semiX * std::sin(s));
    const double expected = std::fmod(tangent * 720 / std::numbers::pi + 1440, 1440);
    const double difference = std::fabs(place.angle - expected);
    EXPECT_LE(std::min(difference, 1440 - difference), 4) << h;
    anchors.push_back(place.anchor);
  }
  double shortest = 1e9;
  double longest = 0;
  for (std::size_t i = 1; i < anchors.size(); ++i) {
    const double step =
        std::hypot(anchors[i].x - anchors[i - 1].x, anchors[i].y - anchors[i - 1].y);
    shortest = std::min(shortest, step);
    longest = std::max(longest, step);
  }
  EXPECT_LT(longest / shortest, 1.1);
}

// The glyphs of an ellipse ring are drawn where its placement puts them: the clockwise line
// alone starts at the bottom, upside down, and reaches the top half way.
TEST_F(TextRingTest, EllipseRingDrawsAtItsPlacement) {
  rig.outline.circling(70, 40);
  lay("BB", "");
  ASSERT_EQ(engine.rasterCalls().size(), 2u);
  EXPECT_EQ(engine.rasterCalls()[0].escapementTenths, 1801);
  const Rect bottom = inkBounds(rig.working, {300, 500, 468, 768});
  EXPECT_NEAR(bottom.top, 384 + 169, 2);
  EXPECT_NEAR((bottom.left + bottom.right) / 2, 384, 2);
  const Rect top = inkBounds(rig.working, {300, 0, 468, 300});
  EXPECT_NEAR(top.bottom, 384 - 169, 2);
}

}  // namespace
}  // namespace velmo
