// Protects the form against designs at the edges of what a design file can hold: outlines
// with no vertex, one vertex or a repeated one, semi-axes far beyond the canvas, and a sheet
// marker at the ends of the number range. Each is restored and drawn as any other design.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "tests/app/design_files_fixture.h"

namespace velmo {
namespace {

constexpr int kCentre = 384;

class DesignExtremesTest : public ::testing::Test {
 protected:
  std::string designFile(const DesignRecord& design) {
    const std::string path = folder.file("design.v61");
    writeBytes(path, encoded(design));
    return path;
  }

  static DesignRecord polyline(const std::vector<Point>& vertices) {
    DesignRecord design = defaultDesign();
    design.shapeKind = 2;
    design.vertices = vertices;
    design.vertCount = static_cast<std::int32_t>(vertices.size());
    return design;
  }

  // Whether any pixel of the working canvas outside the box (canvas pixels, right and bottom
  // excluded) is other than white.
  bool inkOutside(Rect box) const {
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 768; ++x) {
        const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        if (!inside && form->Image5.canvas.pixel(x, y) != clWhite) {
          return true;
        }
      }
    }
    return false;
  }

  TemporaryFolder folder;
  StandInFontEngine fonts;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>(fonts, dialogs);
};

// A free polyline of no vertex or one has corners, not a round outline: "В углах" shows
// after the restore, and the seal has no round band.
TEST_F(DesignExtremesTest, PolylineOfOneVertexOrNoneIsNotRound) {
  const std::vector<std::vector<Point>> cases = {{}, {{100, 50}}};
  for (const std::vector<Point>& vertices : cases) {
    SCOPED_TRACE(testing::Message() << vertices.size() << " vertices");
    form = std::make_unique<TForm1>(fonts, dialogs);
    ASSERT_TRUE(form->loadparams(designFile(polyline(vertices))));
    EXPECT_FALSE(form->outline.isRound);
    EXPECT_EQ(form->outline.outLast, -1);
    EXPECT_TRUE(form->CheckBox22.visible);
    EXPECT_TRUE(form->Label45.visible);
    form->Button3Click();
    form->Button6Click();
    // The start circle's band would ink its rim between radii 344 and 350.
    EXPECT_EQ(form->Image5.canvas.pixel(kCentre, kCentre + 347), clWhite);
    EXPECT_EQ(form->Image5.canvas.pixel(kCentre - 347, kCentre), clWhite);
  }
}

// A polyline closed by clicking its first vertex again ends in an edge of length 0; the
// band and the border still follow the triangle and stay within its box.
TEST_F(DesignExtremesTest, PolylineClosedOnItsFirstVertexStaysOnItsOutline) {
  form->Button3Click();
  ASSERT_TRUE(
      form->loadparams(designFile(polyline({{-300, 100}, {0, -300}, {300, 100}, {-300, 100}}))));
  EXPECT_TRUE(inkOutside({0, 0, 768, kCentre + 82}));  // the bottom band, within 18 of the edge
  EXPECT_FALSE(inkOutside({kCentre - 300, kCentre - 300, kCentre + 301, kCentre + 101}));
}

// Semi-axes far beyond the canvas cost no more than the canvas: the whole render pass moves
// its gauge a bounded number of times (the centre picture alone would otherwise step it once
// for each of some 10^10 pixels) and ends. The ellipse of the render fuzzer's find walks its
// rings' glyphs round an arc far off the canvas without overflow.
TEST_F(DesignExtremesTest, HugeSemiAxesRenderInBoundedWork) {
  const struct {
    std::int32_t semiA, semiB;
  } cases[] = {{100000, 100000}, {2000000000, 2000000000}, {3, -2147483618}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.semiA << " x " << c.semiB);
    form = std::make_unique<TForm1>(fonts, dialogs);
    form->Button3Click();
    int steps = 0;
    form->Gauge2.onProgress = [&steps](const Gauge&) {
      if (++steps > 2'000'000) {
        throw std::runtime_error("the gauge moved more than two million times");
      }
    };
    DesignRecord design = defaultDesign();
    design.semiA = c.semiA;
    design.semiB = c.semiB;
    EXPECT_NO_THROW(form->loadparams(designFile(design)));
    EXPECT_EQ(form->outline.outLast, 1439);
    EXPECT_FALSE(form->Gauge2.visible);
  }
}

// A polygonal outline whose vertices lie beyond 16383 of the centre would wrap round in the
// outline's arithmetic: the design is refused, naming the file, and nothing of it applies.
// Round outlines ignore the vertices they carry; the limit itself loads.
TEST_F(DesignExtremesTest, OutlineBeyondTheExactRangeIsRefused) {
  const struct {
    std::uint8_t kind;
    Point vertex;
    bool refused;
  } cases[] = {
      {1, {16384, 0}, true},       {2, {0, -16384}, true}, {3, {-2021916874, 2147463491}, true},
      {2, {16383, -16383}, false}, {5, {16384, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "kind " << int{c.kind} << " vertex " << c.vertex.x << "," << c.vertex.y);
    form = std::make_unique<TForm1>(fonts, dialogs);
    dialogs.messages.clear();
    DesignRecord design = polyline({{-100, -100}, c.vertex, {100, 100}, {-100, -100}});
    design.shapeKind = c.kind;
    design.texts[0] = "new text";
    EXPECT_EQ(form->loadparams(designFile(design)), !c.refused);
    if (c.refused) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0],
                cp1251(u8"Не удалось загрузить параметры из файла «") + folder.file("design.v61") +
                    cp1251(u8"». Вершина контура (") + std::to_string(c.vertex.x) + "; " +
                    std::to_string(c.vertex.y) +
                    cp1251(u8") лежит дальше 16383 точек от центра печати."));
      EXPECT_NE(form->Edit1.text, "new text");
      EXPECT_EQ(form->outline.shapeKind, 5);
    } else {
      EXPECT_TRUE(dialogs.messages.empty());
      EXPECT_EQ(form->Edit1.text, "new text");
    }
  }
}

// The sheet marker keeps any place a file gives it, the ends of the range included, and
// saves it again; a later restore gives it its full 14 x 14 size again.
TEST_F(DesignExtremesTest, MarkerAtTheEndsOfTheRangeIsKept) {
  DesignRecord design = defaultDesign();
  design.shape2Left = INT_MAX;
  design.shape2Top = INT_MIN;
  ASSERT_TRUE(form->loadparams(designFile(design)));
  EXPECT_EQ(form->Shape2.bounds.left, INT_MAX);
  EXPECT_EQ(form->Shape2.bounds.top, INT_MIN);
  EXPECT_EQ(form->Shape2.bounds.width(), 0);
  EXPECT_EQ(form->Shape2.bounds.height(), 14);
  EXPECT_EQ(form->designRecord().shape2Left, INT_MAX);
  EXPECT_EQ(form->designRecord().shape2Top, INT_MIN);

  design.shape2Left = INT_MAX - 20;
  design.shape2Top = 64;
  ASSERT_TRUE(form->loadparams(designFile(design)));
  EXPECT_EQ(form->Shape2.bounds, (Rect{INT_MAX - 20, 64, INT_MAX - 6, 78}));
}

}  // namespace
}  // namespace velmo
