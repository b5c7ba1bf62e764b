#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/controls.h"
#include "paint/bitmap.h"
#include "paint/color.h"
#include "platform/result.h"

// The seal as a file in each of the formats the program writes. Every writer takes the seal
// drawn `scale` times finer than the working canvas (a bitmap of 768 x scale pixels square;
// scale 1 is the working canvas itself) and writes it at the seal's true size, 41.86 mm across:
// 466 x scale pixels to the inch for the pictures, a page of that size for the vectors.
namespace velmo {

enum class SealFormat { Bmp, Png, Svg, Pdf, Eps };

inline constexpr int kMinSealScale = 1;
inline constexpr int kMaxSealScale = 8;
// The vectors are traced from a seal four times finer unless told otherwise: finer adds
// little to the curves and costs time.
inline constexpr int kDefaultTraceScale = 4;
inline constexpr int kSealPixelsPerInch = 466;
// 466 pixels per inch is 18346.46 per metre, which the PNG header holds as a whole number.
inline constexpr int kSealPixelsPerMetre = 18346;

// The format a file name asks for by its extension, in any case ("seal.PNG" is a PNG);
// nothing for any other extension or none.
std::optional<SealFormat> sealFormatOfName(std::string_view fileName);
// The extension of a format, lower case and without the dot: "bmp", "png", "svg", "pdf",
// "eps".
std::string_view sealFormatExtension(SealFormat format);

// How far the negative reaches beyond the seal's outer edge unless told otherwise: a
// millimetre of rubber round the seal, not the whole square.
inline constexpr double kDefaultNegativeMargin = 1.0;

// How a stamp maker wants the artwork: mirrored left to right (a stamp prints its mirror
// image), negative (ink and paper swapped inside the seal's outer edge grown by the margin,
// paper beyond it; no margin swaps the whole square), and the ink black whatever the seal's
// colour, as film and laser drivers expect.
struct Engraving {
  bool mirrored = false;
  bool negative = false;
  std::optional<double> negativeMargin = kDefaultNegativeMargin;  // millimetres
  bool blackInk = false;
  bool operator==(const Engraving&) const = default;
};

// The seal as two colours, side x side: paper white, ink black, with the engraving applied.
// A pixel is paper when it is exactly white; pixels beyond `seal` read as ink, as the
// exporters have always read them. The seal's outer edge is where the paper that reaches the
// square's border ends; the square is 768 scale pixels at 466 scale to the inch.
Bitmap engravedSeal(const Bitmap& seal, int side, Engraving engraving);

// The bytes of the file: the seal (768 x scale square) in `format`, ink in `ink`. The gauge
// counts the work and is left shown.
Result<std::string> encodeSeal(SealFormat format, const Bitmap& seal, int scale, Color ink,
                               Engraving engraving, Gauge& gauge);

// Writes the file through a temporary file beside it, so an old file stays as it was when
// anything fails.
Result<void> saveSeal(const std::string& fileName, SealFormat format, const Bitmap& seal, int scale,
                      Color ink, Engraving engraving, Gauge& gauge);

}  // namespace velmo
