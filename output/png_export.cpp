#include "output/png_export.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <png.h>

#include "output/bmp_export.h"
#include "output/seal_formats.h"
#include "platform/cp1251.h"

// libpng writes the picture (it writes the pHYs chunk, which stb_image_write cannot); the
// zlib compressor of stb_image_write is compiled into this file alone, its functions static so
// that they cannot clash with another copy, and without stdio.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace velmo {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

void flushNothing(png_structp) {}

// libpng reports its failures by a long jump back here; nothing that needs destroying lives
// in this frame, the caller owns the buffers.
bool writeRows(png_structp png, png_infop info, const Bitmap& working, Color ink, int scale,
               std::vector<std::uint8_t>& row, Gauge& gauge) {
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  const int side = kSealSide * scale;
  const auto pixelsPerMetre = static_cast<png_uint_32>(kSealPixelsPerMetre * scale);
  png_set_IHDR(png, info, static_cast<png_uint_32>(side), static_cast<png_uint_32>(side), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  constexpr int channels = 4;
  const std::uint8_t inkPixel[channels] = {static_cast<std::uint8_t>(ink.red()),
                                           static_cast<std::uint8_t>(ink.green()),
                                           static_cast<std::uint8_t>(ink.blue()), 255};
  const std::uint8_t paperPixel[channels] = {255, 255, 255, 0};
  for (int y = 0; y < side; ++y) {
    std::uint8_t* out = row.data();
    for (int x = 0; x < side; ++x) {
      const std::uint8_t* pixel = isPaper(working.pixel(x, y)) ? paperPixel : inkPixel;
      out = std::copy(pixel, pixel + channels, out);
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
  std::vector<std::uint8_t> row(static_cast<std::size_t>(side) * 4);
  png_set_write_fn(png, &bytes, appendBytes, flushNothing);
  const bool written = writeRows(png, info, working, ink, scale, row, gauge);
  png_destroy_write_struct(&png, &info);
  if (!written) {
    return Error{cp1251(u8"Не хватает памяти.")};
  }
  return bytes;
}

Result<std::string> zlibCompress(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return Error{cp1251(u8"Не хватает памяти.")};
  }
  int length = 0;
  // The compressor takes a mutable buffer but only reads it.
  unsigned char* compressed =
      stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
                         static_cast<int>(bytes.size()), &length, 8);
  if (compressed == nullptr) {
    return Error{cp1251(u8"Не хватает памяти.")};
  }
  std::string result(reinterpret_cast<const char*>(compressed), static_cast<std::size_t>(length));
  STBIW_FREE(compressed);
  return result;
}

}  // namespace velmo
