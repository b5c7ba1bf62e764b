// Protects the shortcuts of the glyph primitives and the rings, which must change no pixel and
// no place: rotchar clearing and copying only the drawn part of its square, and the ellipse's
// arc tables built from directions worked out once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "outline/outline_model.h"
#include "paint/arith.h"
#include "paint/canvas.h"
#include "render/glyphs.h"
#include "render/text_ring.h"
#include "tests/render/real_fonts.h"

namespace velmo {
namespace {

// rotchar the plain way: the whole square cleared, the whole cell filled, the whole square
// copied.
void plainRotchar(GlyphPainter& painter, Canvas& working, Canvas& scratch, const TrigTables& tables,
                  std::string_view text, int angle, int x, int y, bool flip, bool merge) {
  const std::int32_t a = (angle % 1440 + (flip ? 720 : 0)) % 1440;
  const std::int32_t w = scratch.textWidth(text);
  const std::int32_t h = scratch.textHeight(text);
  std::int32_t ox = 0;
  std::int32_t oy = 0;
  if (flip) {
    ox = wrapMul(-tables.costab[a], w) / 2000;
    oy = wrapMul(tables.sintab[a], w) / 2000;
  } else {
    ox = wrapSub(wrapMul(-tables.costab[a + 1080], h) / 1000, wrapMul(w, tables.costab[a]) / 2000);
    oy = wrapAdd(wrapMul(h, tables.sintab[a + 1080]) / 1000, wrapMul(w, tables.sintab[a]) / 2000);
  }
  const std::int32_t c = std::max(h, w);
  const Rect square{0, 0, 2 * c, 2 * c};
  scratch.copyMode = CopyMode::Whiteness;
  scratch.copyRect(square, scratch, square);
  painter.CanvasTextOutAngle(scratch, c + ox, c + oy, static_cast<std::uint16_t>(a * 10 / 4 + 1),
                             text);
  working.copyMode = merge ? CopyMode::MergePaint : CopyMode::SrcAnd;
  working.copyRect({x - c, y - c, x + c, y + c}, scratch, square);
}

class GlyphShortcutsTest : public RealFontsTest {};

TEST_F(GlyphShortcutsTest, RotcharLeavesWhatThePlainWayLeaves) {
  // Random strings in random fonts, sizes, angles and places, over a canvas of any colours
  // (bits above RGB among them) and a scratch image that others write on between glyphs, with
  // white, grey and clear cell backgrounds: the working canvas and the scratch image come out
  // as the plain way leaves them, glyph after glyph.
  TrigTables tables;
  tables.initcs();
  std::mt19937 random(11);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const char* const families[] = {"Arial", "Times New Roman", "Symbol", "wingdings", "Nothing"};
  for (int round = 0; round < 8; ++round) {
    Canvas working(300, 300, &fonts());
    Canvas scratch(300, 300, &fonts());
    for (int k = 0; k < 3000; ++k) {
      const std::uint32_t bits = round % 2 == 0 ? 0xFFFFFFFFu : 0x00FFFFFFu;
      working.setPixel(pick(0, 299), pick(0, 299),
                       Color(static_cast<std::uint32_t>(random()) & bits));
    }
    if (round == 2) {
      scratch.brush.color = Color(0x00C0C0C0);
    }
    if (round == 3) {
      scratch.brush.clear = true;
    }
    Canvas plainWorking = working;
    Canvas plainScratch = scratch;
    Font templateFont;
    Font plainTemplate;
    const Color ink{0x00A01020};
    GlyphPainter painter(working, scratch, templateFont, tables, ink);
    GlyphPainter plain(plainWorking, plainScratch, plainTemplate, tables, ink);
    for (int i = 0; i < 150; ++i) {
      if (i == 0 || pick(0, 6) == 0) {
        const int size = pick(0, 40);
        const char* family = families[pick(0, 4)];
        const auto style = static_cast<std::uint8_t>(pick(0, 3));
        painter.setsf(size, family, style);
        plain.setsf(size, family, style);
      }
      std::string text;
      for (int n = pick(0, 6) == 0 ? pick(0, 4) : 1; n > 0; --n) {
        text += static_cast<char>(pick(0, 4) == 0 ? ' ' : pick(33, 255));
      }
      // Others' writes on the scratch image between glyphs.
      const int sx = pick(0, 120);
      const int sy = pick(0, 120);
      switch (pick(0, 15)) {
        case 0:
          scratch.setPixel(sx, sy, clBlack);
          plainScratch.setPixel(sx, sy, clBlack);
          break;
        case 1:
          scratch.bitmap().row(sy)[static_cast<std::size_t>(sx)] = clRed.value;
          plainScratch.bitmap().row(sy)[static_cast<std::size_t>(sx)] = clRed.value;
          break;
        case 2:
          scratch.bitmap().fill(Color(0x00336699));
          plainScratch.bitmap().fill(Color(0x00336699));
          break;
        case 3:
          scratch.bitmap() = plainWorking.bitmap();
          plainScratch.bitmap() = plainWorking.bitmap();
          break;
        default:
          break;
      }
      const int angle = pick(0, 2880);
      const int x = pick(-40, 340);
      const int y = pick(-40, 340);
      const bool flip = pick(0, 1) == 1;
      const bool merge = pick(0, 1) == 1;
      painter.rotchar(text, angle, x, y, flip, merge);
      plainRotchar(plain, plainWorking, plainScratch, tables, text, angle, x, y, flip, merge);
      ASSERT_EQ(working.bitmap(), plainWorking.bitmap()) << "round " << round << " glyph " << i;
      ASSERT_EQ(scratch.bitmap(), plainScratch.bitmap()) << "round " << round << " glyph " << i;
    }
  }
}

// An ellipse's arc worked out afresh: its points from their own sines and cosines, then the
// walk by length, and a glyph's angle straight from the direction of the arc at its place.
struct FreshArc {
  FreshArc(const OutlineModel& outline, std::int32_t offset) : outLast(outline.outLast) {
    for (int i = 0; i < GlyphPlacement::kArcPoints; ++i) {
      const Real theta = (i + 360) * std::numbers::pi_v<Real> * (1.0L / 720.0L);
      x[i] = toSingle(std::cos(theta) * static_cast<Real>(outline.semiA + offset));
      y[i] = toSingle(std::sin(theta) * static_cast<Real>(outline.semiB + offset));
      if (i > 0) {
        const Real dx = static_cast<Real>(x[i]) - x[i - 1];
        const Real dy = static_cast<Real>(y[i]) - y[i - 1];
        total = toSingle(total + std::sqrt(dx * dx + dy * dy));
      }
      length[i] = total;
    }
  }

