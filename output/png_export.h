#pragma once

#include <string>
#include <string_view>

#include "controls/controls.h"
#include "paint/bitmap.h"
#include "paint/color.h"
#include "platform/result.h"

namespace velmo {

// The 768 x 768 seal as an 8-bit RGBA PNG file: ink pixels opaque in `ink`, paper pixels
// white and fully transparent, so the seal can be laid over a document. Its pHYs chunk gives
// 466 pixels to the inch (18346 to the metre), so the seal lands at its true size, 41.86 mm.
// At a `scale` above 1 the picture is 768 x scale pixels square at scale times that density.
// The gauge counts pixels (maximum side x side) and is left shown. Fails only when the
// encoder runs out of memory.
Result<std::string> encodeSealPng(const Bitmap& working, Color ink, Gauge& gauge, int scale = 1);

// The zlib stream (deflate) of `bytes`, as PNG and PDF files carry their compressed data; the
// PNG encoder's own compressor, so there is one in the program.
Result<std::string> zlibCompress(std::string_view bytes);

}  // namespace velmo
