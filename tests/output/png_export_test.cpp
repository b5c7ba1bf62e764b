// Protects the PNG export: paper transparent, ink opaque in the ink colour, and a picture our
// own decoder reads back as the seal on white.
#include "output/png_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "picture/picture_decoder.h"

// The test's own static copy of the decoder, to see the alpha channel the program drops.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace velmo {
namespace {

constexpr Color ink{0x00563412};  // red 0x12, green 0x34, blue 0x56

struct Rgba {
  std::uint8_t red, green, blue, alpha;
  friend bool operator==(Rgba, Rgba) = default;
};

class PngExport : public ::testing::Test {
 protected:
  void SetUp() override {
    working.setPixel(0, 0, ink);
    working.setPixel(767, 767, clBlack);
    working.setPixel(100, 200, Color(0x00FFFFFE));  // near-white is ink
    Gauge gauge{"Gauge2"};
    const Result<std::string> encoded = encodeSealPng(working, ink, gauge);
    ASSERT_TRUE(encoded.ok());
    png = encoded.value();
  }

  Bitmap working{768, 768};
  std::string png;
};

// Paper pixels are fully transparent, ink pixels opaque in the ink colour, whatever colour
// they had on the canvas.
TEST_F(PngExport, PaperIsTransparentAndInkOpaque) {
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, decltype(&std::free)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                            static_cast<int>(png.size()), &width, &height, &channels, 4),
      &std::free);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(width, 768);
  ASSERT_EQ(height, 768);
  EXPECT_EQ(channels, 4);
  const auto rgba = [&](int x, int y) {
    const stbi_uc* p = pixels.get() + (static_cast<std::size_t>(y) * 768 + x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  const Rgba inkPixel{0x12, 0x34, 0x56, 255};
  EXPECT_EQ(rgba(0, 0), inkPixel);
  EXPECT_EQ(rgba(767, 767), inkPixel);
  EXPECT_EQ(rgba(100, 200), inkPixel);
  EXPECT_EQ(rgba(1, 0).alpha, 0);
  EXPECT_EQ(rgba(384, 384).alpha, 0);
}

// Laid on white paper, as the program's own decoder shows it, the picture is the seal in two
// colours.
TEST_F(PngExport, ReadsBackAsTheSealOnWhite) {
  const Result<Bitmap> decoded =
      decodePicture(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  Bitmap expected(768, 768);
  expected.setPixel(0, 0, ink);
  expected.setPixel(767, 767, ink);
  expected.setPixel(100, 200, ink);
  EXPECT_EQ(decoded.value(), expected);
}

}  // namespace
}  // namespace velmo
