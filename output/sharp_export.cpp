/*
 * Encodes a seal of any whole multiple of the canvas size as BMP or PNG and saves it.
 * saveSharpSeal picks the encoder from the file name and passes the finished bytes to replaceFile.
 * The BMP path borrows the plain exporter's header and patches the sizes in it, while the PNG path
 * builds an RGBA buffer for stb_image_write. Both take the bitmap's width as its height too, so
 * the seal must be square.
 */
#include "output/sharp_export.h"

#include <cstdint>
#include <vector>

#include "output/bmp_export.h"
#include "platform/safe_file.h"

// stb_image_write, compiled static into this file as into the plain PNG export's.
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

// Overwrites `count` existing bytes, lowest first, without growing the string: 1536 in 4 bytes
// becomes 00 06 00 00.
void putLittleEndian(std::string& bytes, std::size_t at, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) {
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

bool endsWithPng(const std::string& name) {
  // Without this check the unsigned size() - 4 would wrap round for a shorter name.
  if (name.size() < 4) {
    return false;
  }
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return end == ".png";
}

}  // namespace

std::string encodeSharpSealBmp(const Bitmap& seal, Color ink) {
  // The plain seal's headers and palette, with the sizes of this one.
  Gauge unused{"Gauge"};
  // A one-pixel picture is enough, as its pixel data is cut off and the header and palette are
  // kept.
  std::string bytes = encodeSealBmp(Bitmap(1, 1), ink, unused).substr(0, kSealBmpHeaderBytes);
  const std::uint64_t side = static_cast<std::uint64_t>(seal.width());
  const std::uint64_t pixels = side * side;
  // The patched fields are the file size at 2, width at 18, height at 22 and pixel data size at
  // 34. BMP rows are padded to 4 bytes; a side of 768 K is already a multiple of 4, so side x side
  // is the exact data size, 2359296 bytes for 1536.
  putLittleEndian(bytes, 2, kSealBmpHeaderBytes + pixels, 4);
  putLittleEndian(bytes, 18, side, 4);
  putLittleEndian(bytes, 22, side, 4);
  putLittleEndian(bytes, 34, pixels, 4);
  bytes.resize(kSealBmpHeaderBytes + pixels, '\0');
  char* out = bytes.data() + kSealBmpHeaderBytes;
  // Goes from the last row to the first because a positive BMP height means bottom-up rows.
  for (int y = seal.width() - 1; y >= 0; --y) {
    for (int x = 0; x < seal.width(); ++x) {
      out[x] = isPaper(seal.pixel(x, y)) ? 1 : 0;
    }
    out += seal.width();
  }
  return bytes;
}

Result<std::string> encodeSharpSealPng(const Bitmap& seal, Color ink) {
  constexpr int channels = 4;
  const int side = seal.width();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * channels);
  std::size_t at = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool paper = isPaper(seal.pixel(x, y));
      rgba[at++] = paper ? 255 : static_cast<std::uint8_t>(ink.red());
      rgba[at++] = paper ? 255 : static_cast<std::uint8_t>(ink.green());
      rgba[at++] = paper ? 255 : static_cast<std::uint8_t>(ink.blue());
      rgba[at++] = paper ? 0 : 255;
    }
  }
  std::string bytes;
  // stb_image_write returns 0 on failure. The argument after the pixels is the row stride in
  // bytes, here without padding.
  if (stbi_write_png_to_func(appendBytes, &bytes, side, side, channels, rgba.data(),
                             side * channels) == 0) {
    return Error{"Out of memory"};
  }
  return bytes;
}

Result<void> saveSharpSeal(const std::string& fileName, const Bitmap& seal, Color ink) {
  if (endsWithPng(fileName)) {
    const Result<std::string> png = encodeSharpSealPng(seal, ink);
    if (!png) {
      return Error{png.error()};
    }
    return replaceFile(fileName, png.value(), Flush::No);
  }
  return replaceFile(fileName, encodeSharpSealBmp(seal, ink), Flush::No);
}

}  // namespace velmo
