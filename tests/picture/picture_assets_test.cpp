// Protects the program's own pictures in assets/: they decode as black on white, in the sizes
// the frame band and the centre block are laid out for, and the framed patterns keep their
// unbroken rims.
#include <gtest/gtest.h>

#include <filesystem>

#include "picture/picture_decoder.h"

namespace velmo {
namespace {

bool rowIsInk(const Bitmap& picture, int y) {
  for (int x = 0; x < picture.width(); ++x) {
    if (picture.pixel(x, y) != clBlack) {
      return false;
    }
  }
  return true;
}

TEST(PictureAssets, BlackOnWhiteInTheirSizes) {
  const struct {
    const char* name;
    int width;
    int height;
    bool rims;
  } cases[] = {
      // Drawn four times finer than the band's and the centre's layout, for seals drawn finer;
      // r1.bmp is the frame picture the window starts with.
      {"rusgerb.bmp", 1080, 1080, false}, {"r1.bmp", 1, 20, true},    {"r2.bmp", 144, 20, false},
      {"r3.bmp", 144, 108, true},         {"r4.bmp", 144, 108, true},
  };
  const std::filesystem::path assets = std::filesystem::path(VELMO_SOURCE_ROOT) / "assets";
  for (const auto& c : cases) {
    const Result<Bitmap> picture = loadPicture(assets / c.name);
    ASSERT_TRUE(picture.ok()) << c.name << ": " << picture.error();
    const Bitmap& bitmap = picture.value();
    EXPECT_EQ(bitmap.width(), c.width) << c.name;
    EXPECT_EQ(bitmap.height(), c.height) << c.name;
    int ink = 0;
    for (std::uint32_t pixel : bitmap.pixels()) {
      ASSERT_TRUE(Color(pixel) == clBlack || Color(pixel) == clWhite) << c.name;
      ink += Color(pixel) == clBlack ? 1 : 0;
    }
    EXPECT_GT(ink, 0) << c.name;
    EXPECT_LT(ink, bitmap.width() * bitmap.height()) << c.name;
    if (c.rims) {
      // Row 0 faces away from the centre; a band inside the outline starts at row 1.
      EXPECT_TRUE(rowIsInk(bitmap, 1)) << c.name;
      EXPECT_TRUE(rowIsInk(bitmap, bitmap.height() - 1)) << c.name;
    }
  }
}

}  // namespace
}  // namespace velmo
