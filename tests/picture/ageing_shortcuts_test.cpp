// Protects the shortcut the ageing lines take for speed, which must change no pixel: a pass
// walks its lines over a compact copy of the canvas and writes back only what changed. Each
// case is checked against the lines drawn plainly, pixel by pixel on the canvas itself.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "controls/controls.h"
#include "paint/raster.h"
#include "picture/ageing.h"

namespace velmo {
namespace {

// The smear of one line read and written straight on the canvas.
void plainSmear(Canvas& working, AgeLine line, int tolerance, Color ink, Color picked) {
  const bool steep = std::llabs(std::int64_t{line.to.x} - line.from.x) <
                     std::llabs(std::int64_t{line.to.y} - line.from.y);
  const Color wanted = steep ? picked : ink;
  int count = 0;
  raster::line(line.from, line.to, raster::LineEnd::Drawn, raster::Window{}, [&](int x, int y) {
    if (working.pixel(x, y) == wanted) {
      count = tolerance;
    }
    if (count > 0) {
      working.setPixel(x, y, wanted);
    }
    --count;
  });
}

// A pass drawn plainly: the same draws and gauge steps, each line on the canvas at once.
void plainPass(Canvas& working, const OutlineModel& outline, const AgeingPass& pass,
               const RandomBelow& random, Gauge& gauge) {
  gauge.setMaxValue(pass.lineCount * pass.passes);
  gauge.setProgress(0);
  gauge.show(true);
  if (outline.outLast < 0) {
    return;
  }
  const int offset = !pass.smear && pass.passes == 2 ? pass.lineCount : 0;
  for (int i = 1; i <= pass.lineCount; ++i) {
    gauge.setProgress(offset + i);
    const AgeLine line = chooseAgeLine(outline, pass.direction, random);
    if (pass.smear) {
      plainSmear(working, line, pass.tolerance, pass.inkColor, pass.pickedColor);
    } else {
      working.pen.color = clWhite;
      working.moveTo(line.from.x, line.from.y);
      working.lineTo(line.to.x, line.to.y);
      working.pen.color = pass.pickedColor;
    }
  }
}

// What a pass leaves behind besides its pixels: the gauge's steps and the generator's draws.
struct Trace {
  std::vector<int> progress;
  std::vector<int> ranges;
};

class AgeingShortcutsTest : public ::testing::Test {
 protected:
  AgeingShortcutsTest() : mockup(154, 154), outline(std::make_unique<OutlineModel>(mockup)) {}

  // Samples spread so that the lines cross the canvas, run off it and along its edges.
  void pickOutline(int samples) {
    outline->outLast = samples - 1;
    for (int i = 0; i < samples; ++i) {
      outline->outX[i] = pick(-420, 420);
      outline->outY[i] = pick(-420, 420);
    }
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }

  // Runs a pass with a generator seeded `seed`, noting the gauge and the draws.
  Trace run(bool plain, Canvas& working, const AgeingPass& pass, std::uint32_t seed) {
    Trace trace;
    std::mt19937 draws(seed);
    const RandomBelow random = [&](int range) {
      trace.ranges.push_back(range);
      return static_cast<int>((std::uint64_t{draws()} * static_cast<std::uint64_t>(range)) >> 32);
    };
    Gauge gauge{"Gauge2"};
    gauge.onProgress = [&](const Gauge& g) { trace.progress.push_back(g.progress); };
    if (plain) {
      plainPass(working, *outline, pass, random, gauge);
    } else {
      drawAgeLines(working, *outline, pass, random, gauge);
    }
    return trace;
  }

