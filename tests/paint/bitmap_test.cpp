// Protects the bitmap's value: a picture held as palette indexes and a bitmap whose rows are
// laid out only when needed read, copy, compare and take writes exactly as plain colours do.
#include "paint/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velmo {
namespace {

constexpr Color kYellow{0x0000FFFF};

// A bitmap of plain colours with the pixels of `picture`, laid out one by one.
Bitmap plainCopy(const Bitmap& picture) {
  Bitmap plain(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      plain.setPixel(x, y, picture.pixel(x, y));
    }
  }
  return plain;
}

struct IndexedCase {
  int bits;
  int width;
  std::vector<std::uint8_t> indexes;  // two rows
  std::vector<Color> expected;        // row by row
};

TEST(Bitmap, PaletteIndexesReadAsTheirColours) {
  const std::vector<std::uint32_t> palette = {clBlack.value, clWhite.value, clRed.value,
                                              clBlue.value};
  const Color k = clBlack, w = clWhite, r = clRed, b = clBlue;
  const std::vector<IndexedCase> cases = {
      {1, 10, {0b10110000, 0b01000000, 0b01111111, 0b11000000}, {w, k, w, w, k, k, k, k, k, w,
                                                                 k, w, w, w, w, w, w, w, w, w}},
      {2, 5, {0b00011011, 0b11000000, 0b11100100, 0b01000000}, {k, w, r, b, b, b, r, w, k, w}},
      // The second half of the palette is missing: black.
      {4, 3, {0x12, 0xF0, 0x30, 0x00}, {w, r, k, b, k, k}},
      {8, 2, {3, 1, 0, 2}, {b, w, k, r}},
  };
  for (const IndexedCase& c : cases) {
    SCOPED_TRACE(c.bits);
    const Bitmap picture = Bitmap::withPalette(c.width, 2, c.bits, palette, c.indexes);
    ASSERT_EQ(picture.width(), c.width);
    ASSERT_EQ(picture.height(), 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < c.width; ++x) {
        EXPECT_EQ(picture.pixel(x, y), c.expected[static_cast<std::size_t>(y * c.width + x)])
            << x << ", " << y;
      }
    }
    EXPECT_EQ(picture.pixel(c.width, 0), clNone);
    EXPECT_EQ(picture.pixel(0, -1), clNone);
    // Laid out as colours, the rows say the same.
    Bitmap laidOut = picture;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < c.width; ++x) {
        EXPECT_EQ(Color(laidOut.row(y)[static_cast<std::size_t>(x)]), picture.pixel(x, y));
      }
    }
    EXPECT_EQ(laidOut, picture);
    EXPECT_EQ(plainCopy(picture), picture);
  }
}

TEST(Bitmap, AWriteOnAPictureKeepsEveryOtherPixel) {
  const Bitmap picture = Bitmap::withPalette(9, 3, 1, {clBlack.value, clWhite.value},
                                             {0xAA, 0x80, 0x55, 0x00, 0xFF, 0x80});
  const Bitmap before = plainCopy(picture);
  Bitmap written = picture;
  written.setPixel(4, 0, clGreen);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(written.pixel(x, y), x == 4 && y == 0 ? clGreen : before.pixel(x, y)) << x << y;
    }
  }
  EXPECT_NE(written, picture);
  // The copy it was made from is untouched.
  EXPECT_EQ(picture, before);
}

TEST(Bitmap, RowsNotYetWrittenReadAsTheFill) {
  Bitmap bitmap(4, 300, kYellow);
  EXPECT_EQ(bitmap.pixel(3, 299), kYellow);
  bitmap.setPixel(1, 2, clBlue);
  const Bitmap copy = bitmap;
  EXPECT_EQ(copy.pixel(1, 2), clBlue);
  EXPECT_EQ(copy.pixel(0, 2), kYellow);
  EXPECT_EQ(copy.pixel(2, 250), kYellow);
  EXPECT_EQ(copy.pixels().size(), 1200u);
  EXPECT_EQ(Color(copy.pixels()[1199]), kYellow);
  EXPECT_EQ(copy, bitmap);
  // Filled again, every row is the new colour, those written included.
  bitmap.fill(clRed);
  EXPECT_EQ(bitmap.pixel(1, 2), clRed);
  EXPECT_EQ(Color(bitmap.row(299)[0]), clRed);
  EXPECT_EQ(bitmap, Bitmap(4, 300, clRed));
  EXPECT_NE(bitmap, copy);
  // A bitmap moved from is empty.
  Bitmap moved = std::move(bitmap);
  EXPECT_EQ(bitmap.width(), 0);
  EXPECT_EQ(moved.pixel(3, 299), clRed);
}

}  // namespace
}  // namespace velmo
