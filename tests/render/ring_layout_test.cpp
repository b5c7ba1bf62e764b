// Protects the ring layout: the gauge it runs from the half-way mark, the four rings laid
// from the outside inward with the text indent once, the border line 10 pixels inside them
// (and when there is none), the free polyline's semi-axes, and the whole default seal drawn
// in real fonts.
#include "render/ring_layout.h"
#include "controls/controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/lines.h"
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

class RingLayoutTest : public ::testing::Test {
 protected:
  MeasuringFontEngine engine;
  RingRig rig{engine};
  RingRowsRig rows;
};

// The rings run the gauge on from the half-way mark: maximum four times the characters of
// the eight texts, position twice that when it shows, one step per character laid.
TEST_F(RingLayoutTest, GaugeRunsOnFromTheHalfWayMark) {
  struct Seen {
    bool visible;
    int maximum;
    int progress;
  };
  std::vector<Seen> seen;
  rig.progress.onProgress = [&](const Gauge& gauge) {
    seen.push_back({gauge.visible, gauge.maxValue, gauge.progress});
  };
  cirall(rig.context(), rows.controls());
  // 14 characters clockwise and 12 counter-clockwise in each ring.
  EXPECT_EQ(rig.state.ringTextTotal, 104);
  std::size_t shown = 0;
  while (shown < seen.size() && !seen[shown].visible) {
    ++shown;
  }
  ASSERT_LT(shown, seen.size());
  EXPECT_EQ(seen[shown].maximum, 416);
  EXPECT_EQ(seen[shown].progress, 208);
  for (std::size_t i = shown + 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].progress, seen[i - 1].progress + 1) << i;
  }
  EXPECT_EQ(seen.back().progress, 312);
  EXPECT_EQ(rig.state.ringProgress, 312);

  // No text at all: maximum 0 and position 0.
  rows.clearTexts();
  cirall(rig.context(), rows.controls());
  EXPECT_EQ(rig.state.ringTextTotal, 0);
  EXPECT_EQ(rig.progress.maxValue, 0);
  EXPECT_EQ(rig.progress.progress, 0);
  EXPECT_TRUE(rig.progress.visible);
}

// The frame band leaves -18 on the default circle; the first ring adds the indent (5
// tenths, 9 pixels) once, so it starts at -27; each ring of 20-pixel glyphs then takes 21
// pixels and the border lies 10 further in.
TEST_F(RingLayoutTest, FirstRingStartsAfterTheIndent) {
  const struct {
    int indent;
    int onlyRingOne;
    int allRings;
  } cases[] = {{5, -18 - 9 - 21 - 10, -18 - 9 - 4 * 21 - 10},
               {0, -18 - 21 - 10, -18 - 4 * 21 - 10},
               {100, -18 - 183 - 21 - 10, -18 - 183 - 4 * 21 - 10}};
  for (const auto& c : cases) {
    rig.textIndent.position = static_cast<std::int16_t>(c.indent);
    rig.state.ringOffset = -18;
    cirall(rig.context(), rows.controls());
    EXPECT_EQ(rig.state.ringOffset, c.allRings) << c.indent;

    RingRowsRig ringOne;
    for (int line = 1; line < 8; ++line) {
      if (line != 4) {
        ringOne.lines[line].text.text.clear();
      }
    }
    rig.state.ringOffset = -18;
    cirall(rig.context(), ringOne.controls());
    EXPECT_EQ(rig.state.ringOffset, c.onlyRingOne) << c.indent;
  }
}

// With the rings ending at -100 on the circle of radius 350 the border is the circle of
// radius 250 through (384, 634), drawn as 1440 chords of 2 x 2 blocks from the bottom
// point round to it again.
TEST_F(RingLayoutTest, BorderIsTheCircleInsideTheRings) {
  rows.clearTexts();
  rig.textIndent.position = 0;
  rig.state.ringOffset = -90;
  cirall(rig.context(), rows.controls());
  EXPECT_EQ(rig.state.ringOffset, -100);

  Canvas expected(768, 768);
  expected.pen.color = rig.ink;
  const auto& trig = rig.outline.trig;
  auto point = [&](int j) {
    const int q = j * 1440 / 1439;
    return Point{trig.costab[q + 360] * 250 / 1000 + 384, trig.sintab[q + 360] * 250 / 1000 + 384};
  };
  EXPECT_EQ(point(0), (Point{384, 634}));
  for (int m = 0; m <= 1439; ++m) {
    const Point from = point(m == 0 ? 1438 : m - 1);
    const Point to = point(m);
    plotline(expected, from.x, from.y, to.x, to.y);
  }
  EXPECT_TRUE(rig.working.bitmap() == expected.bitmap());
}

// The border needs room inside the rings and "Обвод" checked; without either it is left out.
TEST_F(RingLayoutTest, BorderOnlyWithRoomAndChecked) {
  const struct {
    const char* what;
    int startOffset;
    bool checked;
    bool drawn;
  } cases[] = {{"room", -90, true, true},
               {"unchecked", -90, false, false},
               {"rings reach the centre", -340, true, false},
               {"rings filled the seal", -345, true, false}};
  for (const auto& c : cases) {
    RingRig ring{engine};
    rows.clearTexts();
    rows.border.checked = c.checked;
    ring.textIndent.position = 0;
    ring.state.ringOffset = c.startOffset;
    cirall(ring.context(), rows.controls());
    EXPECT_EQ(inkCount(ring.working) > 0, c.drawn) << c.what;
  }
}

