// Protects the ageing effects: how the ends of a line are drawn and pulled to a side, the
// smear walk and its test colours, scratches, the gauge, and an outline without samples.
#include "picture/ageing.h"
#include "controls/controls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "tests/paint/pixel_picture.h"

namespace velmo {
namespace {

using test::matchesPicture;

constexpr Color ink{0x00FF0000};     // the sliders' colour
constexpr Color picked{0x000000FF};  // the colour the seal was drawn in
constexpr Color other{0x00008000};   // a centre picture's own colour

// A generator that answers from a script and notes every range asked for.
struct ScriptedRandom {
  std::deque<int> answers;
  std::vector<int> ranges;

  RandomBelow function() {
    return [this](int range) {
      ranges.push_back(range);
      if (answers.empty()) {
        return 0;
      }
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    };
  }
};

// The classic Random(n) on a seeded Mersenne twister, as the program draws.
RandomBelow seeded(std::mt19937& engine) {
  return [&engine](int range) {
    return static_cast<int>((std::uint64_t{engine()} * static_cast<std::uint64_t>(range)) >> 32);
  };
}

// An outline with hand-picked samples: right, left, top, bottom and one odd point.
class AgeingTest : public ::testing::Test {
 protected:
  AgeingTest() : mockup(154, 154), outline(std::make_unique<OutlineModel>(mockup)) {
    const Point samples[] = {{100, 0}, {-100, 0}, {0, -100}, {0, 100}, {-33, 77}};
    outline->outLast = -1;
    for (const Point& p : samples) {
      ++outline->outLast;
      outline->outX[outline->outLast] = p.x;
      outline->outY[outline->outLast] = p.y;
    }
  }

