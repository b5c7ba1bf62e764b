// Protects the frame band: round and polygonal bands, convexity, the darkness test, the
// pictures' repetition round the outline, joined samples of a free polyline, the corner
// wedges of "Перпенд.", the gauge and the ring offset it leaves, and the pixels of bands
// whose wrapped points lie across and far beyond the canvas.
#include "render/frame_band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "controls/controls.h"
#include "paint/arith.h"

namespace velmo {
namespace {

constexpr Color swatchColour{0x00FF0000};
constexpr int centre = 384;

struct FrameBandFixture {
  Canvas mockup{154, 154};
  OutlineModel outline{mockup};
  UpDown thickness{"UpDown2"};
  CheckBox convex{"CheckBox47"};
  SpinEdit count{"SpinEdit16"};
  CheckBox perpendicular{"CheckBox48"};
  Canvas framePicture{1, 20};
  Shape swatch{"Shape1"};
  Canvas working{768, 768};
  Gauge gauge{"Gauge2"};
  Color picked{clBlack};
  std::int32_t ringOffset = 12345;

  FrameBandFixture() {
    outline.initcs();
    outline.circling(70, 70);
    outline.shapeKind = 5;
    thickness.minValue = 1;
    thickness.maxValue = 50;
    thickness.position = 10;  // 18 pixels
    count.minValue = 1;
    count.text = "40";
    // The built-in picture: 7 black, 9 white, 4 black pixels from the top.
    for (int y = 0; y < 20; ++y) {
      framePicture.setPixel(0, y, y < 7 || y >= 16 ? clBlack : clWhite);
    }
    swatch.brushColor = swatchColour;
    gauge.visible = false;
  }

  void draw() {
    drawFrameBand(outline,
                  {.thickness = tenthsMmToPixels(thickness.position),
                   .convex = convex.checked,
                   .pictureCount = count.value(),
                   .perpendicular = perpendicular.checked,
                   .picture = &framePicture.bitmap(),
                   .swatch = swatch.brushColor},
                  {working, gauge, picked, ringOffset});
  }

  // Model point (x, y) relative to the seal centre.
  bool inkAt(int x, int y) const { return working.pixel(x + centre, y + centre) == swatchColour; }

