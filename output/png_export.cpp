#include "output/png_export.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "output/bmp_export.h"
#include "platform/cp1251.h"

// stb_image_write is compiled into this file alone, its functions static so that they cannot
// clash with another copy, and without stdio: the bytes come back through a callback.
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

void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

}  // namespace

Result<std::string> encodeSealPng(const Bitmap& working, Color ink, Gauge& gauge) {
  constexpr int channels = 4;
  const std::uint8_t inkPixel[channels] = {static_cast<std::uint8_t>(ink.red()),
                                           static_cast<std::uint8_t>(ink.green()),
                                           static_cast<std::uint8_t>(ink.blue()), 255};
  const std::uint8_t paperPixel[channels] = {255, 255, 255, 0};
  std::vector<std::uint8_t> rgba(std::size_t{kSealSide} * kSealSide * channels);
  gauge.setMaxValue(kSealSide * kSealSide);
  gauge.setProgress(0);
  gauge.show(true);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < kSealSide; ++y) {
    for (int x = 0; x < kSealSide; ++x) {
      const std::uint8_t* pixel = isPaper(working.pixel(x, y)) ? paperPixel : inkPixel;
      out = std::copy(pixel, pixel + channels, out);
    }
    gauge.setProgress(kSealSide * (y + 1));
  }
  std::string bytes;
  if (stbi_write_png_to_func(appendBytes, &bytes, kSealSide, kSealSide, channels, rgba.data(),
                             kSealSide * channels) == 0) {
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
