#pragma once

#include <string>

#include "controls/controls.h"
#include "paint/bitmap.h"
#include "paint/color.h"
#include "platform/result.h"

namespace velmo {

// The 768 x 768 seal as a PNG file of one bit a pixel: a palette of paper, white and fully
// transparent (its tRNS entry), and ink, opaque in `ink`, so the seal can be laid over a
// document; decoded, its RGBA pixels are those of 8-bit RGBA. Its pHYs chunk gives
// 466 pixels to the inch (18346 to the metre), so the seal lands at its true size, 41.86 mm.
// At a `scale` above 1 the picture is 768 x scale pixels square at scale times that density.
// The gauge counts pixels (maximum side x side) and is left shown. Fails only when the
// encoder runs out of memory.
Result<std::string> encodeSealPng(const Bitmap& working, Color ink, Gauge& gauge, int scale = 1);

}  // namespace velmo