  GlyphPlace place(std::int32_t h) const {
    const float t = toSingle(static_cast<Real>(h) * total / outLast);
    int i = 0;
    while (i < GlyphPlacement::kArcPoints - 1 && length[i] < t) {
      ++i;
    }
    const std::int32_t px = roundHalfEven(x[i]);
    const std::int32_t py = roundHalfEven(y[i]);
    // The glyph stands along the arc's direction between this point and the next (the first
    // after the last), measured clockwise from the x axis in quarter-degrees, the direction's
    // sense taken from the quarter of the canvas the glyph's place lies in: rightward below the
    // centre, leftward above it; upward right of the centre, downward left of it.
    const int j = i + 1 < GlyphPlacement::kArcPoints ? i + 1 : 0;
    const Real dx = std::fabs(static_cast<Real>(x[i]) - x[j]);
    const Real dy = std::fabs(static_cast<Real>(y[i]) - y[j]);
    const Real towardX = py < 0 ? -dx : dx;
    const Real towardY = px < 0 ? dy : -dy;
    const std::int32_t clockwise =
        roundHalfEven(-std::atan2(towardY, towardX) * (720.0L / std::numbers::pi_v<Real>));
    return {{px + 384, py + 384}, ((clockwise % 1440) + 1440) % 1440};
  }

  std::int32_t outLast;
  std::array<float, GlyphPlacement::kArcPoints> x{};
  std::array<float, GlyphPlacement::kArcPoints> y{};
  std::array<float, GlyphPlacement::kArcPoints> length{};
  float total = 0;
};

TEST(EllipseShortcuts, ArcTablesFromKeptDirectionsPlaceAsFreshOnes) {
  // Every sample of ellipses of both orientations at several inner offsets, and a second
  // placement after the first so that the kept directions are reused: same anchor and angle.
  Canvas mockup(154, 154);
  OutlineModel outline{mockup};
  outline.initcs();
  for (const auto& [a, b] : {std::pair{70, 50}, std::pair{40, 75}, std::pair{69, 70}}) {
    outline.circling(a, b);
    ASSERT_NE(outline.semiA, outline.semiB);
    for (const std::int32_t offset : {-18, -77, -150}) {
      for (int pass = 0; pass < 2; ++pass) {
        const GlyphPlacement placement(outline, offset);
        const FreshArc fresh(outline, offset);
        for (std::int32_t h = 0; h < outline.outLast; h += pass == 0 ? 1 : 37) {
          const GlyphPlace got = placement.place(h);
          const GlyphPlace expected = fresh.place(h);
          ASSERT_EQ(got.anchor, expected.anchor)
              << a << "x" << b << " offset " << offset << " h " << h;
          ASSERT_EQ(got.angle, expected.angle)
              << a << "x" << b << " offset " << offset << " h " << h;
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmo
