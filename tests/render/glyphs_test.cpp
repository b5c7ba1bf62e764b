// Protects the glyph primitives: font setting, rotated text output, and how rotchar places a
// turned string on the scratch square and combines it with the working canvas.
#include "render/glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/font_catalogue.h"
#include "tests/render/measuring_font_engine.h"

namespace velmo {
namespace {

// The smallest rectangle holding every pixel of `area` that is not white (glyph ink, and a
// cell background that is not white); empty if there is none.
Rect nonWhiteBounds(const Canvas& canvas, Rect area) {
  Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (canvas.pixel(x, y) != clWhite) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1)};
      }
    }
  }
  return box.left == INT_MAX ? Rect{} : box;
}

int countColor(const Canvas& canvas, Color color) {
  int count = 0;
  for (std::uint32_t value : canvas.bitmap().pixels()) {
    count += Color(value) == color;
  }
  return count;
}

// The working and scratch canvases, the template font, the tables and the ink, wired to a
// painter as the form wires its own.
struct Surfaces {
  explicit Surfaces(const FontEngine& fonts)
      : working(768, 768, &fonts), scratch(768, 768, &fonts) {
    tables.initcs();
  }
  Canvas working;
  Canvas scratch;
  Font templateFont;
  TrigTables tables;
  Color ink{0x00FF0000};
  GlyphPainter painter{working, scratch, templateFont, tables, ink};
};

class GlyphPainterTest : public ::testing::Test {
 protected:
  GlyphPainterTest() {
    engine.setGlyph('I', {20, 30, 0});
    // Its top ten rows are blank, so it shows which way up it was drawn.
    engine.setGlyph('T', {20, 30, 10});
    engine.setGlyph('D', {30, 30, 0});
    painter.setsf(30, "Arial", 0);
  }

  // A white working canvas that took one SRCAND copy of the scratch square (x - c, y - c)-
  // (x + c, y + c) holds exactly that square of the scratch image there and white elsewhere.
  void expectSquareCopied(int x, int y, int c) const {
    for (int py = 0; py < working.height(); ++py) {
      for (int px = 0; px < working.width(); ++px) {
        const bool inSquare = px >= x - c && px < x + c && py >= y - c && py < y + c;
        const Color expected = inSquare ? scratch.pixel(px - x + c, py - y + c) : clWhite;
        ASSERT_EQ(working.pixel(px, py), expected) << px << "," << py;
      }
    }
  }

  int lastEscapement() const { return engine.rasterCalls().back().escapementTenths; }

  MeasuringFontEngine engine;
  Surfaces surfaces{engine};
  Canvas& working = surfaces.working;
  Canvas& scratch = surfaces.scratch;
  Font& templateFont = surfaces.templateFont;
  Color& ink = surfaces.ink;
  GlyphPainter& painter = surfaces.painter;
};

// setsf gives the template and the scratch font the same family, size, style and the ink
// colour as it is at the call; the working canvas font is not touched.
TEST_F(GlyphPainterTest, SetsfKeepsBothFontsEqual) {
  const Font workingFont = working.font;
  ink = Color(0x00204060);
  painter.setsf(14, "Times New Roman", fsBold | fsItalic);
  const Font expected{"Times New Roman", 14, fsBold | fsItalic, Color(0x00204060)};
  EXPECT_EQ(templateFont, expected);
  EXPECT_EQ(scratch.font, expected);
  EXPECT_EQ(working.font, workingFont);
}

// The rotated font is the template's family, size and style at the given escapement, in the
// canvas font's colour, turned about the top-left corner of the unturned cell; the canvas
// font is left as it was.
TEST_F(GlyphPainterTest, CanvasTextOutAngleUsesTheTemplateFont) {
  templateFont = {"Courier New", 12, fsBold, clRed};
  Canvas canvas(64, 64, &engine);
  canvas.font = {"Other", 5, 0, clGreen};
  const Font canvasFont = canvas.font;
  painter.CanvasTextOutAngle(canvas, 10, 40, 900, "x");

  ASSERT_EQ(engine.rasterCalls().size(), 1u);
  const MeasuringFontEngine::RasterCall& call = engine.rasterCalls().back();
  EXPECT_EQ(call.font.name, "Courier New");
  EXPECT_EQ(call.font.size, 12);
  EXPECT_EQ(call.font.style, fsBold);
  EXPECT_EQ(call.text, "x");
  EXPECT_EQ(call.escapementTenths, 900);
  EXPECT_EQ(canvas.font, canvasFont);
  // The standard 10 x 20 cell turned a quarter counter-clockwise: it runs upward from the
  // reference point and stands to its right.
  EXPECT_EQ(nonWhiteBounds(canvas, {0, 0, 64, 64}), (Rect{10, 30, 30, 40}));
  EXPECT_EQ(countColor(canvas, clGreen), 200);
}

