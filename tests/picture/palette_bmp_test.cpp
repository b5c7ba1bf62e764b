// Protects the decoder's own reading of palette BMPs: pixel for pixel what stb_image reads
// from the same file given a full palette, in every depth, layout, width and palette size.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "picture/picture_decoder.h"
#include "picture/picture_headers.h"
#include "tools/bmp_writer.h"

namespace velmo {
namespace {

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// stb_image's reading of the file rewritten with its full palette, as 0x00BBGGRR.
Bitmap readByStb(const std::vector<std::uint8_t>& file) {
  const Result<BmpHeader> header = readBmpHeader(file);
  EXPECT_TRUE(header.ok());
  int width = 0;
  int height = 0;
  int channels = 0;
  EXPECT_NE(
      stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels),
      0);
  height = std::abs(height);
  const std::vector<std::uint8_t> full =
      withFullPalette(file, header.value(), bmpImageBytes(header.value(), width, height));
  const std::unique_ptr<stbi_uc, StbFree> rgb(stbi_load_from_memory(
      full.data(), static_cast<int>(full.size()), &width, &height, &channels, 3));
  EXPECT_TRUE(rgb);
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const stbi_uc* p = rgb.get() + 3 * (static_cast<std::size_t>(y) * width + x);
      bitmap.setPixel(x, y, Color::fromRgb(p[0], p[1], p[2]));
    }
  }
  return bitmap;
}

TEST(PaletteBmp, ReadAsStbImageReadsIt) {
  // Random pictures of every palette depth and header, odd widths, short palettes, both row
  // orders: decoded without stb_image, they equal stb_image's reading.
  std::mt19937 random(3);
  for (const int bits : {1, 4, 8}) {
    for (const int infoSize : {12, 40, 108, 124}) {
      for (const bool topDown : {false, true}) {
        if (infoSize == 12 && topDown) {
          continue;  // the OS/2 header has no sign for its height
        }
        for (const int width : {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 33}) {
          const int colours = 1 << bits;
          for (const int entries : {colours, colours / 2 + 1, 1}) {
            BmpLayout layout;
            layout.bitsPerPixel = bits;
            layout.infoSize = infoSize;
            layout.topDown = topDown;
            for (int i = 0; i < entries; ++i) {
              layout.palette.push_back(Color(random() & 0x00FFFFFF));
            }
            const int height = 1 + width % 4;
            std::vector<std::uint32_t> indexes(static_cast<std::size_t>(width * height));
            for (std::uint32_t& index : indexes) {
              index = random() % static_cast<std::uint32_t>(colours);
            }
            const std::vector<std::uint8_t> file = encodeBmp(
                layout, width, height,
                [&](int x, int y) { return indexes[static_cast<std::size_t>(y * width + x)]; });
            const Result<Bitmap> decoded = decodePicture(file);
            const std::string what = std::to_string(bits) + " bits, header " +
                                     std::to_string(infoSize) + (topDown ? " top-down" : "") +
                                     ", width " + std::to_string(width) + ", " +
                                     std::to_string(entries) + " entries";
            ASSERT_TRUE(decoded.ok()) << what << ": " << decoded.error();
            EXPECT_EQ(decoded.value(), readByStb(file)) << what;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmo
