// Protects where the seal lands in a page's own space: the place is read from the top-left
// corner of the page as shown (after its turn, within its crop box), and the seal stands
// upright as shown before its own angle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "stamp/stamp_place.h"

namespace velmo {
namespace {

struct Mapped {
  double x;
  double y;
};

Mapped apply(const std::array<double, 6>& m, double x, double y) {
  return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

struct PlaceCase {
  const char* name;
  PageFrame frame;
  StampPlace place;
  Mapped centre;  // where the seal's centre lands, in the page's own points
  Mapped up;      // where the seal's own up points, as a unit vector of the page's space
};

constexpr double kMm = 72.0 / 25.4;

class StampMatrixTable : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(StampMatrixTable, PutsTheCentreAndTurnsTheSeal) {
  const PlaceCase& c = GetParam();
  // A seal box 100 points square whose corner is not at 0, 0.
  const std::array<double, 6> m = stampMatrix(c.frame, c.place, 5, 7, 100);
  const Mapped centre = apply(m, 55, 57);
  EXPECT_NEAR(centre.x, c.centre.x, 1e-9);
  EXPECT_NEAR(centre.y, c.centre.y, 1e-9);
  const Mapped top = apply(m, 55, 58);
  EXPECT_NEAR(top.x - centre.x, c.up.x, 1e-9);
  EXPECT_NEAR(top.y - centre.y, c.up.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StampMatrixTable,
    ::testing::Values(
        PlaceCase{"upright", {0, 0, 595, 842, 0}, {10, 20, 0}, {10 * kMm, 842 - 20 * kMm}, {0, 1}},
        PlaceCase{"shifted_box",
                  {100, 200, 695, 1042, 0},
                  {10, 20, 0},
                  {100 + 10 * kMm, 1042 - 20 * kMm},
                  {0, 1}},
        // Turned a quarter clockwise for the reader: shown right is the page's up.
        PlaceCase{"rotate_90", {0, 0, 595, 842, 90}, {10, 20, 0}, {20 * kMm, 10 * kMm}, {-1, 0}},
        PlaceCase{
            "rotate_180", {0, 0, 595, 842, 180}, {10, 20, 0}, {595 - 10 * kMm, 20 * kMm}, {0, -1}},
        PlaceCase{"rotate_270",
                  {0, 0, 595, 842, 270},
                  {10, 20, 0},
                  {595 - 20 * kMm, 842 - 10 * kMm},
                  {1, 0}},
        // Counter-clockwise as seen: the seal's up leans left.
        PlaceCase{
            "angle_90", {0, 0, 595, 842, 0}, {10, 20, 90}, {10 * kMm, 842 - 20 * kMm}, {-1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StampPlace, IsOnThePageAsShownEdgesIncluded) {
  const PageFrame portrait{0, 0, 595, 842, 0};
  const PageFrame landscape{0, 0, 595, 842, 90};
  EXPECT_TRUE(placeOnPage(portrait, {0, 0, 0}));
  EXPECT_TRUE(placeOnPage(portrait, {595 / kMm, 842 / kMm, 0}));
  EXPECT_FALSE(placeOnPage(portrait, {-0.1, 10, 0}));
  EXPECT_FALSE(placeOnPage(portrait, {250, 10, 0}));
  EXPECT_TRUE(placeOnPage(landscape, {250, 10, 0}));
  EXPECT_FALSE(placeOnPage(landscape, {10, 250, 0}));
  EXPECT_FALSE(placeOnPage(portrait, {NAN, 10, 0}));
}

TEST(StampPlace, TurnsAreQuartersOfACircle) {
  EXPECT_EQ(normalisedRotate(0), 0);
  EXPECT_EQ(normalisedRotate(-90), 270);
  EXPECT_EQ(normalisedRotate(450), 90);
  EXPECT_EQ(normalisedRotate(100), 90);
  EXPECT_EQ(normalisedRotate(-9223372036854775807LL), 270);
}

}  // namespace
}  // namespace velmo