// The worked placements of a 20 x 30 glyph (c = 30) and of a 40 x 30 pair (c = 40):
// reference corner and escapement, the glyph on the scratch square, the square cleared to
// exactly 2c, and the square copied 1:1 so that the anchor sits at its centre. "T" has a
// blank top that shows which way up it is.
TEST_F(GlyphPainterTest, WorkedPlacements) {
  struct Case {
    const char* what;
    const char* text;
    int angle;
    bool flip;
    int escapement;
    int c;
    Rect scratchInk;
    int inkPixels;
  };
  const Case cases[] = {
      // Corner (20, 0): the cell covers x 20..39, y 0..29 and stands on (30, 30).
      {"upright", "T", 0, false, 1, 30, {20, 10, 40, 30}, 400},
      // Corner (40, 30), turned half: the same cell upside down.
      {"flipped", "T", 0, true, 1801, 30, {20, 0, 40, 20}, 400},
      {"one turn more", "T", 1440, false, 1, 30, {20, 10, 40, 30}, 400},
      // Corner (0, 40): reading upward, standing left of (30, 30).
      {"quarter turn", "T", 360, false, 901, 30, {10, 20, 30, 40}, 400},
      // Corner (40, 60): upside down, standing on (30, 30) from below.
      {"half turn", "T", 720, false, 1801, 30, {20, 30, 40, 50}, 400},
      // Upright like angle 0, but hanging from (30, 30) by the top edge.
      {"flipped half turn", "T", 720, true, 1, 30, {20, 40, 40, 60}, 400},
      // Wider than tall: c is the width. Corner (20, 10), the cell x 20..59, y 10..39.
      {"wide", "TT", 0, false, 1, 40, {20, 20, 60, 40}, 800},
      // Corner (60, 40), the same cell upside down.
      {"wide flipped", "TT", 0, true, 1801, 40, {20, 10, 60, 30}, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    working.bitmap().fill(clWhite);
    scratch.bitmap().fill(clBlack);
    painter.rotchar(c.text, c.angle, 300, 400, c.flip, false);
    EXPECT_EQ(lastEscapement(), c.escapement);
    const int side = 2 * c.c;
    EXPECT_EQ(nonWhiteBounds(scratch, {0, 0, side, side}), c.scratchInk);
    EXPECT_EQ(countColor(scratch, ink), c.inkPixels);
    EXPECT_EQ(scratch.pixel(side, side - 1), clBlack);
    EXPECT_EQ(scratch.pixel(side - 1, side), clBlack);
    expectSquareCopied(300, 400, c.c);
  }
}

// The escapement is a/4 degrees cut to tenths plus one tenth, a being the reduced angle.
TEST_F(GlyphPainterTest, EscapementFromTheReducedAngle) {
  struct Case {
    int angle;
    bool flip;
    int escapement;
  };
  const Case cases[] = {{0, false, 1},        {360, false, 901}, {720, false, 1801},
                        {1439, false, 3598},  {1079, true, 898}, {2160, true, 1},
                        {INT_MAX, true, 2118}};
  for (const Case& c : cases) {
    painter.rotchar("I", c.angle, 384, 384, c.flip, false);
    EXPECT_EQ(lastEscapement(), c.escapement) << c.angle << (c.flip ? " flipped" : "");
  }
}

// Angle 1440 + k draws exactly as angle k, for any k and either flip; a negative angle
// (never passed) is reduced the same way and still stays inside the tables.
TEST_F(GlyphPainterTest, AnglesRepeatEveryFullTurn) {
  for (int k : {1, 180, 359, 700, 1000, 1439}) {
    for (bool flip : {false, true}) {
      working.bitmap().fill(clWhite);
      painter.rotchar("D", k, 384, 384, flip, false);
      const Bitmap once = working.bitmap();
      for (int angle : {k + 1440, k + 1440 * 1000, k - 1440}) {
        working.bitmap().fill(clWhite);
        painter.rotchar("D", angle, 384, 384, flip, false);
        EXPECT_EQ(working.bitmap(), once) << angle << (flip ? " flipped" : "");
      }
    }
  }
}

// Corners of a square cell turned toward a diagonal reach past c from the anchor and are
// cut at the edges of the copied square.
TEST_F(GlyphPainterTest, SquareCutsFarCorners) {
  struct Case {
    int angle;
    Rect workingInk;
  };
  // The 30 x 30 cell at 45 degrees reaches up and left past the square (and the scratch
  // image's own edge), at 225 degrees down and right past the square only.
  const Case cases[] = {{180, {270, 270, 311, 310}}, {900, {289, 290, 330, 330}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    working.bitmap().fill(clWhite);
    painter.rotchar("D", c.angle, 300, 300, false, false);
    expectSquareCopied(300, 300, 30);
    EXPECT_EQ(nonWhiteBounds(working, {0, 0, 768, 768}), c.workingInk);
  }
  // The far corner of the last one was drawn on the scratch image beyond the square.
  const Rect scratchInk = nonWhiteBounds(scratch, {0, 0, 100, 100});
  EXPECT_GT(scratchInk.right, 60);
  EXPECT_GT(scratchInk.bottom, 60);
}

// An empty string measures 0 x 0 and changes nothing on the working canvas.
TEST_F(GlyphPainterTest, EmptyStringDrawsNothing) {
  working.bitmap().fill(ink);
  working.setPixel(384, 384, clWhite);
  const Bitmap before = working.bitmap();
  for (bool merge : {false, true}) {
    painter.rotchar("", 0, 384, 384, false, merge);
    painter.rotchar("", 500, 384, 384, true, merge);
  }
  EXPECT_EQ(working.bitmap(), before);
}

// OR-NOT merging leaves white white and cuts the glyph out of ink; AND leaves ink on white
// and darkens any other colour to (colour AND ink). The copy modes are left as set.
TEST_F(GlyphPainterTest, MergeModes) {
  const int glyphArea = 20 * 30;  // "I" at angle 0 covers x 290..309, y 270..299

  painter.rotchar("I", 0, 300, 300, false, true);
  EXPECT_EQ(countColor(working, clWhite), 768 * 768);
  EXPECT_EQ(working.copyMode, CopyMode::MergePaint);
  EXPECT_EQ(scratch.copyMode, CopyMode::Whiteness);

  working.bitmap().fill(ink);
  painter.rotchar("I", 0, 300, 300, false, true);
  EXPECT_EQ(countColor(working, clWhite), glyphArea);
  EXPECT_EQ(nonWhiteBounds(working, {280, 260, 320, 310}), (Rect{280, 260, 320, 310}));
  for (int y = 270; y < 300; ++y) {
    for (int x = 290; x < 310; ++x) {
      ASSERT_EQ(working.pixel(x, y), clWhite) << x << "," << y;
    }
  }

  // Left of x = 300 the canvas has another colour, right of it white.
  const Color other(0x00336699);
  working.bitmap().fill(clWhite);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 300; ++x) {
      working.setPixel(x, y, other);
    }
  }
  painter.rotchar("I", 0, 300, 300, false, false);
  EXPECT_EQ(working.copyMode, CopyMode::SrcAnd);
  EXPECT_EQ(countColor(working, Color(0x00330000)), glyphArea / 2);
  EXPECT_EQ(countColor(working, ink), glyphArea / 2);
  EXPECT_EQ(working.pixel(295, 285), Color(0x00330000));
  EXPECT_EQ(working.pixel(305, 285), ink);
  EXPECT_EQ(working.pixel(289, 285), other);
  EXPECT_EQ(working.pixel(310, 285), clWhite);
}

