// Protects the canvas's shortcuts, which must change no pixel: small polygons laid from the
// pixels of their shape, text cells not filled where the background already has the brush
// colour, whole fills skipped where the canvas is that colour already, and the notes a canvas
// keeps of being written on and of holding plain RGB only.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "paint/canvas.h"
#include "paint/raster.h"
#include "tests/render/measuring_font_engine.h"

namespace velmo {
namespace {

// A polygon as the canvas draws it without shortcuts: the interior spans in the brush, then
// the outline pixels in the pen, each through the pen mode, straight from the rasterisers.
void plainPolygon(Bitmap& bitmap, const std::vector<Point>& points, Pen pen, Brush brush) {
  const raster::Window window{0, 0, bitmap.width() - 1, bitmap.height() - 1};
  const auto put = [&](int x, int y, Color color) {
    const std::uint32_t old = bitmap.pixel(x, y).value;
    bitmap.setPixel(
        x, y, Color(pen.mode == PenMode::Copy ? color.value : old ^ (~color.value & 0xFFFFFF)));
  };
  if (!brush.clear) {
    raster::polygonInterior(points, window, [&](int y, int x0, int x1) {
      for (int x = x0; x <= x1; ++x) {
        put(x, y, brush.color);
      }
    });
  }
  raster::polygonOutline(points, window, [&](int x, int y) { put(x, y, pen.color); });
}

TEST(CanvasShortcuts, SmallPolygonsLayTheirShapesPixels) {
  // Thousands of small polygons, a few shapes over and over and many one-offs (more than the
  // shapes kept), wholly inside the bitmap or across its edges, in both pen modes and with a
  // clear brush, give the same pixels as drawn plainly.
  std::mt19937 random(5);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::vector<std::vector<Point>> repeated;
  for (int i = 0; i < 12; ++i) {
    std::vector<Point> shape(static_cast<std::size_t>(pick(3, 4)));
    for (Point& p : shape) {
      p = {pick(-7, 7), pick(-7, 7)};
    }
    repeated.push_back(shape);
  }
  Canvas canvas(60, 50);
  Bitmap expected = canvas.bitmap();
  for (int round = 0; round < 6000; ++round) {
    std::vector<Point> points;
    if (round % 2 == 0) {
      points = repeated[static_cast<std::size_t>(pick(0, 11))];
    } else {
      points.resize(static_cast<std::size_t>(pick(3, 5)));
      const int reach = pick(0, 3) == 0 ? 10 : 7;
      for (Point& p : points) {
        p = {pick(-reach, reach), pick(-reach, reach)};
      }
    }
    const Point at{pick(-8, 67), pick(-8, 57)};
    for (Point& p : points) {
      p = {p.x + at.x, p.y + at.y};
    }
    canvas.pen = {Color(random() & 0xFFFFFF), pick(0, 3) == 0 ? PenMode::NotXor : PenMode::Copy};
    canvas.brush = {Color(random() & 0xFFFFFF), pick(0, 5) == 0};
    canvas.polygon(points);
    plainPolygon(expected, points, canvas.pen, canvas.brush);
    ASSERT_EQ(canvas.bitmap(), expected) << "round " << round;
  }
}

TEST(CanvasShortcuts, TextCellLeavesOutOnlyTheBackgroundNamed) {
  // Naming a part of the canvas that already has the brush colour changes no pixel, and the
  // bounds given back hold every pixel written: the cell's where it was filled, the glyph's.
  MeasuringFontEngine fonts;
  fonts.setGlyph('W', {30, 40, 5});
  const Rect white{20, 20, 80, 90};  // the cell reaches beyond it
  for (const int escapement : {0, 1, 450, 900, 1234, 2700, 3599}) {
    Canvas before(120, 120, &fonts);
    before.bitmap().fill(Color(0x00123456));
    before.brush.color = clWhite;
    before.font.color = Color(0x00FF0000);
    before.fillRect(white);
    Canvas plain = before;
    Canvas named = before;
    const Canvas::TextBounds all = plain.textOut(60, 60, "W", escapement);
    const Canvas::TextBounds some = named.textOut(60, 60, "W", escapement, white);
    EXPECT_EQ(named.bitmap(), plain.bitmap()) << escapement;
    EXPECT_EQ(some.ink, all.ink) << escapement;
    const auto inside = [](Rect r, int x, int y) {
      return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    Rect inked{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 120; ++x) {
        if (plain.pixel(x, y) != before.pixel(x, y)) {
          EXPECT_TRUE(inside(all.ink, x, y) || inside(all.background, x, y))
              << escapement << ": " << x << "," << y;
          EXPECT_TRUE(inside(some.ink, x, y) || inside(some.background, x, y))
              << escapement << ": " << x << "," << y;
        }
        if (plain.pixel(x, y) == plain.font.color) {
          inked = {std::min(inked.left, x), std::min(inked.top, y), std::max(inked.right, x + 1),
                   std::max(inked.bottom, y + 1)};
        }
      }
    }
    EXPECT_EQ(all.ink, inked) << escapement;
  }
}

TEST(CanvasShortcuts, CanvasNotesFollowEveryChange) {
  // Every way of writing on a canvas says it was written since its keeper last saw it, and
  // plain RGB is vouched for only while nothing else can have been written.
  struct Write {
    const char* what;
    std::function<void(Canvas&)> write;
    bool plainRgbAfter;
  };
  const Write writes[] = {
      {"pixel in RGB", [](Canvas& c) { c.setPixel(1, 1, clBlue); }, true},
      {"pixel above RGB", [](Canvas& c) { c.setPixel(2, 2, clNone); }, false},
      {"row written", [](Canvas& c) { c.bitmap().row(3)[4] = clBlue.value; }, false},
      {"bitmap filled", [](Canvas& c) { c.bitmap().fill(clWhite); }, false},
      {"bitmap taken", [](Canvas& c) { c.bitmap() = Bitmap(16, 16); }, false},
      {"resized", [](Canvas& c) { c.resize(16, 16); }, true},
      {"canvas taken", [](Canvas& c) { c = Canvas(16, 16); }, true},
      {"canvas copied",
       [](Canvas& c) {
         Canvas other(16, 16);
         other.seen();
         c = other;
       },
       true},
      {"line", [](Canvas& c) { c.lineTo(10, 3); }, true},
      {"not-xor rectangle",
       [](Canvas& c) {
         c.pen.mode = PenMode::NotXor;
         c.rectangle(1, 1, 9, 9);
       },
       true},
      {"ellipse above RGB",
       [](Canvas& c) {
         c.pen.color = clWindowText;
         c.ellipse(2, 2, 12, 12);
       },
       false},
      {"whole fill in another colour",
       [](Canvas& c) {
         c.brush.color = clRed;
         c.fillRect({0, 0, 16, 16});
       },
       true},
      {"text ink", [](Canvas& c) { c.textOut(0, 0, "W"); }, true},
  };
  MeasuringFontEngine fonts;
  fonts.setGlyph('W', {5, 6, 2});
  for (const Write& w : writes) {
    Canvas canvas(16, 16, &fonts);
    EXPECT_TRUE(canvas.writtenSinceSeen()) << w.what;
    canvas.seen();
    EXPECT_FALSE(canvas.writtenSinceSeen()) << w.what;
    EXPECT_TRUE(canvas.plainRgb()) << w.what;
    w.write(canvas);
    EXPECT_TRUE(canvas.writtenSinceSeen()) << w.what;
    EXPECT_EQ(canvas.plainRgb(), w.plainRgbAfter) << w.what;
  }
  // Reading, and changing only the drawing state, write nothing.
  Canvas canvas(16, 16);
  canvas.seen();
  const Bitmap copy = std::as_const(canvas).bitmap();
  canvas.pen = {clRed, PenMode::NotXor};
  canvas.brush.clear = true;
  canvas.moveTo(3, 3);
  EXPECT_EQ(canvas.pixel(3, 3), clWhite);
  EXPECT_FALSE(canvas.writtenSinceSeen());
  EXPECT_EQ(canvas.bitmap(), copy);

  // AND and OR NOT bring no bits above RGB, a plain copy brings the source's.
  canvas = Canvas(16, 16);
  Canvas source(16, 16);
  source.setPixel(3, 3, clNone);
  canvas.setPixel(1, 1, clNone);
  canvas.copyMode = CopyMode::Whiteness;
  canvas.copyRect({0, 0, 16, 16}, canvas, {0, 0, 16, 16});
  EXPECT_TRUE(canvas.plainRgb());
  for (const CopyMode mode : {CopyMode::SrcAnd, CopyMode::MergePaint}) {
    canvas.seen();
    canvas.copyMode = mode;
    canvas.copyRect({0, 0, 16, 16}, source, {0, 0, 16, 16});
    EXPECT_TRUE(canvas.writtenSinceSeen());
    EXPECT_TRUE(canvas.plainRgb());
  }
  canvas.copyMode = CopyMode::SrcCopy;
  canvas.copyRect({0, 0, 16, 16}, source, {0, 0, 16, 16});
  EXPECT_FALSE(canvas.plainRgb());
  EXPECT_EQ(canvas.pixel(3, 3), clNone);
}

}  // namespace
}  // namespace velmo

