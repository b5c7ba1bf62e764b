// Protects the program's own pictures in assets/: they decode as black on white, in the sizes
// the frame band and the centre block are laid out for, and the framed patterns keep their
// unbroken rims.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/picture_decoder.h"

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
      {"rusgerb.bmp", 270, 270, false}, {"r1.bmp", 1, 20, true},  {"r2.bmp", 36, 5, false},
      {"r3.bmp", 36, 27, true},         {"r4.bmp", 36, 27, true},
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