  Canvas mockup;
  std::unique_ptr<OutlineModel> outline;  // the tables are too big for the stack
  Canvas working{768, 768};
  Gauge gauge{"Gauge2"};
};

// Eight draws per line in the given order and ranges; ends scale from the centre toward their
// samples with division truncating toward zero.
TEST_F(AgeingTest, LineEndsComeFromEightDrawsInOrder) {
  ScriptedRandom random{{4, 0, 1, 1, 2, 2, 99, 0}, {}};
  const AgeLine line = chooseAgeLine(*outline, {}, random.function());
  EXPECT_EQ(random.ranges, (std::vector<int>{5, 5, 5, 5, 5, 5, 100, 100}));
  // (-33, 77) at 149 %: -49.17 and 114.73 truncate to -49 and 114; (100, 0) at 50 %.
  EXPECT_EQ(line, (AgeLine{{384 - 49, 384 + 114}, {384 + 50, 384}}));
}

// A challenger replaces a sample when it lies further toward the chosen side; the tests run
// X before Y, each seeing what the one before it left.
TEST_F(AgeingTest, ChallengersPullTheEndsTowardTheChosenSide) {
  enum { right, left, top, bottom, odd };
  const struct {
    SmearDirection direction;
    int sample, challenger1, challenger2, expected;
  } cases[] = {
      {{0, 0}, left, right, top, left},       // no side: the first draw stays
      {{1, 0}, left, top, right, right},      // each further right wins in turn
      {{1, 0}, right, left, top, right},      // nothing beats the rightmost
      {{-1, 0}, odd, left, right, left},      //
      {{0, -1}, bottom, odd, top, top},       //
      {{0, 1}, top, left, odd, odd},          // 0 is below -100, 77 below 0
      {{1, 1}, left, bottom, top, bottom},    // X takes bottom; Y then compares it with itself
      {{-1, -1}, right, bottom, left, left},  // X takes bottom, Y keeps it; left beats it in X
  };
  for (const auto& c : cases) {
    // The same case for a (the first end) and, with scale 100 %, for b.
    ScriptedRandom random{
        {c.sample, c.sample, c.challenger1, c.challenger2, c.challenger1, c.challenger2, 50, 50},
        {}};
    const AgeLine line = chooseAgeLine(*outline, c.direction, random.function());
    const Point expected{outline->outX[c.expected] + 384, outline->outY[c.expected] + 384};
    EXPECT_EQ(line.from, expected) << c.direction.dx << "," << c.direction.dy << " " << c.sample;
    EXPECT_EQ(line.to, expected) << c.direction.dx << "," << c.direction.dy << " " << c.sample;
  }
}

// With a seeded generator on the default circle, the chosen side gathers most ends, and with
// no side the ends spread evenly.
TEST(AgeingStatistics, EndsGatherOnTheChosenSide) {
  Canvas mockup(154, 154);
  auto circle = std::make_unique<OutlineModel>(mockup);
  circle->initcs();
  circle->circling(70, 70);
  const struct {
    SmearDirection direction;
    double minShare, maxShare;  // of the ends on the chosen side (right half, or top half)
  } cases[] = {
      {{1, 0}, 0.80, 1.0},
      {{0, -1}, 0.80, 1.0},
      {{0, 0}, 0.45, 0.55},
  };
  for (const auto& c : cases) {
    std::mt19937 engine(20240611);
    const RandomBelow random = seeded(engine);
    int onSide = 0;
    const int lines = 2000;
    for (int i = 0; i < lines; ++i) {
      const AgeLine line = chooseAgeLine(*circle, c.direction, random);
      for (const Point& end : {line.from, line.to}) {
        onSide += c.direction.dy < 0 ? end.y < 384 : end.x > 384;
      }
    }
    const double share = static_cast<double>(onSide) / (2 * lines);
    EXPECT_GE(share, c.minShare) << c.direction.dx << "," << c.direction.dy;
    EXPECT_LE(share, c.maxShare) << c.direction.dx << "," << c.direction.dy;
  }
}

// T = 1 leaves every pixel as it was; T = 9 prolongs a run by 8 pixels in the walking
// direction, however the ends were given, and no further than the line's last pixel.
TEST_F(AgeingTest, ToleranceProlongsInkRunsByOneLessThanItself) {
  for (int x = 20; x <= 22; ++x) {
    working.setPixel(x, 50, ink);
  }
  working.setPixel(45, 50, ink);
  const Bitmap before = working.bitmap();
  smearline(working, {10, 50}, {50, 50}, 1, ink, picked);
  EXPECT_EQ(working.bitmap(), before);

  smearline(working, {50, 50}, {10, 50}, 9, ink, picked);
  EXPECT_TRUE(
      matchesPicture(working.bitmap(), {18, 50}, {"..###########..............######.."}, ink));
}

// A line exactly diagonal is walked along X from its left end and looks for the ink colour;
// the picked colour on it is left alone.
TEST_F(AgeingTest, DiagonalLineWalksAlongXAndTestsTheInkColour) {
  working.setPixel(3, 3, ink);
  working.setPixel(8, 8, picked);
  smearline(working, {12, 12}, {0, 0}, 3, ink, picked);
  EXPECT_TRUE(matchesPicture(working.bitmap(), {0, 0},
                             {"............",  //
                              "............",  //
                              "............",  //
                              "...#........",  //
                              "....#.......",  //
                              ".....#......",  //
                              "............",  //
                              "............",  //
                              "........+...",  //
                              "............"},
                             ink));
}

// A steeper line is walked along Y from its upper end and looks for the picked colour; the
// ink colour on it is left alone.
TEST_F(AgeingTest, SteepLineWalksAlongYAndTestsThePickedColour) {
  working.setPixel(5, 12, picked);
  working.setPixel(5, 20, ink);
  smearline(working, {5, 30}, {5, 10}, 3, ink, picked);
  for (int y = 10; y <= 30; ++y) {
    const Color expected = y >= 12 && y <= 14 ? picked : y == 20 ? ink : clWhite;
    EXPECT_EQ(working.pixel(5, y), expected) << y;
  }
  // One step across every two rows: the walk keeps to Bresenham's pixels.
  working.bitmap().fill(clWhite);
  working.setPixel(10, 40, picked);
  smearline(working, {10, 40}, {13, 46}, 4, ink, picked);
  EXPECT_TRUE(matchesPicture(working.bitmap(), {9, 40},
                             {".#....", "..#...", "..#...", "...#..", "......", "......", "......"},
                             picked));
}

// A steep line starting above the canvas is walked from there downward, and its part on the
// canvas is smeared.
TEST_F(AgeingTest, SteepLineFromAboveTheCanvasSmearsItsVisiblePart) {
  working.setPixel(5, 0, picked);
  working.setPixel(5, 6, picked);
  smearline(working, {5, 9}, {5, -40}, 3, ink, picked);
  for (int y = 0; y <= 10; ++y) {
    const bool inked = y <= 2 || (y >= 6 && y <= 8);
    EXPECT_EQ(working.pixel(5, y), inked ? picked : clWhite) << y;
  }
}

// A scratch is a white 1-pixel line without its end pixel; it whitens every colour it crosses,
// and the pen then holds the picked colour.
TEST_F(AgeingTest, ScratchesWhitenEveryColourAndLeaveThePenPicked) {
  working.bitmap().fill(other);
  ScriptedRandom random{{0, 1, 0, 0, 1, 1, 50, 50}, {}};
  const AgeingPass pass{.smear = false,
                        .passes = 1,
                        .lineCount = 1,
                        .tolerance = 3,
                        .direction = {},
                        .inkColor = ink,
                        .pickedColor = picked};
  drawAgeLines(working, *outline, pass, random.function(), gauge);
  // From (484, 384) to (284, 384): the end pixel (284, 384) stays.
  for (int x = 280; x <= 490; ++x) {
    EXPECT_EQ(working.pixel(x, 384), x >= 285 && x <= 484 ? clWhite : other) << x;
  }
  EXPECT_EQ(working.pixel(400, 383), other);
  EXPECT_EQ(working.pen.color, picked);
}

// The gauge counts the lines of a pass; the scratch half of the automatic correction counts
// on from N up to 2N.
TEST_F(AgeingTest, GaugeCountsLinesOverOneOrTwoPasses) {
  const struct {
    bool smear;
    int passes;
    std::vector<int> progress;
    int maxValue;
  } cases[] = {
      {true, 1, {1, 2, 3}, 3},
      {false, 1, {1, 2, 3}, 3},
      {true, 2, {1, 2, 3}, 6},
      {false, 2, {4, 5, 6}, 6},
  };
  for (const auto& c : cases) {
    gauge.progress = 0;
    gauge.visible = false;
    std::vector<int> seen;
    gauge.onProgress = [&seen](const Gauge& g) {
      if (g.progress != 0 && (seen.empty() || seen.back() != g.progress)) {
        seen.push_back(g.progress);
      }
    };
    std::mt19937 engine(7);
    const AgeingPass pass{.smear = c.smear, .passes = c.passes, .lineCount = 3, .tolerance = 3};
    drawAgeLines(working, *outline, pass, seeded(engine), gauge);
    EXPECT_EQ(seen, c.progress) << c.smear << " " << c.passes;
    EXPECT_EQ(gauge.maxValue, c.maxValue);
    EXPECT_TRUE(gauge.visible);
  }
}

// An outline without samples gives no lines and draws nothing from the generator.
TEST_F(AgeingTest, EmptyOutlineDrawsNoLines) {
  outline->outLast = -1;
  working.setPixel(384, 384, ink);
  const Bitmap before = working.bitmap();
  ScriptedRandom random;
  for (const bool smear : {true, false}) {
    const AgeingPass pass{.smear = smear, .passes = 1, .lineCount = 100, .tolerance = 9};
    drawAgeLines(working, *outline, pass, random.function(), gauge);
  }
  EXPECT_EQ(working.bitmap(), before);
  EXPECT_TRUE(random.ranges.empty());
}

// The automatic correction's direction is Random(3) - 1 for X, then for Y.
TEST(AgeingDirection, RandomDirectionTakesTwoDrawsOfThree) {
  ScriptedRandom random{{0, 2}, {}};
  EXPECT_EQ(randomDirection(random.function()), (SmearDirection{-1, 1}));
  EXPECT_EQ(random.ranges, (std::vector<int>{3, 3}));
}

}  // namespace
}  // namespace velmo