namespace velmo {
namespace {

TEST(CanvasShortcuts, LargeBitmapsBehaveAsSmallOnes) {
  // Bitmaps from a mebibyte on take their memory another way; copies, moves and resets
  // across that size keep every pixel.
  const int justUnder = 511;  // 511 x 512 pixels: just under the mapped size
  const int mapped = 512;     // 512 x 512 pixels: exactly a mebibyte
  Bitmap small(justUnder, 512, clRed);
  Bitmap large(mapped, 512, clBlue);
  large.setPixel(511, 511, clGreen);
  Bitmap copy = large;
  EXPECT_EQ(copy, large);
  EXPECT_EQ(copy.pixel(511, 511), clGreen);
  copy = small;
  EXPECT_EQ(copy, small);
  copy = large;
  EXPECT_EQ(copy.pixel(0, 0), clBlue);
  Bitmap moved = std::move(copy);
  EXPECT_EQ(moved, large);
  moved.reset(2048, 1024, clNone);
  EXPECT_EQ(moved.pixel(2047, 1023), clNone);
  moved.reset(3, 3);
  EXPECT_EQ(moved, Bitmap(3, 3));
}

}  // namespace
}  // namespace velmo

namespace velmo {
namespace {

TEST(CanvasShortcuts, WholeFillsSkipOnlyWhatIsAlreadyThatColour) {
  // A whole-canvas fill with the colour the canvas already is all over is skipped; after any
  // way of writing a pixel, or taking another bitmap's pixels, it fills again.
  const Rect whole{0, 0, 12, 10};
  const auto wipe = [&](Canvas& canvas) {
    canvas.copyMode = CopyMode::Whiteness;
    canvas.copyRect(whole, canvas, whole);
  };
  const Bitmap white(12, 10);
  std::vector<std::function<void(Canvas&)>> writes = {
      [](Canvas& c) { c.setPixel(3, 4, clRed); },
      [](Canvas& c) { c.bitmap().row(9)[11] = clBlue.value; },
      [](Canvas& c) {
        c.pen.color = clBlack;
        c.moveTo(0, 0);
        c.lineTo(8, 8);
      },
      [](Canvas& c) {
        c.brush.color = clGreen;
        c.fillRect({2, 2, 5, 5});
      },
      [](Canvas& c) { c.bitmap() = Bitmap(12, 10, clBlack); },
      [](Canvas& c) {
        Bitmap other(12, 10);
        other.setPixel(0, 0, clRed);
        c.bitmap() = std::move(other);
      },
      [](Canvas& c) {
        Canvas source(12, 10);
        source.setPixel(5, 5, clBlack);
        c.copyMode = CopyMode::SrcCopy;
        c.copyRect({0, 0, 12, 10}, source, {0, 0, 12, 10});
      },
  };
  for (std::size_t i = 0; i < writes.size(); ++i) {
    Canvas canvas(12, 10);
    canvas.seen();
    wipe(canvas);  // already white: nothing to do
    EXPECT_FALSE(canvas.writtenSinceSeen()) << i;
    EXPECT_EQ(std::as_const(canvas).bitmap(), white) << i;
    writes[i](canvas);
    EXPECT_NE(std::as_const(canvas).bitmap(), white) << i;
    canvas.seen();
    wipe(canvas);
    EXPECT_EQ(canvas.bitmap(), white) << i;
    EXPECT_TRUE(canvas.writtenSinceSeen()) << i;
  }
  // A brush fill of the whole canvas in another colour, then white again.
  Canvas canvas(12, 10);
  canvas.brush.color = clRed;
  canvas.fillRect(whole);
  EXPECT_EQ(std::as_const(canvas).bitmap(), Bitmap(12, 10, clRed));
  wipe(canvas);
  EXPECT_EQ(canvas.bitmap(), white);
}

}  // namespace
}  // namespace velmo

