// Protects the BMP export to the byte: both headers, the palette, the bottom-up rows and the
// rule that only exact white is paper.
#include "output/bmp_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace velmo {
namespace {

constexpr Color defaultInk{0x00FF0000};  // the sliders at red 0, green 0, blue 255

std::uint32_t littleEndian(const std::string& bytes, std::size_t offset, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(i)]);
  }
  return value;
}

std::string encode(const Bitmap& working, Color ink = defaultInk) {
  Gauge gauge{"Gauge2"};
  return encodeSealBmp(working, ink, gauge);
}

// Every header field, at its offset, with its size and value.
TEST(BmpExport, HeadersHoldEveryFieldExactly) {
  const std::string bytes = encode(Bitmap(768, 768));
  ASSERT_EQ(bytes.size(), 590902u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  const struct {
    std::size_t offset;
    int size;
    std::uint32_t value;
  } fields[] = {
      {2, 4, 590902},  {6, 2, 0},    {8, 2, 0},  {10, 4, 1078}, {14, 4, 40},
      {18, 4, 768},    {22, 4, 768}, {26, 2, 1}, {28, 2, 8},    {30, 4, 0},
      {34, 4, 589824}, {38, 4, 0},   {42, 4, 0}, {46, 4, 0},    {50, 4, 0},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(littleEndian(bytes, f.offset, f.size), f.value) << "offset " << f.offset;
  }
}

// Palette entry 0 is the ink as blue, green, red, 0 (255, 0, 0, 0 by default), entry 1 white,
// and the entries no pixel uses are zeros.
TEST(BmpExport, PaletteHoldsInkThenWhite) {
  const struct {
    Color ink;
    std::string entry;
  } cases[] = {
      {defaultInk, std::string("\xFF\x00\x00\x00", 4)},
      {Color(0x00563412), std::string("\x56\x34\x12\x00", 4)},
      {clBlack, std::string(4, '\0')},
  };
  for (const auto& c : cases) {
    const std::string bytes = encode(Bitmap(768, 768), c.ink);
    EXPECT_EQ(bytes.substr(54, 4), c.entry) << c.ink.value;
    EXPECT_EQ(bytes.substr(58, 4), std::string("\xFF\xFF\xFF\x00", 4));
    EXPECT_EQ(bytes.substr(62, 1078 - 62), std::string(1078 - 62, '\0'));
  }
}

// Before any render the canvas is white, and every one of the 589,824 pixel bytes is 1.
TEST(BmpExport, WhiteCanvasGivesOnlyPaper) {
  const std::string bytes = encode(Bitmap(768, 768));
  EXPECT_EQ(bytes.substr(1078), std::string(589824, '\1'));
}

// Rows run bottom-up: the top-left pixel is the first byte of the last row, at 590,134; any
// colour but exact white, near-white included, is ink.
TEST(BmpExport, RowsRunBottomUpAndOnlyExactWhiteIsPaper) {
  Bitmap working(768, 768);
  const struct {
    int x, y;
    Color colour;
    std::size_t offset;
  } pixels[] = {
      {0, 0, defaultInk, 590134},
      {767, 0, Color(0x00FFFFFE), 590134 + 767},
      {0, 767, Color(0x00FEFFFF), 1078},
      {5, 766, Color(0x00FFFEFF), 1078 + 768 + 5},
      {400, 384, clBlack, 1078 + 383 * 768 + 400},
  };
  for (const auto& p : pixels) {
    working.setPixel(p.x, p.y, p.colour);
  }
  const std::string bytes = encode(working);
  for (const auto& p : pixels) {
    EXPECT_EQ(bytes[p.offset], '\0') << p.x << "," << p.y;
  }
  EXPECT_EQ(std::count(bytes.begin() + 1078, bytes.end(), '\0'), 5);
}

}  // namespace
}  // namespace velmo
