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

namespace {

// The engraving on the seal's own pixels: paper white and ink black (or the other way round),
// each row turned end for end when mirrored.
void engrave(Bitmap& seal, Engraving engraving) {
  const Color paper = engraving.negative ? clBlack : clWhite;
  const Color ink = engraving.negative ? clWhite : clBlack;
  for (int y = 0; y < seal.height(); ++y) {
    const std::span<std::uint32_t> row = seal.row(y);
    for (std::uint32_t& pixel : row) {
      pixel = (isPaper(Color(pixel)) ? paper : ink).value;
    }
    if (engraving.mirrored) {
      std::reverse(row.begin(), row.end());
    }
  }
}

}  // namespace

Bitmap engravedSeal(const Bitmap& seal, int side, Engraving engraving) {
  Bitmap result(side, side, clBlack);  // ink wherever the seal does not reach
  const auto width = static_cast<std::size_t>(std::min(seal.width(), side));
  for (int y = 0; y < std::min(seal.height(), side); ++y) {
    std::copy_n(seal.row(y).begin(), width, result.row(y).begin());
  }
  engrave(result, engraving);
  return result;
}

Result<std::string> encodeSeal(SealFormat format, Bitmap seal, int scale, Color ink,
                               Engraving engraving, Gauge& gauge) {
  const int side = kSealSide * scale;
  // The seal is the writers' own: an engraving takes its pixels in place rather than a copy,
  // which at K = 8 would take another 150 MB.
  if (engraving != Engraving{}) {
    if (seal.width() == side && seal.height() == side) {
      engrave(seal, engraving);
    } else {
      seal = engravedSeal(seal, side, engraving);
    }
  }
  switch (format) {
    case SealFormat::Bmp:
      return encodeSealBmp(seal, ink, gauge, scale);
    case SealFormat::Png:
      return encodeSealPng(seal, ink, gauge, scale);
    case SealFormat::Svg:
      return encodeSealSvg(seal, scale, ink, gauge);
    case SealFormat::Pdf:
      return encodeSealPdf(seal, scale, ink, gauge);
  }
  return Error{cp1251(u8"Неизвестный формат рисунка печати.")};
}

Result<void> saveSeal(const std::string& fileName, SealFormat format, Bitmap seal, int scale,
                      Color ink, Engraving engraving, Gauge& gauge) {
  const Result<std::string> bytes =
      encodeSeal(format, std::move(seal), scale, ink, engraving, gauge);
  if (!bytes) {
    return Error{bytes.error()};
  }
  // The picture is made again from its design at any time, so it is not worth waiting for
  // the disk: it is replaced whole or not at all all the same.
  return replaceFile(fileName, bytes.value(), Flush::No);
}

Result<void> saveSeal(const std::string& fileName, const Bitmap& working, Color ink, Gauge& gauge) {
  const SealFormat format =
      sealFormatOfName(fileName) == SealFormat::Png ? SealFormat::Png : SealFormat::Bmp;
  return saveSeal(fileName, format, working, 1, ink, Engraving{}, gauge);
}

}  // namespace velmo
