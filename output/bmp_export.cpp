#include "output/bmp_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "output/seal_formats.h"

namespace velmo {

namespace {

constexpr std::size_t kPixelBytes = std::size_t{kSealSide} * kSealSide;
constexpr std::size_t kInkEntry = 54;  // palette entry 0: blue, green, red, reserved

constexpr void putLittleEndian(std::array<std::uint8_t, kSealBmpHeaderBytes>& bytes,
                               std::size_t offset, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    // The cast keeps the low byte of the shifted value, so 590902 (0x00090436) is stored as 36 04
    // 09 00.
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// Both headers and the palette, the same in every file but for palette entry 0.
constexpr std::array<std::uint8_t, kSealBmpHeaderBytes> headerTemplate() {
  // Zero filling matters: fields not set below stay 0, and palette entries 2 to 255 stay black.
  std::array<std::uint8_t, kSealBmpHeaderBytes> bytes{};
  bytes[0] = 'B';
  bytes[1] = 'M';
  putLittleEndian(bytes, 2, kSealBmpBytes, 4);
  putLittleEndian(bytes, 10, kSealBmpHeaderBytes, 4);
  putLittleEndian(bytes, 14, 40, 4);  // size of the information header
  putLittleEndian(bytes, 18, kSealSide, 4);
  putLittleEndian(bytes, 22, kSealSide, 4);  // positive: rows bottom-up
  putLittleEndian(bytes, 26, 1, 2);          // planes
  putLittleEndian(bytes, 28, 8, 2);          // bits per pixel
  putLittleEndian(bytes, 34, kPixelBytes, 4);
  putLittleEndian(bytes, 58, 0x00FFFFFF, 4);  // palette entry 1: white paper
  return bytes;
}

constexpr std::array<std::uint8_t, kSealBmpHeaderBytes> kHeaderTemplate = headerTemplate();
// 1078 + 768 x 768 = 590902, so the size stored in the template agrees with the parts.
static_assert(kSealBmpHeaderBytes + kPixelBytes == kSealBmpBytes);

}  // namespace

std::string encodeSealBmp(const Bitmap& working, Color ink, Gauge& gauge, int scale) {
  const int side = kSealSide * scale;
  const std::size_t pixelBytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
  std::array<std::uint8_t, kSealBmpHeaderBytes> header = kHeaderTemplate;
  if (scale != 1) {
    putLittleEndian(header, 2, static_cast<std::uint32_t>(kSealBmpHeaderBytes + pixelBytes), 4);
    putLittleEndian(header, 18, static_cast<std::uint32_t>(side), 4);
    putLittleEndian(header, 22, static_cast<std::uint32_t>(side), 4);
    putLittleEndian(header, 34, static_cast<std::uint32_t>(pixelBytes), 4);
    // A finer picture says how fine, so that it prints at the seal's size; the plain one's
    // header stays as it always was, with no resolution.
    putLittleEndian(header, 38, static_cast<std::uint32_t>(kSealPixelsPerMetre * scale), 4);
    putLittleEndian(header, 42, static_cast<std::uint32_t>(kSealPixelsPerMetre * scale), 4);
  }
  std::string bytes(kSealBmpHeaderBytes + pixelBytes, '\0');
  std::copy(header.begin(), header.end(), bytes.begin());
  bytes[kInkEntry] = static_cast<char>(ink.blue());
  bytes[kInkEntry + 1] = static_cast<char>(ink.green());
  bytes[kInkEntry + 2] = static_cast<char>(ink.red());
  gauge.setMaxValue(static_cast<int>(pixelBytes));
  gauge.setProgress(0);
  gauge.show(true);
  // The bytes start as ink, which is what pixels beyond a smaller bitmap would read as.
  const int width = std::min(working.width(), side);
  char* out = bytes.data() + kSealBmpHeaderBytes;
  for (int y = side - 1; y >= 0; --y) {
    if (y < working.height()) {
      const std::span<const std::uint32_t> row = working.row(y);
      for (int x = 0; x < width; ++x) {
        out[x] = isPaper(Color(row[static_cast<std::size_t>(x)])) ? 1 : 0;
      }
    }
    out += side;
    gauge.setProgress(side * (side - y));
  }
  return bytes;
}

}  // namespace velmo
