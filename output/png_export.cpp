#include "output/png_export.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <png.h>

#include "output/bmp_export.h"
#include "output/seal_formats.h"
#include "platform/cp1251.h"

namespace velmo {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

void flushNothing(png_structp) {}

// The two palette entries: paper, white and fully transparent, and ink, opaque.
constexpr png_byte kPaperIndex = 0;
constexpr png_byte kInkIndex = 1;

// libpng reports its failures by a long jump back here; nothing that needs destroying lives
// in this frame, the caller owns the buffers.
bool writeRows(png_structp png, png_infop info, const Bitmap& working, Color ink, int scale,
               std::vector<std::uint8_t>& row, Gauge& gauge) {
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  const int side = kSealSide * scale;
  const auto pixelsPerMetre = static_cast<png_uint_32>(kSealPixelsPerMetre * scale);
  // A seal is paper and ink: one bit a pixel holds it, and decodes to the same RGBA pixels
  // as eight bits a channel would, at a fraction of the compressing.
  png_set_IHDR(png, info, static_cast<png_uint_32>(side), static_cast<png_uint_32>(side), 1,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[2];
  palette[kPaperIndex] = {255, 255, 255};
  palette[kInkIndex] = {static_cast<png_byte>(ink.red()), static_cast<png_byte>(ink.green()),
                        static_cast<png_byte>(ink.blue())};
  png_set_PLTE(png, info, palette, 2);
  // Entries past the transparency table's end are opaque: only the paper needs naming.
  png_byte paperAlpha = 0;
  png_set_tRNS(png, info, &paperAlpha, 1, nullptr);
  png_set_pHYs(png, info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int y = 0; y < side; ++y) {
    std::fill(row.begin(), row.end(), std::uint8_t{0});
    for (int x = 0; x < side; ++x) {
      if (!isPaper(working.pixel(x, y))) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    png_write_row(png, row.data());
    gauge.setProgress(side * (y + 1));
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

Result<std::string> encodeSealPng(const Bitmap& working, Color ink, Gauge& gauge, int scale) {
  const int side = kSealSide * scale;
  gauge.setMaxValue(side * side);
  gauge.setProgress(0);
  gauge.show(true);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return Error{cp1251(u8"Не хватает памяти.")};
  }
  std::string bytes;
  std::vector<std::uint8_t> row((static_cast<std::size_t>(side) + 7) / 8);
  png_set_write_fn(png, &bytes, appendBytes, flushNothing);
  const bool written = writeRows(png, info, working, ink, scale, row, gauge);
  png_destroy_write_struct(&png, &info);
  if (!written) {
    return Error{cp1251(u8"Не хватает памяти.")};
  }
  return bytes;
}

}  // namespace velmo
