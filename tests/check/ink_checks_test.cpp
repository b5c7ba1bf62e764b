// Protects the checks of the ink on made-up seals drawn four times finer (a pixel 13.6
// micrometres): thin bars and narrow slots are found where they are, and the corners a disc
// cannot reach (a stroke's end, a right angle) are not reported; the diameter and the rim.
#include "check/ink_checks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmo {
namespace {

constexpr int kScale = 4;

int pixelsOf(double millimetres) {
  return static_cast<int>(std::lround(millimetres / millimetresPerPixel(kScale)));
}

void fill(Bitmap& seal, int left, int top, int width, int height, Color colour = clBlack) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      seal.setPixel(x, y, colour);
    }
  }
}

RuleSet only(Rule rule, double min) {
  RuleSet rules;
  rules.name = "test";
  rules[rule] = Limits{min, std::nullopt};
  return rules;
}

struct Shape {
  const char* name;
  void (*draw)(Bitmap&);
  Rule rule;
  double limit;
  int expected;  // findings
};

// A bar `millimetres` wide and 80 pixels long.
template <int Microns>
void bar(Bitmap& seal) {
  fill(seal, 40, 60, 80, pixelsOf(Microns / 1000.0));
}

// A thick block with a slot of 0.1 mm cut across it.
void slot(Bitmap& seal) {
  fill(seal, 20, 20, 120, 120);
  fill(seal, 20, 75, 120, pixelsOf(0.1), clWhite);
}

// An L of 0.2 mm strokes: a right angle inside and out, two stroke ends.
void corner(Bitmap& seal) {
  fill(seal, 30, 30, pixelsOf(0.2), 100);
  fill(seal, 30, 130 - pixelsOf(0.2), 100, pixelsOf(0.2));
}

// A square block with a 0.3 mm square hole: no gap runs along it.
void wideHole(Bitmap& seal) {
  fill(seal, 20, 20, 120, 120);
  fill(seal, 60, 60, pixelsOf(0.3), pixelsOf(0.3), clWhite);
}

TEST(InkChecks, NarrowLinesAndGapsAreFoundAndCornersAreNot) {
  const Shape shapes[] = {
      {"0.08 mm bar at 0.10", bar<80>, Rule::LineWidth, 0.10, 1},
      {"0.12 mm bar at 0.10", bar<120>, Rule::LineWidth, 0.10, 0},
      {"0.12 mm bar at 0.15", bar<120>, Rule::LineWidth, 0.15, 1},
      {"0.1 mm slot as a gap at 0.15", slot, Rule::GapWidth, 0.15, 1},
      {"0.1 mm slot as a gap at 0.08", slot, Rule::GapWidth, 0.08, 0},
      {"right angle and stroke ends at 0.15", corner, Rule::LineWidth, 0.15, 0},
      {"right angle's inner corner as a gap", corner, Rule::GapWidth, 0.4, 0},
      {"0.3 mm hole at 0.25", wideHole, Rule::GapWidth, 0.25, 0},
  };
  for (const Shape& shape : shapes) {
    Bitmap seal(160, 160);
    shape.draw(seal);
    const std::vector<Finding> found = checkInk(seal, kScale, only(shape.rule, shape.limit));
    EXPECT_EQ(found.size(), static_cast<std::size_t>(shape.expected)) << shape.name;
    for (const Finding& finding : found) {
      EXPECT_EQ(finding.rule, shape.rule) << shape.name;
      EXPECT_LT(finding.measured, shape.limit) << shape.name;
      EXPECT_DOUBLE_EQ(finding.limit, shape.limit) << shape.name;
    }
  }
}

// However wide a workshop's limit, the seal is measured: a bar is narrower than a limit of a
// metre, but no run is longer than twice it.
TEST(InkChecks, AnyLimitIsMeasured) {
  Bitmap seal(160, 160);
  slot(seal);
  for (const double limit : {1000.0, 1e300}) {
    for (const Rule rule : {Rule::LineWidth, Rule::GapWidth}) {
      EXPECT_TRUE(checkInk(seal, kScale, only(rule, limit)).empty()) << limit;
    }
  }
}

TEST(InkChecks, AThinBarIsMeasuredWhereItIs) {
  Bitmap seal(160, 160);
  bar<80>(seal);
  const std::vector<Finding> found = checkInk(seal, kScale, only(Rule::LineWidth, 0.1));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].measured, 0.08, 0.01);
  // Centre (80, 80); the bar's rows 60..65 lie above it, y counting upward.
  const double mm = millimetresPerPixel(kScale);
  EXPECT_GT(found[0].x, -40 * mm);
  EXPECT_LT(found[0].x, 40 * mm);
  EXPECT_NEAR(found[0].y, (80 - 63) * mm, 3 * mm);
  EXPECT_NE(found[0].text.find("Линия"), std::string::npos);
}

TEST(InkChecks, DiameterAndRimOfARing) {
  // A ring 30 mm across whose rim is 0.5 mm wide, on a square 32 mm wide.
  const int side = pixelsOf(32);
  Bitmap seal(side, side);
  const double centre = side / 2.0;
  const double outer = pixelsOf(15);
  const double inner = outer - pixelsOf(0.5);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
      if (r <= outer && r > inner) {
        seal.setPixel(x, y, clBlack);
      }
    }
  }
  RuleSet rules;
  rules[Rule::Diameter] = Limits{40, 50};
  rules[Rule::RimWidth] = Limits{1.3, 1.4};
  const std::vector<Finding> found = checkInk(seal, kScale, rules);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].rule, Rule::Diameter);
  EXPECT_NEAR(found[0].measured, 30, 0.05);
  EXPECT_EQ(found[1].rule, Rule::RimWidth);
  EXPECT_NEAR(found[1].measured, 0.5, 0.03);
  EXPECT_NEAR(std::hypot(found[1].x, found[1].y), 15, 0.05);

  rules[Rule::Diameter] = Limits{20, 25};
  rules[Rule::RimWidth] = Limits{0.4, 0.6};
  const std::vector<Finding> tooLarge = checkInk(seal, kScale, rules);
  ASSERT_EQ(tooLarge.size(), 1u);
  EXPECT_EQ(tooLarge[0].rule, Rule::Diameter);
  EXPECT_DOUBLE_EQ(tooLarge[0].limit, 25);
}

}  // namespace
}  // namespace velmo