namespace velmo {
namespace {

// A bitmap's pixels kept the plain way, to check one that lays its rows only when needed.
struct PlainPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> values;

  void reset(int w, int h, Color fill) {
    width = w;
    height = h;
    values.assign(static_cast<std::size_t>(w) * h, fill.value);
  }
  std::uint32_t& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
  bool sameAs(const Bitmap& bitmap) const {
    if (bitmap.width() != width || bitmap.height() != height) {
      return false;
    }
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (bitmap.pixel(x, y).value != values[static_cast<std::size_t>(y) * width + x]) {
          return false;
        }
      }
    }
    return std::ranges::equal(bitmap.pixels(), values);
  }
};

TEST(CanvasShortcuts, RowsLaidWhenNeededReadAsLaidAtOnce) {
  // Random writes, fills, resets, copies and moves on bitmaps large enough to lay their rows
  // lazily give exactly the pixels of the plain model, and compare as it does.
  std::mt19937 random(11);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const int width = 1024;
  const int height = 300;  // 1.2 MB: laid lazily
  Bitmap bitmap(width, height, clWhite);
  PlainPixels plain;
  plain.reset(width, height, clWhite);
  const Color colours[] = {clWhite, clBlack, clRed, Color(0x12345678)};
  for (int step = 0; step < 300; ++step) {
    const Color colour = colours[pick(0, 3)];
    switch (pick(0, 6)) {
      case 0:
      case 1: {
        const int x = pick(0, width - 1);
        const int y = pick(0, height - 1);
        bitmap.setPixel(x, y, colour);
        plain.at(x, y) = colour.value;
        break;
      }
      case 2: {
        const int y = pick(0, height - 1);
        const int x = pick(0, width - 1);
        bitmap.row(y)[static_cast<std::size_t>(x)] = colour.value;
        plain.at(x, y) = colour.value;
        break;
      }
      case 3:
        bitmap.fill(colour);
        plain.reset(width, height, colour);
        break;
      case 4: {
        const Bitmap copy = bitmap;  // a copy is the same, and stays so while the original moves on
        bitmap.setPixel(0, height - 1, clBlack);
        ASSERT_TRUE(plain.sameAs(copy)) << step;
        bitmap = copy;
        break;
      }
      case 5: {
        Bitmap moved = std::move(bitmap);
        bitmap = std::move(moved);
        break;
      }
      case 6: {
        Bitmap other(width, height, colour);
        const int y = pick(0, height - 1);
        other.setPixel(3, y, clRed);
        EXPECT_EQ(other == bitmap, [&] {
          PlainPixels model;
          model.reset(width, height, colour);
          model.at(3, y) = clRed.value;
          return model.values == plain.values;
        }()) << step;
        break;
      }
    }
    if (step % 25 == 0) {
      ASSERT_TRUE(plain.sameAs(bitmap)) << step;
    }
  }
  ASSERT_TRUE(plain.sameAs(bitmap));
  bitmap.reset(width, height + 10, clBlack);
  plain.reset(width, height + 10, clBlack);
  EXPECT_TRUE(plain.sameAs(bitmap));
}

}  // namespace
}  // namespace velmo
