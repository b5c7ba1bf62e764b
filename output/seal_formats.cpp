/*
 * Picks a picture format from a file name, prepares the seal for engraving if asked, and passes it
 * to the writer of that format. saveSeal calls encodeSeal for the bytes and replaces the file only
 * if that succeeded. encodeSeal goes through engravedSeal when the seal is mirrored or negative;
 * there the ink becomes a mask, negativeArea tells which pixels to swap, and paperOutside tells
 * the paper round the seal from the paper enclosed by it.
 */
#include "output/seal_formats.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "output/bmp_export.h"
#include "output/png_export.h"
#include "output/seal_vectors.h"
#include "paint/distance_map.h"
#include "platform/cp1251.h"
#include "platform/safe_file.h"

namespace velmo {

namespace {

// Read in both directions, by extension and by format. The names must be lower case, because
// sealFormatOfName lowers the asked extension before comparing.
constexpr std::array<std::pair<std::string_view, SealFormat>, 5> kExtensions{{
    {"bmp", SealFormat::Bmp},
    {"png", SealFormat::Png},
    {"svg", SealFormat::Svg},
    {"pdf", SealFormat::Pdf},
    {"eps", SealFormat::Eps},
}};

// The paper that reaches the square's border through paper: what lies outside the seal. The
// cells waiting to be spread from are numbered in 32 bits: the finest square has 6144^2.
PixelMask paperOutside(const PixelMask& ink) {
  const int side = ink.width;
  PixelMask outside(side, side);
  std::vector<std::uint32_t> waiting;
  // A cell is marked when it is queued, not when it is taken, so it enters the list at most once
  // and the list never outgrows the square.
  const auto reach = [&](int x, int y) {
    const std::size_t cell = static_cast<std::size_t>(y) * side + x;
    if (!ink.cells[cell] && !outside.cells[cell]) {
      outside.cells[cell] = 1;
      waiting.push_back(static_cast<std::uint32_t>(cell));
    }
  };
  for (int i = 0; i < side; ++i) {
    reach(i, 0);
    reach(i, side - 1);
    reach(0, i);
    reach(side - 1, i);
  }
  // Paper spreads only through shared sides, so a line of ink whose pixels touch just at their
  // corners still holds it back, and the paper behind it counts as inside the seal.
  while (!waiting.empty()) {
    const int x = static_cast<int>(waiting.back() % static_cast<std::uint32_t>(side));
    const int y = static_cast<int>(waiting.back() / static_cast<std::uint32_t>(side));
    waiting.pop_back();
    if (x > 0) {
      reach(x - 1, y);
    }
    if (x + 1 < side) {
      reach(x + 1, y);
    }
    if (y > 0) {
      reach(x, y - 1);
    }
    if (y + 1 < side) {
      reach(x, y + 1);
    }
  }
  return outside;
}

// Where the negative swaps ink and paper: the seal and the paper round it up to the margin,
// or the whole square without one.
PixelMask negativeArea(const PixelMask& ink, std::optional<double> margin) {
  const int side = ink.width;
  PixelMask area(side, side);
  if (!margin) {
    std::fill(area.cells.begin(), area.cells.end(), 1);
    return area;
  }
  const PixelMask outside = paperOutside(ink);
  // The margin in pixels of this square: 1 mm is 466 / 25.4 = 18.3 pixels at side 768 and 73.4 at
  // side 3072.
  const double pixels = *margin * kSealPixelsPerInch * (side / kSealSide) / 25.4;
  const std::vector<std::int32_t> toSeal = squaredDistanceToOutside(outside, false);
  for (std::size_t i = 0; i < area.cells.size(); ++i) {
    // Ink and enclosed paper are always in the area; outer paper joins it up to the margin. The
    // distances are squared, so the margin is squared too and no root is needed.
    area.cells[i] = !outside.cells[i] || toSeal[i] <= pixels * pixels ? 1 : 0;
  }
  return area;
}

// Changes A to Z alone, whatever the locale; the bytes of a UTF-8 name outside ASCII pass through
// unchanged.
char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// The folder part is dropped first, so a dot in it is not taken for an extension: "a.png/seal" has
// none. Only the last dot counts, and a name ending in a dot gives an empty extension that matches
// nothing.
std::optional<SealFormat> sealFormatOfName(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::string_view base =
      slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = base.find_last_of('.');
  if (dot == std::string_view::npos) {
    return std::nullopt;
  }
  std::string extension(base.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(), lowerAscii);
  for (const auto& [name, format] : kExtensions) {
    if (extension == name) {
      return format;
    }
  }
  return std::nullopt;
}

std::string_view sealFormatExtension(SealFormat format) {
  for (const auto& [name, known] : kExtensions) {
    if (known == format) {
      return name;
    }
  }
  // Reached only by a value that is not in the table.
  return "bmp";
}

Bitmap engravedSeal(const Bitmap& seal, int side, Engraving engraving) {
  PixelMask ink(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      ink.set(x, y, !isPaper(seal.pixel(x, y)));
    }
  }
  // Worked out on the seal as drawn; mirroring comes later, when the pixels are written, so the
  // two options do not affect each other.
  const PixelMask swapped =
      engraving.negative ? negativeArea(ink, engraving.negativeMargin) : PixelMask(side, side);
  Bitmap result(side, side);
  for (int y = 0; y < side; ++y) {
    const std::span<std::uint32_t> to = result.row(y);
    for (int x = 0; x < side; ++x) {
      const int target = engraving.mirrored ? side - 1 - x : x;
      // Ink and paper trade places where the mask is set and stay as they are elsewhere; with no
      // negative the mask is empty and the seal is only copied.
      const bool isInk = ink.at(x, y) != swapped.at(x, y);
      to[static_cast<std::size_t>(target)] = (isInk ? clBlack : clWhite).value;
    }
  }
  return result;
}

Result<std::string> encodeSeal(SealFormat format, const Bitmap& seal, int scale, Color ink,
                               Engraving engraving, Gauge& gauge) {
  const int side = kSealSide * scale;
  // The plain seal goes to the writers as it is; only a mirror or a negative needs a copy.
  const bool copied = engraving.mirrored || engraving.negative;
  // Declared outside the condition because `picture` may refer to it until the writer returns.
  Bitmap engraved;
  if (copied) {
    engraved = engravedSeal(seal, side, engraving);
  }
  const Bitmap& picture = copied ? engraved : seal;
  // The black of an engraved copy only marks ink; the colour in the file is this one, so black ink
  // alone needs no copy.
  const Color written = engraving.blackInk ? clBlack : ink;
  switch (format) {
    case SealFormat::Bmp:
      return encodeSealBmp(picture, written, gauge, scale);
    case SealFormat::Png:
      return encodeSealPng(picture, written, gauge, scale);
    case SealFormat::Svg:
      return encodeSealSvg(picture, scale, written, gauge);
    case SealFormat::Pdf:
      return encodeSealPdf(picture, scale, written, gauge);
    case SealFormat::Eps:
      return encodeSealEps(picture, scale, written, gauge);
  }
  // The switch has no default, so a value outside the enumeration ends here as an error.
  return Error{cp1251(u8"Неизвестный формат рисунка печати.")};
}

// Encoding is finished before the file is touched, so an encoding error leaves an existing file
// alone.
Result<void> saveSeal(const std::string& fileName, SealFormat format, const Bitmap& seal, int scale,
                      Color ink, Engraving engraving, Gauge& gauge) {
  const Result<std::string> bytes = encodeSeal(format, seal, scale, ink, engraving, gauge);
  if (!bytes) {
    return Error{bytes.error()};
  }
  // The picture is made again from its design at any time, so it is not worth waiting for
  // the disk: it is replaced whole or not at all all the same.
  return replaceFile(fileName, bytes.value(), Flush::No);
}

// The plain seal at scale 1 without engraving. Any name that does not end in ".png" gets a BMP,
// even one ending in ".svg" or ".pdf".
Result<void> saveSeal(const std::string& fileName, const Bitmap& working, Color ink, Gauge& gauge) {
  const SealFormat format =
      sealFormatOfName(fileName) == SealFormat::Png ? SealFormat::Png : SealFormat::Bmp;
  return saveSeal(fileName, format, working, 1, ink, Engraving{}, gauge);
}

}  // namespace velmo
