// Protects the mock-up editor: the tools and their hints, the read-out labels, the rubber
// band, the outlines that each release places, and the polyline's limits.
#include "outline/editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "controls/controls.h"
#include "paint/canvas.h"
#include "platform/cp1251.h"
#include "tests/paint/pixel_picture.h"

namespace velmo {
namespace {

std::string ru(std::u8string_view text) {
  return utf8ToCp1251(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

// The editor on its own mock-up and controls, after the program's start: the circle of
// radius 70 built, shapeKind 5, no tool.
class OutlineEditorTest : public ::testing::Test {
 protected:
  OutlineEditorTest() {
    model->initcs();
    model->circling(70, 70);
    model->shapeKind = 5;
    sideCount.minValue = 3;
    sideCount.maxValue = 99;
    sideCount.text = "3";
    sideCount.onChange = [this] { editor.sideCountChange(); };
    corners.visible = false;
    cornersCaption.visible = false;
  }

  void move(int x, int y) { editor.mouseMove(x, y, ','); }
  void up(MouseButton button, int x, int y) { editor.mouseUp(button, x, y); }
  // A left click as the mouse makes it: the pointer arrives, then the button is released.
  void click(int x, int y) {
    move(x, y);
    up(MouseButton::Left, x, y);
  }

  std::vector<Point> vertices() const {
    std::vector<Point> points;
    for (int j = 1; j <= model->vertCount; ++j) {
      points.push_back({model->vertX[j], model->vertY[j]});
    }
    return points;
  }

  void expectSample(int k, Point at) {
    EXPECT_EQ(Point(model->outX[k], model->outY[k]), at) << "sample " << k;
  }

  void expectHints(std::u8string_view first, std::u8string_view second) {
    EXPECT_EQ(hintFirst.caption, ru(first));
    EXPECT_EQ(hintSecond.caption, ru(second));
  }

  Canvas mockup{154, 154};
  std::unique_ptr<OutlineModel> model = std::make_unique<OutlineModel>(mockup);
  std::uint8_t editTool = 0;
  Label heading{"Label16"}, pointerX{"Label14"}, pointerY{"Label15"}, radius{"Label20"},
      hintFirst{"Label17"}, hintSecond{"Label19"}, sideCountCaption{"Label18"},
      cornersCaption{"Label45"};
  SpinEdit sideCount{"SpinEdit9"};
  CheckBox corners{"CheckBox22"};
  OutlineEditor editor{
      *model,
      mockup,
      editTool,
      {heading.caption, pointerX.caption, pointerY.caption, radius.caption, hintFirst.caption,
       hintSecond.caption, [this] { return sideCount.value(); }, sideCount.visible,
       sideCountCaption.visible, corners.visible, cornersCaption.visible}};
};

// Every tool button wipes the mock-up and sets its code, hints, rubber band and side count.
TEST_F(OutlineEditorTest, ChoosingAToolSetsItsHintsAndControls) {
  struct Case {
    ShapeTool tool;
    const char8_t* first;
    const char8_t* second;
    bool rubberActive, sideCountShown, radiusKept;
  };
  const Case cases[] = {
      {ShapeTool::Polyline, u8"Левый клик  - поставить линию", u8"Прав. клик - утвердить ломанную",
       false, false, false},
      {ShapeTool::Polygon, u8"Лев. клик - поставить многоуг.", u8"", true, true, true},
      {ShapeTool::Ellipse, u8"Левый клик - поставить эллипс", u8"", true, false, false},
      {ShapeTool::Circle, u8"Левый клик - установить радиус", u8"", true, false, true},
      {ShapeTool::Rectangle, u8"Левый клик - поставить прямоуг.", u8"", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    mockup.setPixel(10, 10, clBlack);
    editor.rubberShown = true;
    editor.rubberActive = !c.rubberActive;
    radius.caption = "R";
    hintSecond.caption = "old";
    sideCount.visible = sideCountCaption.visible = !c.sideCountShown;
    model->vertCount = 5;
    editor.chooseTool(c.tool);
    EXPECT_EQ(editTool, static_cast<std::uint8_t>(c.tool));
    expectHints(c.first, c.second);
    EXPECT_EQ(editor.rubberActive, c.rubberActive);
    EXPECT_FALSE(editor.rubberShown);
    EXPECT_EQ(sideCount.visible, c.sideCountShown);
    EXPECT_EQ(sideCountCaption.visible, c.sideCountShown);
    EXPECT_EQ(radius.caption, c.radiusKept ? "R" : "");
    EXPECT_EQ(mockup.pixel(10, 10), clWhite);
    EXPECT_EQ(model->vertCount, c.tool == ShapeTool::Polyline ? 0 : 5);
  }
}

// clearing leaves a white mock-up with the red centre mark, a black pen and the pen mode.
TEST_F(OutlineEditorTest, ClearingDrawsTheCentreMark) {
  mockup.bitmap().fill(clBlue);
  editor.clearing();
  EXPECT_TRUE(test::matchesPicture(mockup.bitmap(), {74, 74},
                                   {".......",  //
                                    "...#...",  //
                                    "...#...",  //
                                    ".#####.",  //
                                    "...#...",  //
                                    "...#...",  //
                                    "......."},
                                   clRed));
  int marked = 0;
  for (const std::uint32_t pixel : mockup.bitmap().pixels()) {
    marked += pixel != clWhite.value;
  }
  EXPECT_EQ(marked, 9);
  EXPECT_EQ(mockup.pen.color, clBlack);
  EXPECT_EQ(mockup.pen.mode, PenMode::Copy);
  // In the rubber band's not-xor mode the crossing pixel is drawn twice and comes out white.
  mockup.pen.mode = PenMode::NotXor;
  editor.clearing();
  EXPECT_EQ(mockup.pen.mode, PenMode::NotXor);
  EXPECT_EQ(mockup.pixel(77, 77), clWhite);
  EXPECT_EQ(mockup.pixel(77, 76), clRed);
}

// The read-outs: the heading on the first move, X to the right and Y upward in millimetres,
// the radius only for the circle and polygon tools.
TEST_F(OutlineEditorTest, PointerLabelsShowMillimetresFromTheCentre) {
  EXPECT_EQ(heading.caption, "");
  struct Case {
    int x, y;
    const char8_t* xLabel;
    const char8_t* yLabel;
  };
  const Case cases[] = {
      {147, 77, u8"X=19,08 мм", u8"Y=0,00 мм"},   {77, 7, u8"X=0,00 мм", u8"Y=19,08 мм"},
      {7, 147, u8"X=-19,08 мм", u8"Y=-19,08 мм"}, {20, 100, u8"X=-15,53 мм", u8"Y=-6,27 мм"},
      {78, 76, u8"X=0,27 мм", u8"Y=0,27 мм"},
  };
  for (const Case& c : cases) {
    move(c.x, c.y);
    EXPECT_EQ(pointerX.caption, ru(c.xLabel)) << c.x << ", " << c.y;
    EXPECT_EQ(pointerY.caption, ru(c.yLabel)) << c.x << ", " << c.y;
    EXPECT_EQ(editor.curPoint, Point(c.x, c.y));
  }
  EXPECT_EQ(heading.caption, ru(u8"Тек. координаты от центра:"));
  EXPECT_EQ(radius.caption, "");  // no tool: no radius

  editor.chooseTool(ShapeTool::Circle);
  for (const auto& [x, y, mockRadius, text] :
       {std::tuple{147, 77, 70, u8"Радиус=19,08 мм"}, std::tuple{0, 0, 76, u8"Радиус=20,71 мм"},
        std::tuple{78, 78, 1, u8"Радиус=0,27 мм"}}) {
    move(x, y);
    EXPECT_EQ(editor.mockRadius, mockRadius);
    EXPECT_EQ(radius.caption, ru(text));
  }
  editor.mouseMove(147, 77, '.');
  EXPECT_EQ(pointerX.caption, ru(u8"X=19.08 мм"));
  editor.chooseTool(ShapeTool::Rectangle);
  move(147, 77);
  EXPECT_EQ(radius.caption, "");
}

// Each move erases the previous figure exactly and draws the new one in not-xor, outline only.
TEST_F(OutlineEditorTest, RubberBandIsDrawnAndErasedInNotXor) {
  for (const ShapeTool tool : {ShapeTool::Circle, ShapeTool::Rectangle, ShapeTool::Ellipse}) {
    SCOPED_TRACE(static_cast<int>(tool));
    editor.chooseTool(tool);
    Canvas expected(154, 154);
    expected.bitmap() = mockup.bitmap();
    move(100, 90);
    EXPECT_NE(mockup.bitmap(), expected.bitmap());
    move(37, 57);
    expected.pen.mode = PenMode::NotXor;
    expected.brush.clear = true;
    if (tool == ShapeTool::Circle) {
      expected.ellipse(32, 32, 122, 122);  // radius Round(44.72) = 45
    } else if (tool == ShapeTool::Rectangle) {
      expected.rectangle(37, 57, 117, 97);
    } else {
      expected.ellipse(37, 57, 117, 97);
    }
    EXPECT_EQ(mockup.bitmap(), expected.bitmap());
    EXPECT_EQ(mockup.pen.mode, PenMode::NotXor);
    EXPECT_FALSE(mockup.brush.clear);
    EXPECT_TRUE(editor.rubberShown);
  }
}

// The circle tool: the release sets the radius, clamped to the mock-up.
TEST_F(OutlineEditorTest, CircleReleases) {
  for (const auto& [x, y, semi] : {std::tuple{147, 77, 350}, std::tuple{0, 0, 380}}) {
    editor.chooseTool(ShapeTool::Circle);
    model->circling(10, 20);
    click(x, y);
    EXPECT_EQ(model->semiA, semi);
    EXPECT_EQ(model->semiB, semi);
    EXPECT_TRUE(model->isRound);
    EXPECT_EQ(model->outLast, 1439);
    EXPECT_EQ(model->shapeKind, 5);
    EXPECT_FALSE(editor.rubberActive);
    EXPECT_EQ(editor.anchorPoint, Point(x, y));
    EXPECT_FALSE(corners.visible);
    EXPECT_FALSE(cornersCaption.visible);
  }
}

// The ellipse tool: the release point is a corner of the ellipse's box.
TEST_F(OutlineEditorTest, EllipseRelease) {
  editor.chooseTool(ShapeTool::Ellipse);
  click(37, 97);
  EXPECT_EQ(model->semiA, 200);
  EXPECT_EQ(model->semiB, 100);
  EXPECT_TRUE(model->isRound);
  EXPECT_EQ(model->shapeKind, 4);
}

// The rectangle tool: five vertices from the last move, semi-axes from the release, samples
// along four edges (500 and 300 long: 751 and 451 samples), "В углах" shown.
TEST_F(OutlineEditorTest, RectangleReleases) {
  editor.chooseTool(ShapeTool::Rectangle);
  click(27, 47);
  EXPECT_EQ(vertices(),
            (std::vector<Point>{{-250, -150}, {250, -150}, {250, 150}, {-250, 150}, {-250, -150}}));
  EXPECT_EQ(model->semiA, 250);
  EXPECT_EQ(model->semiB, 150);
  EXPECT_FALSE(model->isRound);
  EXPECT_EQ(model->outLast, 751 + 451 + 751 + 451 - 1);
  expectSample(0, {-250, -150});
  expectSample(750, {250, -150});
  expectSample(751 + 451 + 751 + 450, {-250, -150});
  EXPECT_EQ(model->shapeKind, 3);
  EXPECT_TRUE(corners.visible);
  EXPECT_TRUE(cornersCaption.visible);

  editor.chooseTool(ShapeTool::Rectangle);
  click(127, 107);
  EXPECT_EQ(vertices(),
            (std::vector<Point>{{250, 150}, {-250, 150}, {-250, -150}, {250, -150}, {250, 150}}));
  EXPECT_EQ(model->semiA, 250);
  EXPECT_EQ(model->semiB, 150);
}

// A triangle's base is level at every radius, although the two lower corners round apart at
// odd radii; the last vertex repeats the top.
TEST_F(OutlineEditorTest, TriangleBaseIsLevel) {
  editor.chooseTool(ShapeTool::Polygon);
  for (int r = 1; r <= OutlineEditor::kMaxRadius; ++r) {
    move(77, 77 - r);
    ASSERT_EQ(model->vertCount, 4) << "radius " << r;
    EXPECT_EQ(model->vertY[2], model->vertY[3]) << "radius " << r;
    EXPECT_EQ(model->vertX[2], -model->vertX[3]) << "radius " << r;
    EXPECT_EQ(Point(model->vertX[4], model->vertY[4]), Point(0, -5 * r)) << "radius " << r;
  }
  move(77, 27);
  EXPECT_EQ(vertices(), (std::vector<Point>{{0, -250}, {215, 125}, {-215, 125}, {0, -250}}));
  up(MouseButton::Left, 77, 27);
  EXPECT_EQ(model->semiA, 125);  // 5 x 50 div 2
  EXPECT_EQ(model->semiB, 125);
  // Edges of 432.26, 430 and 432.26: 648, 645 and 648 steps.
  EXPECT_EQ(model->outLast, 649 + 646 + 649 - 1);
  EXPECT_EQ(model->shapeKind, 1);
}

// Where a vertex of the exact polygon lies half-way between two mock-up pixels, the angle,
// cosine and sine in extended precision and Round (ties to even) decide its pixel; the
// expected vertices are from tests/outline/polygon_vertices.py, which works those steps out
// apart from the program. An odd radius also gives an odd 5 r, whose half is truncated.
TEST_F(OutlineEditorTest, PolygonVerticesAtRoundingTies) {
  const struct {
    int radius, sides;
    std::vector<Point> vertices;
    int semiAxis;
  } cases[] = {
      {5, 3, {{0, -25}, {20, 10}, {-20, 10}, {0, -25}}, 12},
      {13, 3, {{0, -65}, {55, 30}, {-55, 30}, {0, -65}}, 32},
      {5, 6, {{0, -25}, {20, -15}, {20, 10}, {0, 25}, {-20, 10}, {-20, -15}, {0, -25}}, 12},
      {21, 6, {{0, -105}, {90, -55}, {90, 50}, {0, 105}, {-90, 50}, {-90, -55}, {0, -105}}, 52},
      {5,
       12,
       {{0, -25},
        {10, -20},
        {20, -15},
        {25, 0},
        {20, 10},
        {10, 20},
        {0, 25},
        {-10, 20},
        {-20, 10},
        {-25, 0},
        {-20, -15},
        {-15, -20},
        {0, -25}},
       12},
      {7, 4, {{0, -35}, {35, 0}, {0, 35}, {-35, 0}, {0, -35}}, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sides << " sides of radius " << c.radius);
    editor.chooseTool(ShapeTool::Polygon);
    sideCount.setValue(c.sides);
    click(77 + c.radius, 77);
    EXPECT_EQ(vertices(), c.vertices);
    EXPECT_EQ(model->semiA, c.semiAxis);  // 5 r div 2
    EXPECT_EQ(model->semiB, c.semiAxis);
  }
}

// A square is a diamond with its first vertex at the top, running clockwise.
TEST_F(OutlineEditorTest, SquareIsADiamond) {
  editor.chooseTool(ShapeTool::Polygon);
  sideCount.setValue(4);
  click(77, 27);
  EXPECT_EQ(vertices(), (std::vector<Point>{{0, -250}, {250, 0}, {0, 250}, {-250, 0}, {0, -250}}));
  EXPECT_EQ(model->outLast, 4 * 531 - 1);  // edges of 353.55: 530 steps
  expectSample(531, {250, 0});
}

// A tiny polygon skips the points that repeat: 99 sides of radius 1 round to the eight
// neighbours of the centre, after the top taken twice.
TEST_F(OutlineEditorTest, TinyPolygonSkipsRepeatedPoints) {
  editor.chooseTool(ShapeTool::Polygon);
  sideCount.setValue(99);
  move(78, 77);
  EXPECT_EQ(
      vertices(),
      (std::vector<Point>{
          {0, -5}, {0, -5}, {5, -5}, {5, 0}, {5, 5}, {0, 5}, {-5, 5}, {-5, 0}, {-5, -5}, {0, -5}}));
}

// The polyline A, B, C, right, D, E, right: a gap from C to D, samples along A-B, B-C and D-E
// only, none along the gap or the closing edge E-A, and the drawn lines stay on the mock-up.
TEST_F(OutlineEditorTest, PolylineWithAPenUpGap) {
  const Point a{37, 77}, b{77, 37}, c{117, 77}, d{77, 117}, e{57, 97};
  editor.chooseTool(ShapeTool::Polyline);
  click(a.x, a.y);
  move(60, 60);
  click(b.x, b.y);
  click(c.x, c.y);
  // Until the right click the samples are still the circle's.
  EXPECT_EQ(model->outLast, 1439);
  EXPECT_EQ(model->vertCount, 3);
  EXPECT_EQ(model->shapeKind, 2);
  EXPECT_FALSE(model->isRound);
  move(117, 117);
  EXPECT_EQ(mockup.pixel(117, 97), clBlack);  // the rubber line from C
  up(MouseButton::Right, 117, 117);
  EXPECT_EQ(mockup.pixel(117, 97), clWhite);  // erased
  EXPECT_FALSE(editor.rubberActive);
  EXPECT_EQ(model->outLast, 425 + 425 - 1);
  move(90, 90);
  click(d.x, d.y);
  click(e.x, e.y);
  up(MouseButton::Right, e.x, e.y);

  EXPECT_EQ(vertices(),
            (std::vector<Point>{{-200, 0}, {0, -200}, {200, 0}, {0, 200}, {-100, 100}}));
  std::vector<int> penUp;
  for (int j = 1; j <= 5; ++j) {
    penUp.push_back(model->vertPenUp[j]);
  }
  EXPECT_EQ(penUp, (std::vector<int>{0, 0, 0, 1, 0}));
  // A-B and B-C are 282.84 long (424 steps), D-E 141.42 (212 steps).
  EXPECT_EQ(model->outLast, 425 + 425 + 213 - 1);
  expectSample(0, {-200, 0});
  expectSample(424, {0, -200});
  expectSample(425, {0, -200});
  expectSample(849, {200, 0});
  expectSample(850, {0, 200});
  expectSample(1062, {-100, 100});
  EXPECT_EQ(model->edgeSteps[3], 0);  // the gap: a foot, no steps
  EXPECT_EQ(Point(model->edgeFootX[3], model->edgeFootY[3]), Point(100, 100));
  EXPECT_EQ(model->edgeSteps[5], 0);  // the closing edge: a foot, no steps
  EXPECT_EQ(Point(model->edgeFootX[5], model->edgeFootY[5]), Point(-100, 100));
  EXPECT_EQ(model->shapeKind, 2);
  EXPECT_TRUE(corners.visible);
  // Drawn edges stay, the gap is not drawn.
  EXPECT_EQ(mockup.pixel(57, 57), clBlack);
  EXPECT_EQ(mockup.pixel(97, 57), clBlack);
  EXPECT_EQ(mockup.pixel(67, 107), clBlack);
  EXPECT_EQ(mockup.pixel(97, 97), clWhite);
  expectHints(u8"Левый клик  - поставить линию", u8"Прав. клик - утвердить ломанную");
}

// A right click before any left click empties the samples and builds nothing.
TEST_F(OutlineEditorTest, RightClickBeforeAnyVertex) {
  editor.chooseTool(ShapeTool::Polyline);
  move(100, 100);
  up(MouseButton::Right, 100, 100);
  EXPECT_EQ(model->outLast, -1);
  EXPECT_EQ(model->vertCount, 0);
  EXPECT_EQ(model->shapeKind, 2);
  EXPECT_FALSE(editor.rubberActive);
}

// Before any tool, releases of every button copy 0 into shapeKind and leave the outline alone;
// moves only update the labels.
TEST_F(OutlineEditorTest, ReleaseBeforeAnyTool) {
  const Bitmap before = mockup.bitmap();
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    model->shapeKind = 5;
    move(100, 90);
    up(button, 100, 90);
    EXPECT_EQ(model->shapeKind, 0);
    EXPECT_TRUE(model->isRound);
    EXPECT_EQ(model->semiA, 350);
    EXPECT_EQ(model->outLast, 1439);
    EXPECT_FALSE(editor.rubberActive);
    EXPECT_FALSE(corners.visible);
  }
  EXPECT_EQ(editor.anchorPoint, Point(100, 90));
  EXPECT_EQ(mockup.bitmap(), before);
}

// Right and middle releases on the other tools, and the middle button on the polyline, only
// set shapeKind.
TEST_F(OutlineEditorTest, OtherButtonsOnlySetTheKind) {
  editor.chooseTool(ShapeTool::Circle);
  move(100, 77);
  up(MouseButton::Right, 100, 77);
  up(MouseButton::Middle, 100, 77);
  EXPECT_EQ(model->semiA, 350);
  EXPECT_TRUE(editor.rubberActive);
  EXPECT_EQ(model->shapeKind, 5);

  editor.chooseTool(ShapeTool::Polyline);
  click(37, 77);
  click(77, 37);
  up(MouseButton::Middle, 100, 100);
  EXPECT_EQ(model->vertCount, 2);
  EXPECT_EQ(model->outLast, 1439);
  EXPECT_TRUE(editor.rubberActive);
  EXPECT_EQ(editor.anchorPoint, Point(77, 37));
}

// A new side count wipes the mock-up and keeps the placed polygon; a polygon that still
// follows the pointer takes the new count at the next move.
TEST_F(OutlineEditorTest, SideCountChangeKeepsThePolygon) {
  editor.chooseTool(ShapeTool::Polygon);
  click(77, 27);
  const std::vector<Point> triangle = vertices();
  const int samples = model->outLast;
  sideCount.stepUp();
  EXPECT_FALSE(editor.rubberShown);
  for (int y = 0; y < 154; ++y) {
    for (int x = 0; x < 154; ++x) {
      if (x != 77 && y != 77) {
        ASSERT_EQ(mockup.pixel(x, y), clWhite) << x << ", " << y;
      }
    }
  }
  move(77, 37);
  EXPECT_EQ(vertices(), triangle);
  EXPECT_EQ(model->outLast, samples);

  editor.chooseTool(ShapeTool::Polygon);
  move(77, 27);
  sideCount.setValue(5);
  move(77, 27);
  EXPECT_EQ(model->vertCount, 6);
  EXPECT_EQ(model->outLast, samples);
}

// Degenerate figures are accepted and their zero-length edges add no samples: a rectangle
// corner on the centre row, a polygon of radius 0, two equal polyline vertices.
TEST_F(OutlineEditorTest, DegenerateFiguresAddNoSamples) {
  editor.chooseTool(ShapeTool::Rectangle);
  click(27, 77);
  EXPECT_EQ(vertices(), (std::vector<Point>{{-250, 0}, {250, 0}, {250, 0}, {-250, 0}, {-250, 0}}));
  EXPECT_EQ(model->semiB, 0);
  EXPECT_EQ(model->outLast, 751 + 751 - 1);
  EXPECT_EQ(model->edgeSteps[2], 0);
  expectHints(u8"Левый клик - поставить прямоуг.", u8"");

  editor.chooseTool(ShapeTool::Polygon);
  click(77, 77);
  EXPECT_EQ(vertices(), (std::vector<Point>{{0, 0}, {0, 0}}));
  EXPECT_EQ(model->semiA, 0);
  EXPECT_EQ(model->outLast, -1);
  EXPECT_FALSE(model->isRound);
  EXPECT_EQ(model->shapeKind, 1);
  expectHints(u8"Лев. клик - поставить многоуг.", u8"");

  editor.chooseTool(ShapeTool::Polyline);
  click(37, 77);
  click(37, 77);
  click(77, 37);
  up(MouseButton::Right, 77, 37);
  EXPECT_EQ(model->vertCount, 3);
  EXPECT_EQ(model->edgeSteps[1], 0);
  EXPECT_EQ(model->outLast, 425 - 1);
  expectSample(0, {-200, 0});
}

// The 998th vertex is refused with a message: nothing is written, the rubber line still
// starts at the last vertex, and the polyline can be completed as it stands.
TEST_F(OutlineEditorTest, PolylineRefusesTheVertexBeyondTheTable) {
  editor.chooseTool(ShapeTool::Polyline);
  for (int j = 1; j <= OutlineModel::kMaxVertices; ++j) {
    click(j % 2 == 0 ? 78 : 76, 77);
  }
  ASSERT_EQ(model->vertCount, 997);
  move(120, 30);
  up(MouseButton::Left, 120, 30);
  EXPECT_EQ(model->vertCount, 997);
  EXPECT_EQ(Point(model->vertX[997], model->vertY[997]), Point(-5, 0));
  EXPECT_EQ(model->vertX[998], 0);
  EXPECT_EQ(editor.anchorPoint, Point(76, 77));
  EXPECT_TRUE(editor.rubberActive);
  expectHints(u8"Слишком много вершин", u8"Ломанная не изменена");
  up(MouseButton::Right, 120, 30);
  EXPECT_EQ(model->outLast, 996 * 16 - 1);  // edges of 10: 15 steps
  expectHints(u8"Слишком много вершин", u8"Ломанная не изменена");
}

// A drawn edge that would take the polyline past 30000 samples is refused; a short edge or a
// new piece still fits, and the completed polyline holds every sample.
TEST_F(OutlineEditorTest, PolylineRefusesAnEdgeBeyondTheSampleTable) {
  editor.chooseTool(ShapeTool::Polyline);
  // Corner to corner: 765 x sqrt(2) = 1081.87 long, 1623 steps, 1624 samples.
  for (int j = 1; j <= 19; ++j) {
    click(j % 2 == 0 ? 153 : 0, j % 2 == 0 ? 153 : 0);
  }
  ASSERT_EQ(model->vertCount, 19);
  click(153, 153);  // 18 x 1624 + 1624 > 30000
  EXPECT_EQ(model->vertCount, 19);
  EXPECT_EQ(editor.anchorPoint, Point(0, 0));
  expectHints(u8"Слишком длинная ломанная", u8"Ломанная не изменена");
  click(2, 0);  // 10 long: 16 samples still fit
  EXPECT_EQ(model->vertCount, 20);
  up(MouseButton::Right, 2, 0);
  EXPECT_EQ(model->outLast, 18 * 1624 + 16 - 1);
  click(153, 153);  // a new piece adds no samples
  EXPECT_EQ(model->vertCount, 21);
  EXPECT_EQ(model->vertPenUp[21], 1);
  click(0, 153);
  EXPECT_EQ(model->vertCount, 21);
  up(MouseButton::Right, 0, 153);
  EXPECT_EQ(model->outLast, 18 * 1624 + 16 - 1);
}

// A rectangle released far outside the mock-up has more samples than the model holds: it is
// kept cut at the table's end, and the hint labels say so.
TEST_F(OutlineEditorTest, OversizedFigureIsReported) {
  editor.chooseTool(ShapeTool::Rectangle);
  click(-500, -500);
  EXPECT_EQ(model->semiA, 2885);
  EXPECT_EQ(model->outLast, OutlineModel::kSampleCapacity - 1);
  expectHints(u8"Контур слишком длинный", u8"Часть точек отброшена");
}

}  // namespace
}  // namespace velmo
