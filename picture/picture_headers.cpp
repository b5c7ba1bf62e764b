/*
 * Works on the raw bytes of picture files, so that what reaches stb_image is a layout it can
 * handle. For BMP, readBmpHeader checks the header and boils it down to a BmpHeader, which
 * bmpImageBytes and withFullPalette then rely on. The JPEG and PNG functions each walk a file's
 * segments or chunks on their own. Nothing is shared between calls, and the input bytes are never
 * changed: a rewritten file is a new buffer.
 */
#include "picture/picture_headers.h"

#include <algorithm>
#include <string>

#include "picture/picture_decoder.h"

namespace velmo {
namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t windowsInfoSize = 40;

// Starts from the highest byte and shifts down to the lowest. There is no bounds check, so callers
// make sure that `at + size` lies within the bytes.
std::uint32_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  }
  return value;
}

std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

}  // namespace

Result<BmpHeader> readBmpHeader(std::span<const std::uint8_t> bytes) {
  // 30 bytes reach the end of the bit depth in either layout: offset 24 in the core header, 28 in
  // the others. The compression field after it needs 34, checked below once the layout is known.
  if (bytes.size() < fileHeaderSize + 16) {
    return pictureError(pictureMessages::damaged);
  }
  BmpHeader header;
  header.infoSize = littleEndian(bytes, 14, 4);
  const bool core = header.infoSize == 12;
  const std::uint32_t known[] = {12, 40, 56, 108, 124};
  if (std::find(std::begin(known), std::end(known), header.infoSize) == std::end(known)) {
    return pictureError(pictureMessages::unsupportedBmp);
  }
  if (!core && bytes.size() < fileHeaderSize + 20) {
    return pictureError(pictureMessages::damaged);
  }
  // Taken as the file states it and not compared with the file's length; that must be done before
  // withFullPalette copies rows from it.
  header.pixelOffset = littleEndian(bytes, 10, 4);
  header.bitsPerPixel = static_cast<int>(littleEndian(bytes, core ? 24 : 28, 2));
  header.compression = core ? 0 : littleEndian(bytes, 30, 4);
  // BI_RLE8, BI_RLE4, and the JPEG and PNG bodies that only printers take.
  const std::uint32_t c = header.compression;
  if (c == 1 || c == 2 || c == 4 || c == 5) {
    return pictureError(pictureMessages::compressedBmp);
  }
  // Depths such as 2 bits are valid BMP, but not ones we read.
  const int depths[] = {1, 4, 8, 16, 24, 32};
  if (std::find(std::begin(depths), std::end(depths), header.bitsPerPixel) == std::end(depths)) {
    return pictureError(pictureMessages::unsupportedBmp);
  }
  // The alpha mask follows the colour masks in the version 4 and 5 headers, and it only
  // counts with BI_BITFIELDS, as the colour masks do.
  constexpr std::size_t alphaMaskAt = fileHeaderSize + 52;
  if (header.bitsPerPixel == 32 && c == 3 && header.infoSize >= 108 &&
      bytes.size() >= alphaMaskAt + 4) {
    header.alphaMask = littleEndian(bytes, alphaMaskAt, 4) != 0;
  }
  return header;
}

std::int64_t bmpImageBytes(const BmpHeader& header, std::int64_t width, std::int64_t height) {
  // Rounds a row's bits up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31) /
  // 32 = 8 words, 32 bytes. The height must be a count of rows, without the sign that marks
  // top-down order.
  return (width * header.bitsPerPixel + 31) / 32 * 4 * height;
}

