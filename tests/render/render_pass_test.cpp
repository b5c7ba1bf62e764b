#include "render/render_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/preview.h"

namespace velmo {
namespace {

constexpr Color ink{0x00FF0000};

bool allPixels(const Canvas& canvas, Color color) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.pixel(x, y) != color) {
        return false;
      }
    }
  }
  return true;
}

// Protects the unzoomed reduction: pixels dropped from a group are ANDed into the kept one,
// so colours combine bitwise and a one-pixel line stays one column of the preview.
TEST(Preview, ReductionAndsTheDroppedPixels) {
  Canvas working(768, 768);
  Canvas preview(200, 200);
  working.setPixel(0, 0, Color(0x00FF00FF));
  working.setPixel(1, 0, Color(0x00FFFF00));
  for (int y = 0; y < 768; ++y) {
    working.setPixel(500, y, ink);
  }
  showpreview(preview, working, {});
  EXPECT_EQ(preview.pixel(0, 0), Color(0x00FF0000));
  int lineColumn = -1;
  for (int y = 0; y < 200; ++y) {
    std::vector<int> inkColumns;
    for (int x = 1; x < 200; ++x) {
      if (preview.pixel(x, y) != clWhite) {
        inkColumns.push_back(x);
      }
    }
    ASSERT_EQ(inkColumns.size(), 1u) << "row " << y;
    EXPECT_EQ(preview.pixel(inkColumns[0], y), ink);
    if (y == 0) {
      lineColumn = inkColumns[0];
    }
    EXPECT_EQ(inkColumns[0], lineColumn) << "row " << y;
  }
  EXPECT_EQ(preview.copyMode, CopyMode::MergeCopy);
}

// Protects the zoomed copy: the window at (left, top) arrives one to one, colours unchanged.
TEST(Preview, ZoomedWindowIsCopiedOneToOne) {
  Canvas working(768, 768);
  Canvas preview(200, 200);
  auto colourAt = [](int x, int y) { return Color(static_cast<std::uint32_t>(x * 4099 + y * 7)); };
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      working.setPixel(x, y, colourAt(x, y));
    }
  }
  showpreview(preview, working, {.zoomed = true, .left = 125, .top = 50});
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      ASSERT_EQ(preview.pixel(x, y), colourAt(x + 125, y + 50)) << x << "," << y;
    }
  }
}

// Protects the wipe: every pixel white whatever the canvas held, at the plain and a finer
// size, the copy mode left at WHITENESS.
TEST(RenderPass, WipeMakesEveryPixelWhite) {
  for (const int side : {768, 1536}) {
    Canvas working(side, side);
    working.bitmap().fill(ink);
    working.setPixel(side - 1, side - 1, clBlack);
    wipeWorkingCanvas(working);
    EXPECT_TRUE(allPixels(working, clWhite)) << side;
    EXPECT_EQ(working.copyMode, CopyMode::Whiteness);
  }
}

}  // namespace
}  // namespace velmo
