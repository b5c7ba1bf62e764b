// Protects the exact raster canvas: pixels, pen modes, figures, block copies with their raster
// operations and stretching, and text through a font engine.
#include "paint/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/paint/pixel_picture.h"

namespace velmo {
namespace {

using test::matchesPicture;
using test::paintPicture;
using test::Picture;

constexpr Color ink{0x00FF0000};  // the program's default blue ink

// A canvas whose every pixel has a different, arbitrary colour.
Canvas noiseCanvas(int width, int height, unsigned seed) {
  Canvas canvas(width, height);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      canvas.setPixel(x, y, Color(random() & 0x00FFFFFF));
    }
  }
  return canvas;
}

TEST(CanvasPixels, ExactRoundTripAndOutsideIgnored) {
  // Protects Pixels: what is written reads back exactly; outside reads give clNone and
  // writes change nothing; the pen mode does not touch pixel writes.
  Canvas canvas(4, 3);
  EXPECT_EQ(canvas.pixel(0, 0), clWhite);
  canvas.pen.mode = PenMode::NotXor;
  const Color colours[] = {Color(0x00123456), clBlack, Color(0x00FFFFFE), Color(0x00000001)};
  for (int i = 0; i < 4; ++i) {
    canvas.setPixel(i, i % 3, colours[i]);
    EXPECT_EQ(canvas.pixel(i, i % 3), colours[i]);
  }
  const Bitmap before = canvas.bitmap();
  const Point outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, INT_MAX}};
  for (const Point p : outside) {
    canvas.setPixel(p.x, p.y, clBlack);
    EXPECT_EQ(canvas.pixel(p.x, p.y), clNone);
  }
  EXPECT_EQ(canvas.bitmap(), before);
  canvas.resize(2, 2);
  EXPECT_EQ(canvas.bitmap(), Bitmap(2, 2));
  EXPECT_EQ(Bitmap(-3, 5).pixels().size(), 0u);
}

TEST(CanvasLines, LineToLeavesOutTheEndAndMovesThePen) {
  // Protects MoveTo/LineTo: the end pixel is not drawn, the pen moves to it, and a line half
  // off the canvas lights exactly its on-canvas part.
  Canvas canvas(6, 4);
  canvas.moveTo(0, 0);
  canvas.lineTo(4, 2);
  EXPECT_EQ(canvas.penPos(), (Point{4, 2}));
  canvas.lineTo(4, 2);
  EXPECT_TRUE(matchesPicture(canvas.bitmap(), {0, 0}, {"#.....", ".##...", "...#..", "......"}));
  canvas.moveTo(-3, 3);
  canvas.lineTo(5, 3);
  canvas.moveTo(5, -4);
  canvas.lineTo(5, 2);
  EXPECT_TRUE(matchesPicture(canvas.bitmap(), {0, 0}, {"#....#", ".##..#", "...#..", "#####."}));
}

TEST(CanvasPenModes, NotXorInvertsAgainstThePenAndTwiceRestores) {
  // Protects not-xor: NOT(destination XOR pen) on the RGB bits, so every figure drawn twice
  // leaves the canvas exactly as it was, brush interiors included.
  Canvas one(1, 1);
  one.setPixel(0, 0, Color(0x00123456));
  one.pen = {Color(0x00FF0000), PenMode::NotXor};
  one.moveTo(0, 0);
  one.lineTo(1, 0);
  EXPECT_EQ(one.pixel(0, 0), Color(0x0012CBA9));

  const std::vector<Point> quad{{3, 2}, {30, 8}, {25, 33}, {-4, 20}};
  const std::function<void(Canvas&)> figures[] = {
      [](Canvas& c) {
        c.moveTo(-5, 3);
        c.lineTo(37, 29);
      },
      [](Canvas& c) { c.rectangle(2, 3, 30, 20); },
      [](Canvas& c) { c.ellipse(-6, 4, 33, 38); },
      [&](Canvas& c) { c.polygon(quad); },
      [](Canvas& c) {
        c.fillRect({5, 5, 50, 9});
      },
  };
  for (const auto& draw : figures) {
    Canvas canvas = noiseCanvas(36, 36, 7);
    const Bitmap before = canvas.bitmap();
    canvas.pen = {Color(0x00336699), PenMode::NotXor};
    canvas.brush.color = Color(0x00A0B0C0);
    draw(canvas);
    EXPECT_NE(canvas.bitmap(), before);
    draw(canvas);
    EXPECT_EQ(canvas.bitmap(), before);
  }
}

