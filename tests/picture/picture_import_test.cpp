// Protects the centre and frame previews: sampling, the brightness threshold, the copy of
// colours, the centre gauge, and the image taking a loaded picture's size.
#include "picture/picture_import.h"
#include "controls/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velmo {
namespace {

Bitmap pictureOf(int width, int height, const std::function<Color(int x, int y)>& colour) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.setPixel(x, y, colour(x, y));
    }
  }
  return picture;
}

struct CentrePreview {
  Canvas preview{centrePreviewSide, centrePreviewSide};
  Gauge gauge{"Gauge1"};

  CentrePreview() { gauge.visible = false; }

  void draw(const Bitmap& picture, int brightness = 0, bool blackAndWhite = true) {
    drawCentrePreview(picture, brightness, blackAndWhite, preview, gauge);
  }
  // The preview pixels that are black, as a predicate over (i, j) to compare with.
  void expectBlackWhere(const std::function<bool(int i, int j)>& black) const {
    int wrong = 0;
    for (int i = 0; i < centrePreviewSide; ++i) {
      for (int j = 0; j < centrePreviewSide; ++j) {
        const Color expected = black(i, j) ? clBlack : clWhite;
        if (preview.pixel(i, j) != expected && ++wrong <= 5) {
          ADD_FAILURE() << "preview pixel (" << i << ", " << j << ")";
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};

// The threshold 384 - brightness, on a 1 x 1 picture that fills the whole preview.
TEST(CentrePreview, ThresholdFollowsTheBrightness) {
  const struct {
    Color pixel;
    int brightness;
    bool black;
  } cases[] = {
      {Color::fromRgb(128, 128, 127), 0, true},     // sum 383
      {Color::fromRgb(128, 128, 128), 0, false},    // sum 384
      {clBlack, 383, true},                         // only pure black stays black
      {Color::fromRgb(1, 0, 0), 383, false},        // sum 1
      {clWhite, -384, true},                        // threshold 768: everything is black
      {Color::fromRgb(255, 255, 254), -383, true},  // sum 764 below 767
      {clWhite, -381, false},                       // 765 is not below 765
  };
  for (const auto& c : cases) {
    CentrePreview view;
    view.draw(Bitmap(1, 1, c.pixel), c.brightness);
    SCOPED_TRACE(c.brightness);
    view.expectBlackWhere([&](int, int) { return c.black; });
  }
}

// Nearest-neighbour sampling at i * W div 137, j * H div 137, the aspect ratio not kept.
TEST(CentrePreview, SamplesTheNearestPixelOfEachSquare) {
  {
    SCOPED_TRACE("274 x 274: every second pixel, the even ones");
    CentrePreview view;
    view.draw(pictureOf(274, 274,
                        [](int x, int y) { return x % 2 == 0 && y % 2 == 0 ? clBlack : clWhite; }));
    view.expectBlackWhere([](int, int) { return true; });
  }
  {
    SCOPED_TRACE("50 x 50: pixel (0, 0) covers the first 3 x 3 preview pixels");
    CentrePreview view;
    view.draw(pictureOf(50, 50, [](int x, int y) { return x == 0 && y == 0 ? clBlack : clWhite; }));
    view.expectBlackWhere([](int i, int j) { return i <= 2 && j <= 2; });
  }
  {
    SCOPED_TRACE("300 x 100: the left half of the top half becomes a square");
    CentrePreview view;
    view.draw(
        pictureOf(300, 100, [](int x, int y) { return x < 150 && y < 50 ? clBlack : clWhite; }));
    view.expectBlackWhere([](int i, int j) { return i <= 68 && j <= 68; });
  }
}

// Without the black-and-white option the sampled colours are copied as they are.
TEST(CentrePreview, CopiesColoursWhenNotBlackAndWhite) {
  const Bitmap picture =
      pictureOf(2, 1, [](int x, int) { return x == 0 ? Color(0x00123456) : Color(0x00ABCDEF); });
  CentrePreview view;
  view.draw(picture, 383, false);
  EXPECT_EQ(view.preview.pixel(0, 0), Color(0x00123456));
  EXPECT_EQ(view.preview.pixel(68, 136), Color(0x00123456));
  EXPECT_EQ(view.preview.pixel(69, 0), Color(0x00ABCDEF));
  EXPECT_EQ(view.preview.pixel(136, 136), Color(0x00ABCDEF));
}

// The gauge is shown while the preview is built, counts from 0 and reaches 100 only when
// the last pixel (136, 136) is about to be drawn; then it is hidden.
TEST(CentrePreview, GaugeReachesFullOnlyAtTheLastPixel) {
  CentrePreview view;
  view.preview.bitmap().fill(clRed);
  view.gauge.progress = 40;  // left over from an earlier build
  std::vector<int> seen;
  bool lastPixelPending = false;
  view.gauge.onProgress = [&](const Gauge& gauge) {
    if (!gauge.visible) {
      return;
    }
    seen.push_back(gauge.progress);
    if (gauge.progress == 100) {
      lastPixelPending =
          view.preview.pixel(136, 135) == clBlack && view.preview.pixel(136, 136) == clRed;
    }
  };
  view.draw(Bitmap(3, 3, clBlack));
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], 40);  // shown as it was
  EXPECT_EQ(seen[1], 0);
  EXPECT_EQ(seen.back(), 100);
  EXPECT_EQ(seen.size(), 102u);  // shown, then 0..100 one step at a time
  EXPECT_TRUE(lastPixelPending);
  EXPECT_FALSE(view.gauge.visible);
  EXPECT_EQ(view.preview.pixel(136, 136), clBlack);
}

// With no picture ever loaded the preview is plain paper and nothing fails.
TEST(CentrePreview, NoPictureGivesAWhitePreview) {
  CentrePreview view;
  view.preview.bitmap().fill(clRed);
  view.draw(Bitmap{}, -384);
  view.expectBlackWhere([](int, int) { return false; });
  EXPECT_FALSE(view.gauge.visible);
}

// The frame preview: grey below the fixed sum 384, white from it, sampled i * W div 60,
// j * H div 40; the built-in 1 x 20 band gives 14 grey, 18 white and 8 grey rows.
TEST(FramePreview, GreyBelowTheFixedThreshold) {
  Canvas preview(framePreviewWidth, framePreviewHeight);
  const Bitmap band =
      pictureOf(1, 20, [](int, int y) { return y < 7 || y >= 16 ? clBlack : clWhite; });
  drawFramePreview(band, preview);
  for (int j = 0; j < framePreviewHeight; ++j) {
    const Color expected = j < 14 || j >= 32 ? clGray : clWhite;
    for (int i = 0; i < framePreviewWidth; ++i) {
      ASSERT_EQ(preview.pixel(i, j), expected) << i << ", " << j;
    }
  }
  const Bitmap halves = pictureOf(2, 1, [](int x, int) {
    return x == 0 ? Color::fromRgb(128, 128, 127) : Color::fromRgb(128, 128, 128);
  });
  drawFramePreview(halves, preview);
  EXPECT_EQ(preview.pixel(29, 39), clGray);
  EXPECT_EQ(preview.pixel(30, 0), clWhite);
}

// An image takes the loaded picture at its own size.
TEST(TakePicture, ImageIsSizedToItsPicture) {
  Image image("Image4");
  image.bounds = {5, 6, 10, 10};
  takePicture({image.canvas, image.bounds}, Bitmap(30, 20, clBlack));
  EXPECT_EQ(image.canvas.width(), 30);
  EXPECT_EQ(image.canvas.height(), 20);
  EXPECT_EQ(image.bounds, (Rect{5, 6, 35, 26}));
  EXPECT_EQ(image.canvas.pixel(29, 19), clBlack);
}

}  // namespace
}  // namespace velmo