std::vector<std::uint8_t> withFullPalette(std::span<const std::uint8_t> bytes,
                                          const BmpHeader& header, std::int64_t imageBytes) {
  const bool core = header.infoSize == 12;
  const std::int64_t entrySize = core ? 3 : 4;
  const std::int64_t paletteStart = fileHeaderSize + header.infoSize;
  const std::int64_t colours = std::int64_t{1} << header.bitsPerPixel;
  // The palette is taken to fill the gap between header and pixels. With a 40-byte header and
  // pixels at 118, (118 - 54) / 4 = 16 entries are present. An offset inside the header gives
  // none, and a wide gap no more than the depth can index.
  const std::int64_t present =
      std::clamp<std::int64_t>((header.pixelOffset - paletteStart) / entrySize, 0, colours);
  const auto pixelOffset =
      static_cast<std::uint32_t>(fileHeaderSize + windowsInfoSize + 4 * colours);

  std::vector<std::uint8_t> out;
  out.reserve(pixelOffset + static_cast<std::size_t>(imageBytes));
  out.push_back('B');
  out.push_back('M');
  putLittleEndian(out, pixelOffset + static_cast<std::uint32_t>(imageBytes), 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, pixelOffset, 4);
  putLittleEndian(out, windowsInfoSize, 4);
  if (core) {
    // Core sizes are unsigned 16-bit numbers, so they widen to a positive height, meaning
    // bottom-up rows.
    putLittleEndian(out, littleEndian(bytes, 18, 2), 4);
    putLittleEndian(out, littleEndian(bytes, 20, 2), 4);
  } else {
    out.insert(out.end(), bytes.begin() + 18, bytes.begin() + 26);  // width and signed height
  }
  putLittleEndian(out, 1, 2);  // planes
  putLittleEndian(out, static_cast<std::uint32_t>(header.bitsPerPixel), 2);
  out.insert(out.end(), 16, 0);  // BI_RGB, no image size, no resolution
  putLittleEndian(out, static_cast<std::uint32_t>(colours), 4);
  putLittleEndian(out, 0, 4);
  for (std::int64_t i = 0; i < colours; ++i) {
    if (i < present) {
      const auto entry = bytes.begin() + paletteStart + i * entrySize;
      // Three bytes suit both kinds of entry: a core one has no fourth, and the fourth of a
      // Windows one is replaced by zero.
      out.insert(out.end(), entry, entry + 3);
      out.push_back(0);
    } else {
      out.insert(out.end(), 4, 0);
    }
  }
  const auto pixels = bytes.begin() + header.pixelOffset;
  out.insert(out.end(), pixels, pixels + imageBytes);
  return out;
}

bool jpegHuffmanTablesFit(std::span<const std::uint8_t> bytes) {
  // Past the end stb_image reads zeros.
  const auto byteAt = [bytes](std::size_t at) -> std::int64_t {
    return at < bytes.size() ? bytes[at] : 0;
  };
  const auto isRestart = [](std::int64_t marker) { return marker >= 0xD0 && marker <= 0xD7; };
  std::size_t at = 2;  // after the start-of-image marker
  while (at < bytes.size()) {
    // Like stb_image, skip anything up to the next marker and its fill bytes.
    if (bytes[at] != 0xFF) {
      ++at;
      continue;
    }
    while (at < bytes.size() && bytes[at] == 0xFF) {
      ++at;
    }
    // Steps past the marker code, so `at` now stands on the length field. If the fill bytes ran to
    // the end of the file, this reads zero and the loop ends.
    const std::int64_t marker = byteAt(at++);
    if (marker == 0x00 || isRestart(marker) || marker == 0xD8 || marker == 0xD9) {
      continue;  // markers without a length
    }
    const std::int64_t length = byteAt(at) << 8 | byteAt(at + 1);
    if (marker == 0xC4) {
      // Tables follow each other: a class and number byte, 16 code counts, the codes.
      std::int64_t left = length - 2;
      at += 2;
      while (left > 0) {
        std::int64_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) {
          codes += byteAt(at + i);
        }
        if (codes > 256) {
          return false;
        }
        // Moves by what the tables take up, not by the stated length, so a table may run beyond
        // its segment. Each turn takes at least 17 from `left`, so the loop ends even past the end
        // of the file.
        at += static_cast<std::size_t>(17 + codes);
        left -= 17 + codes;
      }
      continue;
    }
    if (length < 2) {
      return true;  // stb_image stops at such a segment
    }
    at += static_cast<std::size_t>(length);
    if (marker == 0xDA) {
      // Entropy-coded data runs to the next marker other than a stuffed zero or a restart.
      while (at + 1 < bytes.size() &&
             !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !isRestart(bytes[at + 1]))) {
        ++at;
      }
    }
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> withoutEmptyPngData(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t signatureSize = 8;
  constexpr std::size_t chunkFrame = 12;  // length, type and checksum
  std::vector<std::size_t> emptyChunks;
  for (std::size_t at = signatureSize; at + 8 <= bytes.size();) {
    const std::uint64_t length = bigEndian32(bytes, at);
    if (length == 0 && std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IDAT")) {
      emptyChunks.push_back(at);
    }
    // Summed in 64 bits, so that a huge length cannot wrap round, then held to the file's end,
    // which stops the loop. A 13-byte chunk at 8 leads to 8 + 12 + 13 = 33.
    at = static_cast<std::size_t>(std::min<std::uint64_t>(at + chunkFrame + length, bytes.size()));
  }
  if (emptyChunks.empty()) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> kept;
  std::size_t from = 0;
  for (std::size_t at : emptyChunks) {
    kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                bytes.begin() + static_cast<std::ptrdiff_t>(at));
    // An empty chunk is just its 12-byte frame: one at 33 resumes the copy at 45. The limit
    // matters when the file ends within the last chunk's checksum.
    from = std::min(at + chunkFrame, bytes.size());
  }
  kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
  return kept;
}

}  // namespace velmo