TEST(CanvasPenModes, WhiteBrushUnderNotXorLeavesTheInterior) {
  // Protects the rubber band: with the default white brush only the outline changes.
  Canvas canvas = noiseCanvas(10, 10, 3);
  const Canvas before = canvas;
  canvas.pen = {clBlack, PenMode::NotXor};
  canvas.rectangle(1, 1, 9, 8);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool onOutline =
          (x == 1 || x == 8 || y == 1 || y == 7) && x >= 1 && x <= 8 && y >= 1 && y <= 7;
      const std::uint32_t old = before.pixel(x, y).value;
      EXPECT_EQ(canvas.pixel(x, y).value, onOutline ? (~old & 0x00FFFFFF) : old) << x << "," << y;
    }
  }
}

TEST(CanvasFigures, RectangleOutlineInPenInteriorInBrush) {
  // Protects Rectangle: right and bottom excluded, swapped corners, clear brush, empty boxes.
  Canvas canvas(7, 5);
  canvas.brush.color = clRed;
  canvas.rectangle(6, 4, 1, 0);
  EXPECT_TRUE(matchesPicture(canvas.bitmap(), {0, 0},
                             {".#####.", ".#+++#.", ".#+++#.", ".#####.", "......."}));
  Canvas clear(7, 5);
  clear.brush.clear = true;
  clear.setPixel(3, 2, clRed);
  clear.rectangle(1, 0, 6, 4);
  clear.rectangle(0, 4, 0, 5);  // width 0: nothing
  clear.rectangle(0, 4, 7, 4);  // height 0: nothing
  EXPECT_TRUE(matchesPicture(clear.bitmap(), {0, 0},
                             {".#####.", ".#...#.", ".#.+.#.", ".#####.", "......."}));
}

TEST(CanvasFigures, EllipseOutlineInPenInteriorInBrush) {
  // Protects Ellipse: the inscribed ring in the pen, the inside in the brush, clipped at edges.
  Canvas canvas(7, 7);
  canvas.brush.color = clRed;
  canvas.ellipse(0, 0, 7, 7);
  EXPECT_TRUE(matchesPicture(
      canvas.bitmap(), {0, 0},
      {"..###..", ".#+++#.", "#+++++#", "#+++++#", "#+++++#", ".#+++#.", "..###.."}));
  Canvas clipped(4, 4);
  clipped.ellipse(-3, -3, 4, 4);
  EXPECT_TRUE(matchesPicture(clipped.bitmap(), {0, 0}, {"...#", "...#", "..#.", "##.."}));
}

TEST(CanvasFigures, StartUpCircleOnTheMockUp) {
  // Protects the mock-up circle (7,7)-(147,147): a closed ring between white inside and out.
  Canvas mockUp(154, 154);
  mockUp.ellipse(7, 7, 147, 147);
  int ring = 0;
  for (int y = 0; y < 154; ++y) {
    for (int x = 0; x < 154; ++x) {
      ring += mockUp.pixel(x, y) == clBlack;
    }
  }
  EXPECT_GT(ring, 390);
  EXPECT_LT(ring, 400);
  EXPECT_EQ(mockUp.pixel(7, 76), clBlack);
  EXPECT_EQ(mockUp.pixel(146, 77), clBlack);
  EXPECT_EQ(mockUp.pixel(76, 7), clBlack);
  EXPECT_EQ(mockUp.pixel(77, 146), clBlack);
  EXPECT_EQ(mockUp.pixel(8, 76), clWhite);
  EXPECT_EQ(mockUp.pixel(7, 7), clWhite);
  EXPECT_EQ(mockUp.pixel(77, 77), clWhite);
}

TEST(CanvasFigures, PolygonInteriorInBrushOutlineInPen) {
  // Protects Polygon: brush inside, the closed outline in the pen over it, clear brush, clipping.
  const std::vector<Point> triangle{{1, 0}, {5, 4}, {1, 4}};
  Canvas canvas(7, 6);
  canvas.brush.color = clRed;
  canvas.polygon(triangle);
  EXPECT_TRUE(matchesPicture(canvas.bitmap(), {0, 0},
                             {".#.....", ".##....", ".#+#...", ".#++#..", ".#####.", "......."}));
  Canvas clear(7, 6);
  clear.brush.clear = true;
  clear.polygon(triangle);
  EXPECT_TRUE(matchesPicture(clear.bitmap(), {0, 0},
                             {".#.....", ".##....", ".#.#...", ".#..#..", ".#####.", "......."}));
  Canvas corner(3, 3);
  corner.brush.color = clRed;
  const std::vector<Point> offCanvas{{-4, -4}, {2, -4}, {2, 2}, {-4, 2}};
  corner.polygon(offCanvas);
  EXPECT_TRUE(matchesPicture(corner.bitmap(), {0, 0}, {"++#", "++#", "###"}));
}

