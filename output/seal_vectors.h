#pragma once

#include <string>

#include "controls/controls.h"
#include "paint/bitmap.h"
#include "paint/color.h"
#include "platform/result.h"

// The seal as vector artwork for engraving: the ink of the seal (768 x scale pixels square,
// exactly white is paper) is traced by potrace into filled curves, written by cairo in the
// ink colour on a transparent page of the seal's true size. No file holds a raster image. Specks
// of ink smaller than 0.01 mm² are dust to an engraver and are left out.
namespace velmo {

// The seal's true size: 768 pixels at 466 to the inch.
inline constexpr double kSealSizeMillimetres = 768.0 * 25.4 / 466.0;  // 41.86 mm
inline constexpr double kSealSizePoints = 768.0 * 72.0 / 466.0;       // 118.66 pt

// An SVG document 41.86 mm square whose user space is the working canvas's pixels (viewBox
// "0 0 768 768"), whatever the scale traced.
Result<std::string> encodeSealSvg(const Bitmap& seal, int scale, Color ink, Gauge& gauge);
// A PDF file of one page, 118.66 pt square.
Result<std::string> encodeSealPdf(const Bitmap& seal, int scale, Color ink, Gauge& gauge);
// An encapsulated PostScript file with a bounding box 118.66 pt square.
Result<std::string> encodeSealEps(const Bitmap& seal, int scale, Color ink, Gauge& gauge);

}  // namespace velmo