// With the machine's fonts (Arial is Liberation Sans here), the turned cell of a real glyph
// stands on the anchor by the midpoint of its bottom edge; flipped, it is turned half about
// the cell's centre, so the same place holds it upside down with its own top edge on the
// anchor. Both within the two pixels that the integer tables and divisions may cost.
TEST(GlyphPainterRendered, RealGlyphCellMeetsTheAnchor) {
  const FontCatalogue fonts;
  Surfaces surfaces(fonts);
  // A grey cell background makes the turned cell itself show on the working canvas.
  surfaces.scratch.brush.color = Color(0x00C0C0C0);
  surfaces.painter.setsf(30, "Arial", 0);

  enum class Edge { Bottom, Right, Top, Left };  // the side of the cell's box on the anchor
  struct Case {
    int angle;
    bool flip;
    Edge edge;
  };
  const Case cases[] = {{0, false, Edge::Bottom}, {360, false, Edge::Right},
                        {720, false, Edge::Top},  {1080, false, Edge::Left},
                        {0, true, Edge::Bottom},  {360, true, Edge::Right},
                        {720, true, Edge::Top}};
  const Point anchor{384, 384};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << (c.flip ? " flipped" : ""));
    surfaces.working.bitmap().fill(clWhite);
    surfaces.painter.rotchar("H", c.angle, anchor.x, anchor.y, c.flip, false);
    const Rect cell = nonWhiteBounds(surfaces.working, {0, 0, 768, 768});
    const int middleX = (cell.left + cell.right) / 2;
    const int middleY = (cell.top + cell.bottom) / 2;
    const Point midpoint = c.edge == Edge::Bottom  ? Point{middleX, cell.bottom}
                           : c.edge == Edge::Right ? Point{cell.right, middleY}
                           : c.edge == Edge::Top   ? Point{middleX, cell.top}
                                                   : Point{cell.left, middleY};
    EXPECT_LE(std::abs(midpoint.x - anchor.x), 2) << midpoint.x;
    EXPECT_LE(std::abs(midpoint.y - anchor.y), 2) << midpoint.y;
    // The cell is as tall as the font and as wide as the glyph's advance, turned.
    const bool upright = c.edge == Edge::Bottom || c.edge == Edge::Top;
    const int width = surfaces.scratch.textWidth("H");
    const int height = surfaces.scratch.textHeight("H");
    EXPECT_NEAR(upright ? cell.width() : cell.height(), width, 2);
    EXPECT_NEAR(upright ? cell.height() : cell.width(), height, 2);
    EXPECT_GT(countColor(surfaces.working, surfaces.ink), 100);
  }
}

}  // namespace
}  // namespace velmo