TEST(CanvasFigures, FillRectUsesTheBrush) {
  // Protects FillRect: brush colour, right and bottom excluded, clipped, nothing when clear.
  Canvas canvas(5, 4);
  canvas.brush.color = clBlack;
  canvas.fillRect({3, -2, 9, 2});
  canvas.fillRect({1, 3, 1, 4});
  canvas.brush.clear = true;
  canvas.fillRect({0, 0, 5, 4});
  EXPECT_TRUE(matchesPicture(canvas.bitmap(), {0, 0}, {"...##", "...##", ".....", "....."}));
}

TEST(CanvasCopy, RasterOperationsOnColourPairs) {
  // Protects the raster operations, bitwise on RGB, results always 0x00BBGGRR.
  struct Case {
    CopyMode mode;
    Color dest, source, brush, expected;
  };
  const Color colour{0x00123456};
  const Case cases[] = {
      {CopyMode::SrcCopy, clRed, colour, clWhite, colour},
      {CopyMode::Whiteness, colour, clBlack, clBlack, clWhite},
      {CopyMode::SrcAnd, clWhite, colour, clWhite, colour},
      {CopyMode::SrcAnd, colour, clWhite, clWhite, colour},
      {CopyMode::SrcAnd, Color(0x00F0F0F0), Color(0x000F0FFF), clWhite, Color(0x000000F0)},
      {CopyMode::MergePaint, ink, ink, clWhite, clWhite},
      {CopyMode::MergePaint, ink, clWhite, clWhite, ink},
      {CopyMode::MergePaint, clWhite, ink, clWhite, clWhite},
      {CopyMode::MergePaint, clBlack, Color(0x00F0F00F), clWhite, Color(0x000F0FF0)},
      {CopyMode::MergeCopy, clBlack, colour, clWhite, colour},
      {CopyMode::MergeCopy, clWhite, colour, Color(0x0000FF00), Color(0x00003400)},
  };
  for (const Case& c : cases) {
    Canvas source(1, 1);
    source.setPixel(0, 0, c.source);
    Canvas dest(1, 1);
    dest.setPixel(0, 0, c.dest);
    dest.brush.color = c.brush;
    dest.copyMode = c.mode;
    dest.copyRect({0, 0, 1, 1}, source, {0, 0, 1, 1});
    EXPECT_EQ(dest.pixel(0, 0), c.expected) << std::hex << static_cast<std::uint32_t>(c.mode);
  }
}

TEST(CanvasCopy, SameSizeCopyClipsAtBothBitmaps) {
  // Protects one-to-one copies: pixels off either bitmap are skipped, the rest land one to one.
  Canvas source(3, 3);
  paintPicture(source.bitmap(), {0, 0}, {"#.#", ".#.", "##."});
  Canvas dest(4, 4);
  dest.copyMode = CopyMode::SrcCopy;
  dest.copyRect({-1, -1, 2, 2}, source, {0, 0, 3, 3});
  EXPECT_TRUE(matchesPicture(dest.bitmap(), {0, 0}, {"#...", "#...", "....", "...."}));
  dest.copyRect({2, 2, 5, 5}, source, {0, 0, 3, 3});
  EXPECT_TRUE(matchesPicture(dest.bitmap(), {0, 0}, {"#...", "#...", "..#.", "...#"}));
  Canvas partly(4, 4);
  partly.setPixel(0, 0, clRed);
  partly.setPixel(0, 3, clRed);
  partly.copyMode = CopyMode::SrcCopy;
  partly.copyRect({0, 0, 4, 4}, source, {-1, -1, 3, 3});  // the source starts left and above
  EXPECT_TRUE(matchesPicture(partly.bitmap(), {0, 0}, {"+...", ".#.#", "..#.", "+##."}));
}

TEST(CanvasCopy, CopyWithinOneCanvas) {
  // Protects copies whose source is the same canvas: overlaps read the pixels as they were.
  Canvas canvas(6, 2);
  paintPicture(canvas.bitmap(), {0, 0}, {"#.##..", "......"});
  canvas.copyMode = CopyMode::SrcCopy;
  canvas.copyRect({1, 0, 6, 1}, canvas, {0, 0, 5, 1});
  EXPECT_TRUE(matchesPicture(canvas.bitmap(), {0, 0}, {"##.##.", "......"}));
  canvas.copyRect({0, 1, 6, 2}, canvas, {0, 0, 6, 1});
  EXPECT_TRUE(matchesPicture(canvas.bitmap(), {0, 0}, {"##.##.", "##.##."}));
  canvas.copyMode = CopyMode::Whiteness;
  canvas.copyRect({1, 0, 3, 2}, canvas, {1, 0, 3, 2});
  EXPECT_TRUE(matchesPicture(canvas.bitmap(), {0, 0}, {"#..##.", "#..##."}));
}

