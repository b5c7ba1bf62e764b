// Protects the ink colour: the sliders' composition and the recolouring of exactly the old
// colour, with its gauge.
#include "picture/ink_colour.h"
#include "controls/controls.h"

#include <gtest/gtest.h>

namespace velmo {
namespace {

// The sliders compose blue * 65536 + green * 256 + red, so red alone is the low byte.
TEST(InkColour, SlidersComposeBlueGreenRed) {
  const struct {
    int red, green, blue;
    std::uint32_t expected;
  } cases[] = {
      {255, 0, 0, 0x000000FF},        {0, 0, 255, 0x00FF0000},     {0, 255, 0, 0x0000FF00},
      {0x12, 0x34, 0x56, 0x00563412}, {255, 255, 255, 0x00FFFFFF}, {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sliderColour(c.red, c.green, c.blue), Color(c.expected))
        << c.red << " " << c.green << " " << c.blue;
  }
}

// Only pixels of exactly the old colour change; its neighbours in value, white and any other
// colour stay, wherever they lie.
TEST(InkColour, RecolouringChangesExactlyTheOldColour) {
  const Color from{0x00FF0000};
  const Color to{0x000000FF};
  Bitmap working(768, 768);
  const struct {
    int x, y;
    Color before, after;
  } pixels[] = {
      {0, 0, from, to},
      {767, 767, from, to},
      {767, 0, from, to},
      {400, 300, Color(0x00FF0001), Color(0x00FF0001)},
      {401, 300, Color(0x00FE0000), Color(0x00FE0000)},
      {402, 300, clWhite, clWhite},
      {403, 300, Color(0x00008000), Color(0x00008000)},
  };
  for (const auto& p : pixels) {
    working.setPixel(p.x, p.y, p.before);
  }
  Gauge gauge{"Gauge2"};
  gauge.visible = false;
  recolourInk(working, from, to, gauge);
  for (const auto& p : pixels) {
    EXPECT_EQ(working.pixel(p.x, p.y), p.after) << p.x << "," << p.y;
  }
  EXPECT_EQ(working.pixel(1, 1), clWhite);
  // The gauge ends where a count of 768 x + y over the pixels ends.
  EXPECT_EQ(gauge.maxValue, 589824);
  EXPECT_EQ(gauge.progress, 589823);
  EXPECT_TRUE(gauge.visible);
}

// Recolouring into white makes the seal vanish on the paper; a further recolouring from
// white then takes the whole background with it.
TEST(InkColour, WhiteInkThenTakesTheBackgroundAlong) {
  const Color blue{0x00FF0000};
  const Color red{0x000000FF};
  Bitmap working(768, 768);
  working.setPixel(10, 10, blue);
  Gauge gauge{"Gauge2"};
  recolourInk(working, blue, clWhite, gauge);
  EXPECT_EQ(working, Bitmap(768, 768));
  recolourInk(working, clWhite, red, gauge);
  EXPECT_EQ(working, Bitmap(768, 768, red));
}

}  // namespace
}  // namespace velmo