  std::mt19937 engine{2024};
  Canvas mockup;
  std::unique_ptr<OutlineModel> outline;  // the tables are too big for the stack
};

TEST_F(AgeingShortcutsTest, PassesGiveWhatPlainLinesGive) {
  // Many passes on canvases of several shapes (widths not a multiple of 8 among them), in
  // pictures of the test colours, white, another colour and one with bits above RGB, with
  // test colours that differ, coincide or are white, smeared or scratched, in either pen mode.
  constexpr std::array<std::array<int, 2>, 6> sizes{
      {{768, 768}, {301, 517}, {517, 301}, {13, 768}, {768, 5}, {1, 1}}};
  const std::array<Color, 5> colours{Color(0x00FF0000), Color(0x000000FF), clWhite,
                                     Color(0x00123456), Color(0xFF0000FF)};
  for (int round = 0; round < 60; ++round) {
    const auto [width, height] = sizes[static_cast<std::size_t>(round) % sizes.size()];
    Canvas shortcut(width, height);
    // Blobs of colour, so that runs of the wanted colours are met and prolonged.
    for (int blob = 0; blob < 40; ++blob) {
      shortcut.brush.color = colours[static_cast<std::size_t>(pick(0, 4))];
      shortcut.pen.color = shortcut.brush.color;
      const int x = pick(-20, width);
      const int y = pick(-20, height);
      shortcut.ellipse(x, y, x + pick(1, 120), y + pick(1, 120));
    }
    shortcut.pen.mode = round % 7 == 3 ? PenMode::NotXor : PenMode::Copy;
    shortcut.pen.color = clBlack;
    shortcut.moveTo(-1, -1);
    Canvas plain = shortcut;
    pickOutline(pick(1, 40));
    const AgeingPass pass{
        .smear = round % 3 != 0,
        .passes = pick(1, 2),
        .lineCount = pick(0, 300),
        .tolerance = pick(0, 10),
        .direction = {pick(-1, 1), pick(-1, 1)},
        .inkColor = colours[static_cast<std::size_t>(pick(0, 4))],
        .pickedColor = colours[static_cast<std::size_t>(pick(0, 4))],
    };
    const std::uint32_t seed = static_cast<std::uint32_t>(round);
    const Trace expected = run(true, plain, pass, seed);
    const Trace got = run(false, shortcut, pass, seed);
    ASSERT_EQ(shortcut.bitmap(), plain.bitmap()) << "round " << round;
    EXPECT_EQ(got.progress, expected.progress) << "round " << round;
    EXPECT_EQ(got.ranges, expected.ranges) << "round " << round;
    EXPECT_EQ(shortcut.pen.color, plain.pen.color) << "round " << round;
    EXPECT_EQ(shortcut.penPos(), plain.penPos()) << "round " << round;
  }
}

TEST_F(AgeingShortcutsTest, SmearlineGivesWhatThePlainSmearGives) {
  // Single smears, as the seal page's own smearline draws them, against the plain smear.
  Canvas working(200, 150);
  for (int blob = 0; blob < 30; ++blob) {
    working.brush.color = blob % 2 == 0 ? Color(0x00FF0000) : Color(0x000000FF);
    working.pen.color = working.brush.color;
    const int x = pick(-20, 200);
    const int y = pick(-20, 150);
    working.ellipse(x, y, x + pick(1, 60), y + pick(1, 60));
  }
  Canvas plain = working;
  for (int round = 0; round < 2000; ++round) {
    const AgeLine line{{pick(-100, 300), pick(-100, 250)}, {pick(-100, 300), pick(-100, 250)}};
    const int tolerance = pick(1, 9);
    smearline(working, line.from, line.to, tolerance, Color(0x00FF0000), Color(0x000000FF));
    plainSmear(plain, line, tolerance, Color(0x00FF0000), Color(0x000000FF));
    ASSERT_EQ(working.bitmap(), plain.bitmap()) << "round " << round;
  }
}

TEST_F(AgeingShortcutsTest, NotesOfTheBitmapStayTrue) {
  // Writing back only what changed keeps a plain-RGB canvas known as such and says the canvas
  // was written exactly when a pixel changed.
  Canvas working(768, 768);
  working.brush.color = Color(0x00FF0000);
  working.pen.color = Color(0x00FF0000);
  working.ellipse(100, 100, 668, 668);
  pickOutline(30);
  const Bitmap before = std::as_const(working).bitmap();
  working.seen();
  for (const bool smear : {true, false}) {
    const AgeingPass pass{.smear = smear,
                          .lineCount = 200,
                          .tolerance = 5,
                          .inkColor = Color(0x00FF0000),
                          .pickedColor = Color(0x00FF0000)};
    run(false, working, pass, 9);
    EXPECT_TRUE(working.plainRgb()) << smear;
  }
  EXPECT_TRUE(working.writtenSinceSeen());
  EXPECT_NE(std::as_const(working).bitmap(), before);
  // Smearing a colour the canvas does not hold changes nothing.
  working.seen();
  const AgeingPass nothing{.lineCount = 200,
                           .tolerance = 9,
                           .inkColor = Color(0x00123456),
                           .pickedColor = Color(0x00654321)};
  const Bitmap snapshot = std::as_const(working).bitmap();
  run(false, working, nothing, 10);
  EXPECT_EQ(std::as_const(working).bitmap(), snapshot);
  EXPECT_FALSE(working.writtenSinceSeen());
}

}  // namespace
}  // namespace velmo
