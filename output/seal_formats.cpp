#include "output/seal_formats.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "output/bmp_export.h"
#include "output/png_export.h"
#include "output/seal_vectors.h"
#include "platform/cp1251.h"
#include "platform/safe_file.h"

namespace velmo {

namespace {

constexpr std::array<std::pair<std::string_view, SealFormat>, 4> kExtensions{{
    {"bmp", SealFormat::Bmp},
    {"png", SealFormat::Png},
    {"svg", SealFormat::Svg},
    {"pdf", SealFormat::Pdf},
}};

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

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
  return "bmp";
}

Bitmap engravedSeal(const Bitmap& seal, int side, Engraving engraving) {
  const Color paper = engraving.negative ? clBlack : clWhite;
  const Color ink = engraving.negative ? clWhite : clBlack;
  Bitmap result(side, side, ink);
  const int width = std::min(seal.width(), side);
  const int height = std::min(seal.height(), side);
  for (int y = 0; y < height; ++y) {
    const std::span<const std::uint32_t> from = seal.row(y);
    const std::span<std::uint32_t> to = result.row(y);
    for (int x = 0; x < width; ++x) {
      const int target = engraving.mirrored ? side - 1 - x : x;
      to[static_cast<std::size_t>(target)] =
          (isPaper(Color(from[static_cast<std::size_t>(x)])) ? paper : ink).value;
    }
  }
  return result;
}

Result<std::string> encodeSeal(SealFormat format, const Bitmap& seal, int scale, Color ink,
                               Engraving engraving, Gauge& gauge) {
  const int side = kSealSide * scale;
  // The plain seal goes to the writers as it is; only an engraving needs a copy.
  Bitmap engraved;
  if (engraving != Engraving{}) {
    engraved = engravedSeal(seal, side, engraving);
  }
  const Bitmap& picture = engraving != Engraving{} ? engraved : seal;
  switch (format) {
    case SealFormat::Bmp:
      return encodeSealBmp(picture, ink, gauge, scale);
    case SealFormat::Png:
      return encodeSealPng(picture, ink, gauge, scale);
    case SealFormat::Svg:
      return encodeSealSvg(picture, scale, ink, gauge);
    case SealFormat::Pdf:
      return encodeSealPdf(picture, scale, ink, gauge);
  }
  return Error{cp1251(u8"Неизвестный формат рисунка печати.")};
}

Result<void> saveSeal(const std::string& fileName, SealFormat format, const Bitmap& seal, int scale,
                      Color ink, Engraving engraving, Gauge& gauge, AtLink atLink) {
  const Result<std::string> bytes = encodeSeal(format, seal, scale, ink, engraving, gauge);
  if (!bytes) {
    return Error{bytes.error()};
  }
  // The picture is made again from its design at any time, so it is not worth waiting for
  // the disk: it is replaced whole or not at all all the same.
  return replaceFile(fileName, bytes.value(), Flush::No, atLink);
}

Result<void> saveSeal(const std::string& fileName, const Bitmap& working, Color ink, Gauge& gauge) {
  const SealFormat format =
      sealFormatOfName(fileName) == SealFormat::Png ? SealFormat::Png : SealFormat::Bmp;
  return saveSeal(fileName, format, working, 1, ink, Engraving{}, gauge);
}

}  // namespace velmo