TEST(CanvasCopy, ReductionAndsEveryDroppedPixel) {
  // Protects the default reduction: destination pixel d covers source [d*s/n, (d+1)*s/n) and
  // ANDs them, so dark wins over white.
  struct Case {
    std::string source;
    std::string expected;
  };
  const Case cases[] = {
      {"#....", "#."}, {".#...", "#."}, {"..#..", ".#"}, {"....#", ".#"}, {".....", ".."}};
  for (const Case& c : cases) {
    Canvas source(5, 1);
    paintPicture(source.bitmap(), {0, 0}, {c.source});
    Canvas dest(2, 1);
    dest.copyMode = CopyMode::SrcCopy;
    dest.copyRect({0, 0, 2, 1}, source, {0, 0, 5, 1});
    EXPECT_TRUE(matchesPicture(dest.bitmap(), {0, 0}, {c.expected})) << c.source;
  }
  // Wide reductions: 23 pixels into 3 take runs of 7, 8 and 8.
  for (int dark = 0; dark < 23; ++dark) {
    Canvas source(23, 1);
    source.setPixel(dark, 0, clBlack);
    Canvas dest(3, 1);
    dest.copyMode = CopyMode::SrcCopy;
    dest.copyRect({0, 0, 3, 1}, source, {0, 0, 23, 1});
    const int covering = dark < 7 ? 0 : dark < 15 ? 1 : 2;
    for (int d = 0; d < 3; ++d) {
      EXPECT_EQ(dest.pixel(d, 0), d == covering ? clBlack : clWhite) << dark << " " << d;
    }
  }
  Canvas colours(2, 2);
  colours.setPixel(0, 0, clRed);
  colours.setPixel(1, 1, Color(0x00FF00FF));
  Canvas one(1, 1);
  one.copyMode = CopyMode::SrcCopy;
  one.copyRect({0, 0, 1, 1}, colours, {0, 0, 2, 2});
  EXPECT_EQ(one.pixel(0, 0), clRed);
}

TEST(CanvasCopy, PreviewKeepsASingleDarkPixel) {
  // Protects the 768 -> 200 preview: one black pixel anywhere in white survives, at the
  // destination pixel whose source range holds it, and nothing else darkens.
  const Point spots[] = {{0, 0}, {767, 767}, {3, 4}, {4, 3}, {383, 384}, {500, 11}};
  for (const Point spot : spots) {
    Canvas working(768, 768);
    working.setPixel(spot.x, spot.y, clBlack);
    Canvas preview(200, 200);
    preview.copyMode = CopyMode::MergeCopy;
    preview.copyRect({0, 0, 200, 200}, working, {0, 0, 768, 768});
    auto cover = [](int p) {
      for (int d = 0; d < 200; ++d) {
        if (d * 768 / 200 <= p && p < (d + 1) * 768 / 200) {
          return d;
        }
      }
      return -1;
    };
    int dark = 0;
    for (std::uint32_t value : preview.bitmap().pixels()) {
      dark += value != clWhite.value;
    }
    EXPECT_EQ(dark, 1);
    EXPECT_EQ(preview.pixel(cover(spot.x), cover(spot.y)), clBlack) << spot.x << "," << spot.y;
  }
}

TEST(CanvasCopy, EnlargementRepeatsPixels) {
  // Protects enlargement: destination pixel d shows source pixel d*s/n.
  Canvas source(2, 2);
  paintPicture(source.bitmap(), {0, 0}, {"#.", ".#"});
  Canvas dest(5, 3);
  dest.copyMode = CopyMode::SrcCopy;
  dest.copyRect({0, 0, 5, 3}, source, {0, 0, 2, 2});
  EXPECT_TRUE(matchesPicture(dest.bitmap(), {0, 0}, {"###..", "###..", "...##"}));
  Canvas away(3, 3);
  away.copyMode = CopyMode::SrcCopy;
  away.copyRect({-9, 0, -4, 3}, source, {0, 0, 2, 2});  // wholly left of the canvas
  away.copyRect({0, 5, 3, 9}, source, {0, 0, 2, 2});    // wholly below it
  EXPECT_EQ(away.bitmap(), Bitmap(3, 3));
  Canvas clipped(3, 3);
  clipped.copyMode = CopyMode::SrcCopy;
  clipped.copyRect({-2, -1, 3, 2}, source, {0, 0, 2, 2});  // the same stretch, cut at the edge
  EXPECT_TRUE(matchesPicture(clipped.bitmap(), {0, 0}, {"#..", ".##", "..."}));
}

