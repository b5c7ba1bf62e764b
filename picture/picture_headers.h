#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/result.h"

// What the picture decoder reads in BMP and JPEG headers itself, before stb_image sees the
// file: the cases that stb_image would fail on unclearly, read wrongly or overrun its tables on.
namespace velmo {

struct BmpHeader {
  std::uint32_t infoSize = 0;  // 12 for the OS/2 core header, 40 or more for the Windows ones
  int bitsPerPixel = 0;
  std::uint32_t compression = 0;
  std::int64_t pixelOffset = 0;
  // Whether the fourth byte of a 32-bit pixel is coverage: only when the header gives a mask
  // for it. A plain (BI_RGB) 32-bit BMP leaves that byte unused, and writers fill it with
  // anything.
  bool alphaMask = false;
};

// The header of a file that starts with "BM", or the message for one that is cut short, of an
// unknown kind or depth, or compressed.
Result<BmpHeader> readBmpHeader(std::span<const std::uint8_t> bytes);

// The bytes of all pixel rows, each padded to four bytes.
std::int64_t bmpImageBytes(const BmpHeader& header, std::int64_t width, std::int64_t height);

// A 1, 4 or 8 bit BMP rewritten with a 40-byte header and a palette of all 2^bits colours,
// those that the file lacks black. stb_image takes a missing palette entry from uninitialised
// memory and misjudges the length of an OS/2 palette; with a full palette it does neither.
// The pixel rows must be present (`imageBytes` of them after the pixel offset).
std::vector<std::uint8_t> withFullPalette(std::span<const std::uint8_t> bytes,
                                          const BmpHeader& header, std::int64_t imageBytes);

// False when a JPEG defines a Huffman table of more than 256 codes, which stb_image would write
// past the end of its tables. Every segment that stb_image could read is looked at, those
// between and after the scans included.
bool jpegHuffmanTablesFit(std::span<const std::uint8_t> bytes);

// A PNG's chunks without the empty image-data chunks, or nothing when it has none. An empty
// chunk carries nothing, but as the first one stb_image copies it to a null buffer.
std::optional<std::vector<std::uint8_t>> withoutEmptyPngData(std::span<const std::uint8_t> bytes);

}  // namespace velmo
