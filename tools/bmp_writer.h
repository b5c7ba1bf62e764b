#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "paint/color.h"

// Writing BMP files in any of the common uncompressed layouts, for our own pictures and for
// test and fuzzing inputs. Only the header describes a layout; the caller gives the stored
// value of every pixel.
namespace velmo {

struct BmpLayout {
  int bitsPerPixel = 24;  // 1, 4, 8, 16, 24 or 32
  bool topDown = false;   // rows stored top row first (a negative height)
  int infoSize = 40;      // 12 (OS/2 core header), 40, 108 (V4) or 124 (V5)
  // 0 (BI_RGB) or 3 (BI_BITFIELDS); other values only to make headers that readers refuse.
  std::uint32_t compression = 0;
  // Red, green, blue and alpha masks, written for BI_BITFIELDS and in V4 and V5 headers.
  std::array<std::uint32_t, 4> masks{};
  std::vector<Color> palette;  // up to 2^bitsPerPixel entries, for 8 bits per pixel or fewer
};

// `stored(x, y)` is the pixel's palette index for 8 bits per pixel or fewer, else its value as
// the file stores it in little-endian order (0x00RRGGBB for 24 bits).
using StoredPixel = std::function<std::uint32_t(int x, int y)>;

std::vector<std::uint8_t> encodeBmp(const BmpLayout& layout, int width, int height,
                                    const StoredPixel& stored);

}  // namespace velmo