  // A polygonal outline from vertices, as the editor leaves it.
  void makePolygon(std::uint8_t kind, std::initializer_list<std::pair<Point, bool>> vertices) {
    outline.shapeKind = kind;
    outline.vertCount = 0;
    for (const auto& [vertex, penUp] : vertices) {
      ASSERT_EQ(outline.addVertex(vertex.x, vertex.y), BuildResult::Ok);
      outline.vertPenUp[outline.vertCount] = penUp ? 1 : 0;
    }
    ASSERT_EQ(kind == 2 ? outline.buildPolyline() : outline.buildClosedPolygon(), BuildResult::Ok);
  }
};

// The pixels round the centre form exactly the rims given by their nominal radii (inner,
// outer): ink well inside each rim, white well outside all of them. Band points are
// truncated toward the centre, which can pull a rim's edges in by up to 1.6 pixels (1.41 on
// the diagonals and the rounding of the sine table); a pixel right on an edge may go either
// way.
void expectRims(const FrameBandFixture& f, std::initializer_list<std::pair<double, double>> rims) {
  constexpr double pulledIn = 1.6;
  constexpr double onEdge = 0.5;
  int wrong = 0;
  for (int y = -384; y < 384; ++y) {
    for (int x = -384; x < 384; ++x) {
      const double r = std::hypot(x, y);
      bool mustInk = false;
      bool mayInk = false;
      for (const auto& [inner, outer] : rims) {
        mustInk = mustInk || (r >= inner + onEdge && r <= outer - pulledIn);
        mayInk = mayInk || (r >= inner - pulledIn && r <= outer + onEdge);
      }
      if (f.inkAt(x, y) ? !mayInk : mustInk) {
        if (++wrong <= 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") at radius " << r;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The default band: layers 1..6 and 15..18 are dark, two solid rims between radii 350 and
// 344 and between 336 and 332, white between and around; the rings start at -18.
TEST(FrameBand, DefaultBandIsTwoRimsInside) {
  FrameBandFixture f;
  f.draw();
  expectRims(f, {{344, 350}, {332, 336}});
  EXPECT_EQ(f.ringOffset, -18);
  EXPECT_EQ(f.picked, swatchColour);
  EXPECT_EQ(f.working.pen.color, swatchColour);
  EXPECT_EQ(f.working.brush.color, swatchColour);
}

// Convex: the band lies outside and the picture's top edge still faces outward, so the
// 4-pixel bottom stripe makes a 3-pixel rim on the outline and the 7-pixel top stripe a rim
// between radii 361 and 368; the rings start on the outline.
TEST(FrameBand, ConvexBandIsTwoRimsOutside) {
  FrameBandFixture f;
  f.convex.checked = true;
  f.draw();
  expectRims(f, {{350, 353}, {361, 368}});
  EXPECT_EQ(f.ringOffset, 0);
}

// Light pixels draw nothing, up to and including the darkness limit: a sum of 385 is light,
// 384 dark. The ring offset is set all the same.
TEST(FrameBand, DarknessLimitIsASumOf384) {
  for (const bool convex : {false, true}) {
    FrameBandFixture f;
    f.convex.checked = convex;
    for (int y = 0; y < 20; ++y) {
      f.framePicture.setPixel(0, y, Color::fromRgb(129, 128, 128));
    }
    f.draw();
    EXPECT_EQ(f.working.bitmap(), Bitmap(768, 768)) << "convex " << convex;
    EXPECT_EQ(f.ringOffset, convex ? 0 : -18);
  }
  FrameBandFixture f;
  for (int y = 0; y < 20; ++y) {
    f.framePicture.setPixel(0, y, Color::fromRgb(128, 128, 128));
  }
  f.draw();
  expectRims(f, {{332, 350}});
}

// Counts the separate ink runs met along the circle of radius r.
int inkRunsAlongCircle(const FrameBandFixture& f, double r) {
  const int steps = 5760;
  int runs = 0;
  bool previous = false;
  bool first = false;
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * std::acos(-1.0) * i / steps;
    const bool ink = f.inkAt(static_cast<int>(std::floor(r * std::cos(a))),
                             static_cast<int>(std::floor(r * std::sin(a))));
    if (i == 0) {
      first = ink;
    } else if (ink && !previous) {
      ++runs;
    }
    previous = ink;
  }
  return runs + (first && !previous ? 1 : 0);
}

// Each picture is stretched over P = Round(1439 / N) samples: with a picture whose only dark
// column is column 0, a spoke stands at every multiple of P, the last one closing the ring.
TEST(FrameBand, PicturesRepeatEveryPSamples) {
  const struct {
    const char* count;
    int spokes;
  } cases[] = {{"40", 40}, {"20", 20}, {"41", 42}};  // P = 36, 72 and 35 (1439 = 41 * 35 + 4)
  for (const auto& c : cases) {
    FrameBandFixture f;
    f.count.text = c.count;
    f.framePicture = Canvas(36, 20);
    for (int y = 0; y < 20; ++y) {
      f.framePicture.setPixel(0, y, clBlack);
    }
    f.draw();
    EXPECT_EQ(inkRunsAlongCircle(f, 341), c.spokes) << "count " << c.count;
  }
  // P = 36: the spokes close the ring at the bottom point (between samples 1439 and 0) and
  // stand between samples 35 and 36, 9 degrees on; half-way between them is white.
  FrameBandFixture f;
  f.framePicture = Canvas(36, 20);
  for (int y = 0; y < 20; ++y) {
    f.framePicture.setPixel(0, y, clBlack);
  }
  f.draw();
  const auto inkNearSample = [&](double k) {
    const double t = k * std::acos(-1.0) / 720;  // sample k lies at (-r sin t, r cos t)
    const int x = static_cast<int>(-341 * std::sin(t));
    const int y = static_cast<int>(341 * std::cos(t));
    return f.inkAt(x - 1, y) || f.inkAt(x, y) || f.inkAt(x + 1, y);
  };
  EXPECT_TRUE(inkNearSample(-0.5));
  EXPECT_TRUE(inkNearSample(35.5));
  EXPECT_FALSE(inkNearSample(18));
  EXPECT_TRUE(inkNearSample(71.5));
}

// More pictures than half the samples leave no sample to any picture (P = 0): nothing is
// drawn and nothing divides by zero, and the rings still start at the band's inner edge.
TEST(FrameBand, NoSampleForAPictureDrawsNothing) {
  for (const char* count : {"3000", "0"}) {
    FrameBandFixture f;
    f.count.text = count;
    f.draw();
    EXPECT_EQ(f.working.bitmap(), Bitmap(768, 768)) << count;
    EXPECT_EQ(f.ringOffset, -18);
  }
  FrameBandFixture f;
  f.makePolygon(2, {{{0, 0}, false}, {{10, 0}, false}});  // 16 samples, 40 pictures
  ASSERT_EQ(f.outline.outLast, 15);
  f.draw();
  EXPECT_EQ(f.working.bitmap(), Bitmap(768, 768));
}

// The gauge runs to half-way: maximum twice the last sample, position the last sample.
TEST(FrameBand, GaugeRunsToHalfWay) {
  FrameBandFixture f;
  f.draw();
  EXPECT_TRUE(f.gauge.visible);
  EXPECT_EQ(f.gauge.maxValue, 2878);
  EXPECT_EQ(f.gauge.progress, 1439);
}

// A free polyline in two pieces: no quadrilateral joins the end of the first piece to the
// start of the second, and the ring is closed only when the polyline ends where it began.
TEST(FrameBand, FreePolylineJoinsOnlyItsPieces) {
  for (const bool endsAtStart : {false, true}) {
    FrameBandFixture f;
    f.convex.checked = true;
    f.perpendicular.checked = true;
    if (endsAtStart) {
      f.makePolygon(2, {{{-200, -100}, false},
                        {{200, -100}, false},
                        {{200, 100}, true},
                        {{-200, 100}, false},
                        {{-200, -100}, false}});
    } else {
      f.makePolygon(
          2,
          {{{-200, -100}, false}, {{200, -100}, false}, {{200, 100}, true}, {{-200, 100}, false}});
    }
    f.draw();
    SCOPED_TRACE(endsAtStart ? "ends at its start" : "open");
    EXPECT_TRUE(f.inkAt(0, -102));  // the bands of the pieces themselves
    EXPECT_TRUE(f.inkAt(0, 101));
    // A quadrilateral across the jump from (200, -100) to (200, 100), or across the open
    // ends from (-200, 100) back to (-200, -100), would lie on those vertical lines.
    for (int y = -95; y <= 95; y += 5) {
      EXPECT_FALSE(f.inkAt(200, y)) << y;
      if (!endsAtStart) {
        EXPECT_FALSE(f.inkAt(-200, y)) << y;
      }
    }
    // The wedge outside the corner (-200, -100) comes only from the closing quadrilateral.
    EXPECT_EQ(f.inkAt(-201, -101), endsAtStart);
  }
}

// "Перпенд." on a rectangle: each edge's band runs straight along its normal, and the
// quadrilaterals between each corner's two samples fill the wedge between the normals.
TEST(FrameBand, PerpendicularBandsMeetInCornerWedges) {
  FrameBandFixture f;
  f.convex.checked = true;
  f.perpendicular.checked = true;
  f.makePolygon(3, {{{-200, -150}, false},
                    {{200, -150}, false},
                    {{200, 150}, false},
                    {{-200, 150}, false},
                    {{-200, -150}, false}});
  f.draw();
  // The top edge's band is the rectangle above it: dark layers 1..3 and 12..18.
  EXPECT_TRUE(f.inkAt(0, -152));
  EXPECT_FALSE(f.inkAt(0, -158));
  EXPECT_TRUE(f.inkAt(0, -164));
  EXPECT_FALSE(f.inkAt(0, -170));
  // Each corner's wedge, outside both bands: near the corner dark, mid-way light.
  const struct {
    int x, y, dx, dy;
  } corners[] = {{200, -150, 1, -1}, {200, 150, 1, 1}, {-200, 150, -1, 1}, {-200, -150, -1, -1}};
  for (const auto& c : corners) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_TRUE(f.inkAt(c.x + c.dx, c.y + c.dy));
    EXPECT_FALSE(f.inkAt(c.x + 4 * c.dx, c.y + 4 * c.dy));    // L1 distance 8: a light layer
    EXPECT_TRUE(f.inkAt(c.x + 7 * c.dx, c.y + 7 * c.dy));     // 14: the outer stripe
    EXPECT_FALSE(f.inkAt(c.x + 10 * c.dx, c.y + 10 * c.dy));  // 20: beyond the band
  }
  EXPECT_EQ(f.ringOffset, 0);
}

// Without "Перпенд." a polygonal band runs toward the offset line, which meets its
// neighbours' in a mitre: the inner corner point of the band lies on the offset corner.
TEST(FrameBand, PolygonalBandRunsTowardTheOffsetLine) {
  FrameBandFixture f;
  f.makePolygon(3, {{{-200, -150}, false},
                    {{200, -150}, false},
                    {{200, 150}, false},
                    {{-200, 150}, false},
                    {{-200, -150}, false}});
  f.draw();
  EXPECT_EQ(f.outline.lineX[0], -182);  // the offset line at -18, opposite sample 0
  EXPECT_EQ(f.outline.lineY[0], -132);
  EXPECT_TRUE(f.inkAt(0, -148));      // layers 1..6 along the top edge
  EXPECT_FALSE(f.inkAt(0, -140));     // a light layer
  EXPECT_TRUE(f.inkAt(0, -134));      // layers 15..18
  EXPECT_TRUE(f.inkAt(-197, -147));   // the mitre near the corner
  EXPECT_FALSE(f.inkAt(-202, -152));  // nothing outside
  EXPECT_EQ(f.ringOffset, -18);
}

// Without "Перпенд." a free polyline's band also runs toward the offset line, whose ends
// turn with the closing edge that the polyline never draws: the open end at the first vertex
// is cut along the corner of the offset line there. Offset points from
// tests/outline/rounding_cases.py.
TEST(FrameBand, FreePolylineBandRunsTowardTheOffsetLine) {
  FrameBandFixture f;
  f.makePolygon(2, {{{-200, -100}, false}, {{200, -100}, false}, {{200, 150}, false}});
  f.draw();
  EXPECT_EQ(f.outline.lineLast, 976);
  EXPECT_EQ((Point{f.outline.lineX[0], f.outline.lineY[0]}), (Point{-138, -82}));
  EXPECT_EQ((Point{f.outline.lineX[601], f.outline.lineY[601]}), (Point{182, -82}));
  EXPECT_EQ((Point{f.outline.lineX[976], f.outline.lineY[976]}), (Point{182, 118}));
  EXPECT_TRUE(f.inkAt(0, -98));      // layers 1..6 along the top edge
  EXPECT_FALSE(f.inkAt(0, -90));     // a light layer
  EXPECT_TRUE(f.inkAt(0, -84));      // layers 15..18
  EXPECT_TRUE(f.inkAt(197, -97));    // the mitre at the joined corner
  EXPECT_TRUE(f.inkAt(198, 0));      // the right edge's band
  EXPECT_FALSE(f.inkAt(202, -102));  // nothing outside
  EXPECT_FALSE(f.inkAt(0, 25));      // nothing along the closing edge
  EXPECT_FALSE(f.inkAt(-202, -98));
  EXPECT_EQ(f.ringOffset, -18);
}

// FNV-1a over the canvas's pixels, row by row.
std::uint64_t pixelHash(const Bitmap& bitmap) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (const std::uint32_t pixel : bitmap.row(y)) {
      hash = (hash ^ pixel) * 0x100000001b3u;
    }
  }
  return hash;
}

// Bands on semi-axes so large that their points, in the wrapping arithmetic of the band,
// land pseudo-randomly up to millions of pixels away, so that most quadrilaterals are slivers
// across the whole canvas: the pixels are those of drawing the quadrilaterals one by one
// (hashes taken when the band did so), for the thickest band on the start picture and on a
// picture of varied columns, inside and outside the outline.
TEST(FrameBand, WrappedBandsKeepTheirPixels) {
  const struct {
    std::int32_t semiA, semiB;
    bool convex;
    bool variedPicture;
    std::uint64_t hash;
  } cases[] = {
      {350, 503316480, false, false, 0xc2fa96db85fb9325u},
      {350, 503316480, true, true, 0x58b87f2c9fcc2325u},
      {40000000, 350, false, false, 0xa5b8ac2f2930cd25u},
      {3, -2147483618, true, false, 0xdfec379585f42325u},
      {350, -503316480, false, true, 0xee4384a317852b25u},
      {350, 30000000, false, true, 0x85eb97e3b660f94au},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.semiA << " x " << c.semiB << (c.convex ? " convex" : "")
                                    << (c.variedPicture ? " varied" : ""));
    FrameBandFixture f;
    f.outline.semiA = c.semiA;
    f.outline.semiB = c.semiB;
    f.thickness.position = 50;  // 91 pixels
    f.convex.checked = c.convex;
    if (c.variedPicture) {
      f.framePicture.resize(7, 20);
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 7; ++x) {
          f.framePicture.setPixel(x, y, (x * 7 + y * 3) % 5 < 2 ? clBlack : clWhite);
        }
      }
    }
    f.draw();
    EXPECT_EQ(pixelHash(f.working.bitmap()), c.hash) << std::hex << pixelHash(f.working.bitmap());
  }
}

}  // namespace
}  // namespace velmo