TEST(CanvasCopy, ZoomedPreviewIsOneToOne) {
  // Protects the zoomed preview: the 200 x 200 window from (284, 284) lands pixel for pixel.
  Canvas working(768, 768);
  working.setPixel(284, 284, clRed);
  working.setPixel(483, 483, ink);
  working.setPixel(484, 300, clBlack);
  Canvas preview(200, 200);
  preview.copyMode = CopyMode::MergeCopy;
  preview.copyRect({0, 0, 200, 200}, working, {284, 284, 484, 484});
  EXPECT_EQ(preview.pixel(0, 0), clRed);
  EXPECT_EQ(preview.pixel(199, 199), ink);
  for (int y = 0; y < 200; ++y) {
    EXPECT_EQ(preview.pixel(199, y), y == 199 ? ink : clWhite);
  }
}

// A stand-in font engine: every character is 3 pixels wide with one ink pixel at (1, 1) of
// its cell; the cell is 4 high. Escapements of 0 and 900 tenths are laid out.
class BlockFont : public FontEngine {
 public:
  int textWidth(const Font& font, std::string_view text) const override {
    lastFont = font;
    return 3 * static_cast<int>(text.size());
  }
  int textHeight(const Font&, std::string_view text) const override { return text.empty() ? 0 : 4; }
  void rasterize(const Font&, std::string_view text, int escapementTenths,
                 TextRaster& out) const override {
    const int w = 3 * static_cast<int>(text.size());
    const int h = text.empty() ? 0 : 4;
    // Turning a quarter counter-clockwise on screen maps (x, y) to (y, -x).
    auto turn = [&](Point p) { return escapementTenths == 900 ? Point{p.y, -p.x} : p; };
    out.cell = {turn({0, 0}), turn({w, 0}), turn({w, h}), turn({0, h})};
    out.ink.clear();
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      out.ink.push_back(turn({3 * i + 1, 1}));
    }
  }
  std::vector<std::string> families() const override { return {"Block"}; }

  mutable Font lastFont;
};

TEST(CanvasText, NoEngineMeasuresZeroAndDrawsNothing) {
  // Protects a canvas without fonts: text measures 0 and leaves the pixels alone.
  Canvas canvas(8, 8);
  EXPECT_EQ(canvas.textWidth("abc"), 0);
  EXPECT_EQ(canvas.textHeight("abc"), 0);
  canvas.brush.color = clRed;
  canvas.textOut(1, 1, "abc");
  EXPECT_EQ(canvas.bitmap(), Bitmap(8, 8));
}

TEST(CanvasText, CellInBrushInkInFontColourWhateverThePenMode) {
  // Protects TextOut: the cell background opaque in the brush (unless clear), the glyph
  // pixels in the font colour, both untouched by the pen mode, placed at the reference point.
  const BlockFont fonts;
  Canvas canvas(9, 6, &fonts);
  canvas.font.name = "Block";
  EXPECT_EQ(canvas.textWidth("ab"), 6);
  EXPECT_EQ(canvas.textHeight("ab"), 4);
  EXPECT_EQ(fonts.lastFont.name, "Block");
  canvas.brush.color = clRed;
  canvas.pen.mode = PenMode::NotXor;
  canvas.textOut(2, 1, "ab");
  EXPECT_TRUE(matchesPicture(
      canvas.bitmap(), {0, 0},
      {".........", "..++++++.", "..+#++#+.", "..++++++.", "..++++++.", "........."}));
  Canvas clear(9, 6, &fonts);
  clear.brush.clear = true;
  clear.font.color = ink;
  clear.textOut(2, 1, "ab");
  EXPECT_TRUE(matchesPicture(
      clear.bitmap(), {0, 0},
      {".........", ".........", "...#..#..", ".........", ".........", "........."}, ink));
}

TEST(CanvasText, TurnedCellIsFilledAsAPolygon) {
  // Protects turned text: the background is the turned cell, the ink turned with it.
  const BlockFont fonts;
  Canvas canvas(7, 8, &fonts);
  canvas.brush.color = clRed;
  canvas.textOut(1, 7, "ab", 900);
  EXPECT_TRUE(matchesPicture(
      canvas.bitmap(), {0, 0},
      {".......", ".++++..", ".++++..", ".+#++..", ".++++..", ".++++..", ".+#++..", "......."}));
}

}  // namespace
}  // namespace velmo
