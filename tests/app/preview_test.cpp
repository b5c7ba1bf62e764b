#include <gtest/gtest.h>

#include "tests/app/form_fixture.h"

namespace velmo {
namespace {

constexpr Color markA{0x00112233};
constexpr Color markB{0x00445566};
constexpr Color markC{0x00778899};

bool contains(const Canvas& canvas, Color color) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.pixel(x, y) == color) {
        return true;
      }
    }
  }
  return false;
}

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

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override { form.Button3Click(); }

  FormFixture fixture;
  TForm1& form = *fixture.form;
  Canvas& working = form.Image5.canvas;
  Canvas& preview = form.Image6.canvas;
};

// Protects the preview before any render: refreshing it (by zooming) shows white.
TEST_F(PreviewTest, ZoomBeforeAnyRenderShowsWhite) {
  preview.bitmap().fill(clGray);
  form.SpeedButton16Click();
  EXPECT_TRUE(allPixels(preview, clWhite));
}

// Protects the zoomed window at the start positions: working pixels 284..483 in each
// direction, one to one, and nothing from just outside.
TEST_F(PreviewTest, ZoomedWindowAtTheStartShows284To483) {
  working.setPixel(284, 284, markA);
  working.setPixel(483, 483, markB);
  working.setPixel(384, 384, markB);
  working.setPixel(283, 300, markC);
  working.setPixel(300, 283, markC);
  working.setPixel(484, 400, markC);
  working.setPixel(400, 484, markC);
  form.SpeedButton16Click();
  EXPECT_EQ(preview.pixel(0, 0), markA);
  EXPECT_EQ(preview.pixel(199, 199), markB);
  EXPECT_EQ(preview.pixel(100, 100), markB);
  EXPECT_FALSE(contains(preview, markC));
}

// Protects the far end of the scroll range: at 567 the window shows 567..766, so the working
// canvas's last column and row never appear.
TEST_F(PreviewTest, ZoomedWindowAtTheEndNeverShowsTheLastColumnOrRow) {
  for (int i = 0; i < 768; ++i) {
    working.setPixel(767, i, markC);
    working.setPixel(i, 767, markC);
  }
  working.setPixel(567, 567, markA);
  working.setPixel(766, 766, markB);
  form.SpeedButton16Click();
  form.ScrollBar1.setPosition(1000);
  form.ScrollBar2.setPosition(1000);
  EXPECT_EQ(form.ScrollBar1.position, 567);
  EXPECT_EQ(preview.pixel(0, 0), markA);
  EXPECT_EQ(preview.pixel(199, 199), markB);
  EXPECT_FALSE(contains(preview, markC));
}

// Protects which scroll bar moves which edge: the horizontal one the left, the vertical one
// the top; each move refreshes the preview.
TEST_F(PreviewTest, ScrollBarsMoveTheWindow) {
  working.setPixel(300, 284, markA);
  working.setPixel(284, 310, markB);
  form.SpeedButton16Click();
  form.ScrollBar2.setPosition(300);
  EXPECT_EQ(preview.pixel(0, 0), markA);
  form.ScrollBar2.setPosition(284);
  form.ScrollBar1.setPosition(310);
  EXPECT_EQ(preview.pixel(0, 0), markB);
}

// Protects the unzoomed preview: the whole canvas reduced, a lone dark pixel still showing.
TEST_F(PreviewTest, UnzoomedPreviewShowsTheWholeCanvasReduced) {
  working.setPixel(767, 767, clBlack);
  form.SpeedButton16Click();
  form.SpeedButton16Click();
  EXPECT_EQ(preview.pixel(199, 199), clBlack);
}

// Protects "Создать!": whatever was on the working canvas is wiped, the seal is drawn fresh in
// the ink of the sliders alone, and the preview shows the reduced fresh canvas.
TEST_F(PreviewTest, RenderPassWipesAndRefreshesThePreview) {
  working.bitmap().fill(markA);
  preview.bitmap().fill(markB);
  form.TrackBar2.setPosition(markC.red());
  form.TrackBar3.setPosition(markC.green());
  form.TrackBar4.setPosition(markC.blue());
  ASSERT_EQ(form.inkColor, markC);
  form.Button6.click();
  int ink = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      const Color c = working.pixel(x, y);
      ASSERT_TRUE(c == clWhite || c == markC) << x << "," << y;
      ink += c == markC ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 1000);
  EXPECT_EQ(working.pixel(0, 0), clWhite);
  EXPECT_EQ(form.pickedColor, markC);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Color c = preview.pixel(x, y);
      ASSERT_TRUE(c == clWhite || c == markC) << x << "," << y;
    }
  }
  EXPECT_EQ(preview.pixel(0, 0), clWhite);
  EXPECT_EQ(preview.pixel(100, 190), markC);  // the outer rim at the bottom, rows 729..732
}

}  // namespace
}  // namespace velmo