// A polygonal outline's border follows the offset line 10 pixels inside the last ring.
TEST_F(RingLayoutTest, PolygonalBorderFollowsTheOffsetLine) {
  rig.useSquare();
  rows.clearTexts();
  rig.textIndent.position = 0;
  rig.state.ringOffset = -20;
  cirall(rig.context(), rows.controls());
  EXPECT_EQ(rig.outline.lineX[150], 0);
  EXPECT_EQ(rig.outline.lineY[150], -70);
  int ink = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      if (rig.working.pixel(x, y) != clWhite) {
        ++ink;
        const int reach = std::max(std::abs(x - 384), std::abs(y - 384));
        ASSERT_TRUE(reach >= 69 && reach <= 71) << x << "," << y;
      }
    }
  }
  // Four sides of 141 columns or rows, two pixels deep, the corners shared.
  EXPECT_EQ(ink, 4 * 2 * 142 - 4 * 4);
}

// A free polyline takes the distance to its nearest sample as both semi-axes on every run,
// border or not; other outlines keep theirs.
TEST_F(RingLayoutTest, FreePolylineTakesItsNearestSampleAsItsSize) {
  rows.clearTexts();
  rows.border.checked = false;
  for (const Point vertex : {Point{30, -50}, Point{130, -50}, Point{130, 90}}) {
    static_cast<void>(rig.outline.addVertex(vertex.x, vertex.y));
  }
  rig.outline.shapeKind = 2;
  static_cast<void>(rig.outline.buildPolyline());
  cirall(rig.context(), rows.controls());
  // The nearest sample is the first vertex: sqrt(30^2 + 50^2) = 58.3.
  EXPECT_EQ(rig.outline.semiA, 58);
  EXPECT_EQ(rig.outline.semiB, 58);

  RingRig square{engine};
  square.useSquare();
  square.outline.semiA = 120;
  square.outline.semiB = 120;
  cirall(square.context(), rows.controls());
  EXPECT_EQ(square.outline.semiA, 120);
}

// The default seal in real fonts: every ring's ink lies between its outer and inner
// boundary (the glyphs land within a pixel or two of their anchors), and the border is the
// innermost ink, 10 pixels inside the fourth ring.
using RealFontRingsTest = RealFontsTest;

TEST_F(RealFontRingsTest, EachRingLiesBetweenItsBoundaries) {
  RingRig rig{fonts()};
  const RingRowsRig rows;
  rig.state.ringOffset = -18;
  rig.state.firstRing = true;
  for (int ring = 0; ring < 4; ++ring) {
    rig.working.bitmap().fill(clWhite);
    const int outer = rig.state.ringOffset - (rig.state.firstRing ? 9 : 0);
    const RingRowSettings row = rows.row(ring);
    cirstring(rig.context(), ringLineOf(row.clockwise), ringLineOf(row.counterClockwise), false,
              false);
    const int inner = rig.state.ringOffset;
    EXPECT_LT(inner, outer - 30) << ring;
    int ink = 0;
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 768; ++x) {
        if (rig.working.pixel(x, y) != clWhite) {
          ++ink;
          const double r = radiusOf(x, y);
          ASSERT_TRUE(r >= 350 + inner - 2 && r <= 350 + outer + 2)
              << "ring " << ring << " pixel " << x << "," << y << " radius " << r;
        }
      }
    }
    EXPECT_GT(ink, 2000) << ring;
  }
}

TEST_F(RealFontRingsTest, DefaultSealHasItsBorderInsideTheRings) {
  RingRig rig{fonts()};
  const RingRowsRig rows;
  rig.state.ringOffset = -18;
  cirall(rig.context(), rows.controls());
  saveLookPng(rig.working, "rings_default_circle.png");
  const int border = 350 + rig.state.ringOffset;
  for (const Point at : {Point{384, 384 + border}, Point{384 + border, 384},
                         Point{384, 384 - border}, Point{384 - border, 384}}) {
    EXPECT_EQ(rig.working.pixel(at.x, at.y), rig.ink) << at.x << "," << at.y;
  }
  int inside = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      inside += rig.working.pixel(x, y) != clWhite && radiusOf(x, y) < border - 4;
    }
  }
  EXPECT_EQ(inside, 0);
}

// The same rings on an ellipse stay inside the outline; on a large square they stay inside
// it too, with the corner stars, and outside the border square.
TEST_F(RealFontRingsTest, RingsStayInsideOtherOutlines) {
  const RingRowsRig rows;
  {
    RingRig rig{fonts()};
    rig.outline.circling(70, 50);
    rig.state.ringOffset = -18;
    cirall(rig.context(), rows.controls());
    saveLookPng(rig.working, "rings_ellipse.png");
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 768; ++x) {
        if (rig.working.pixel(x, y) != clWhite) {
          const double reach = std::hypot((x + 0.5 - 384) / 350, (y + 0.5 - 384) / 250);
          ASSERT_LT(reach, 1.0) << x << "," << y;
        }
      }
    }
  }
  {
    RingRig rig{fonts()};
    for (const Point corner : {Point{-300, -300}, Point{300, -300}, Point{300, 300},
                               Point{-300, 300}, Point{-300, -300}}) {
      static_cast<void>(rig.outline.addVertex(corner.x, corner.y));
    }
    rig.outline.shapeKind = 3;
    static_cast<void>(rig.outline.buildClosedPolygon());
    rig.cornerStars.checked = true;
    rig.state.ringOffset = -18;
    cirall(rig.context(), rows.controls());
    saveLookPng(rig.working, "rings_square.png");
    const int border = 300 + rig.state.ringOffset;
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 768; ++x) {
        if (rig.working.pixel(x, y) != clWhite) {
          const int reach = std::max(std::abs(x - 384), std::abs(y - 384));
          ASSERT_TRUE(reach >= border - 1 && reach < 300) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmo
