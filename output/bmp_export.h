#pragma once

#include <cstddef>
#include <string>

#include "controls/controls.h"
#include "paint/bitmap.h"
#include "paint/color.h"
#include "platform/result.h"

// The finished seal as a picture file of two colours: every pixel that is exactly white is
// paper, every other pixel ink.
namespace velmo {

inline constexpr int kSealSide = 768;
inline constexpr std::size_t kSealBmpHeaderBytes = 1078;  // both headers and the palette
inline constexpr std::size_t kSealBmpBytes = 590902;

inline bool isPaper(Color pixel) {
  return pixel == clWhite;
}

// The 768 x 768 seal as an uncompressed 8-bit BMP file: palette entry 0 is `ink`, entry 1
// white, the others black; rows bottom-up, each pixel 1 for paper and 0 for ink. Pixels beyond
// the working canvas would read as no colour, that is ink. The gauge counts pixels (maximum
// 768 x 768) and is left shown. At a `scale` above 1 the picture is 768 x scale pixels square,
// the headers changed to match and nothing else.
std::string encodeSealBmp(const Bitmap& working, Color ink, Gauge& gauge, int scale = 1);

// Saves the seal as `fileName` through a temporary file beside it (an old file stays as it
// was when the save fails): as a PNG whose paper is transparent when the name ends in ".png"
// (in any case), otherwise as the BMP above. output/seal_formats.h has every format.
Result<void> saveSeal(const std::string& fileName, const Bitmap& working, Color ink, Gauge& gauge);

}  // namespace velmo
