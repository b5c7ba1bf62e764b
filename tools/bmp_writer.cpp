/*
 * Builds a whole BMP file in memory from a layout description and a callback that gives each
 * pixel's stored value. The row size and pixel offset are worked out first, because the headers
 * state them before any pixel is written. Everything is then appended in file order to one
 * ByteWriter: file header, info header, masks, palette and rows. The computed offset must
 * therefore match the bytes really put before the first row.
 */
#include "tools/bmp_writer.h"

namespace velmo {
namespace {

class ByteWriter {
 public:
  // Little-endian, as every BMP field is.
  void put(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
  }
  void putZeros(int count) { bytes_.insert(bytes_.end(), static_cast<std::size_t>(count), 0); }
  std::size_t size() const { return bytes_.size(); }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Calls `stored` once per pixel, from left to right. Below 8 bits the first pixel lands in the
// highest bits of its byte, and an index must fit in `bitsPerPixel` bits or it would overwrite its
// left neighbour.
void putRow(ByteWriter& out, int bitsPerPixel, int width, int y, std::uint32_t rowBytes,
            const StoredPixel& stored) {
  const std::size_t start = out.size();
  if (bitsPerPixel < 8) {
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (int x = 0; x < width; ++x) {
      pending = (pending << bitsPerPixel) | stored(x, y);
      pendingBits += bitsPerPixel;
      if (pendingBits == 8) {
        out.put(pending, 1);
        pending = 0;
        pendingBits = 0;
      }
    }
    // A partly filled last byte is moved up to the high bits: five 1-bit pixels 10110 become
    // 10110000.
    if (pendingBits > 0) {
      out.put(pending << (8 - pendingBits), 1);
    }
  } else {
    for (int x = 0; x < width; ++x) {
      out.put(stored(x, y), bitsPerPixel / 8);
    }
  }
  out.putZeros(static_cast<int>(start + rowBytes - out.size()));
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const BmpLayout& layout, int width, int height,
                                    const StoredPixel& stored) {
  const bool coreHeader = layout.infoSize == 12;
  const bool masksAfterHeader = layout.infoSize == 40 && layout.compression == 3;
  const auto paletteSize = static_cast<std::uint32_t>(layout.palette.size());
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 *
  // 4 = 16, so 15 bytes of pixels and one zero.
  const std::uint32_t rowBytes =
      (static_cast<std::uint32_t>(width * layout.bitsPerPixel) + 31) / 32 * 4;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
  const std::uint32_t pixelOffset = 14 + static_cast<std::uint32_t>(layout.infoSize) +
                                    (masksAfterHeader ? 12 : 0) +
                                    paletteSize * (coreHeader ? 3 : 4);

  ByteWriter out;
  out.put('B', 1);
  out.put('M', 1);
  out.put(pixelOffset + imageBytes, 4);
  out.put(0, 4);
  out.put(pixelOffset, 4);
  out.put(static_cast<std::uint32_t>(layout.infoSize), 4);
  if (coreHeader) {
    out.put(static_cast<std::uint32_t>(width), 2);
    out.put(static_cast<std::uint32_t>(height), 2);
    out.put(1, 2);
    out.put(static_cast<std::uint32_t>(layout.bitsPerPixel), 2);
  } else {
    out.put(static_cast<std::uint32_t>(width), 4);
    // The cast keeps the two's complement bits, so a reader sees a negative height.
    out.put(static_cast<std::uint32_t>(layout.topDown ? -height : height), 4);
    out.put(1, 2);
    out.put(static_cast<std::uint32_t>(layout.bitsPerPixel), 2);
    out.put(layout.compression, 4);
    out.put(imageBytes, 4);
    out.put(2835, 4);  // 72 dots per inch, in dots per metre
    out.put(2835, 4);
    out.put(paletteSize, 4);
    out.put(0, 4);
  }
  if (layout.infoSize >= 108) {
    for (std::uint32_t mask : layout.masks) {
      out.put(mask, 4);
    }
    out.put(0x73524742, 4);  // 'sRGB': no calibration data follows
    // Fills the header to its stated size: 40 + 16 + 4 + 48 = 108, and 16 more make 124.
    out.putZeros(36 + 12 + (layout.infoSize == 124 ? 16 : 0));
  }
  if (masksAfterHeader) {
    for (int i = 0; i < 3; ++i) {
      out.put(layout.masks[static_cast<std::size_t>(i)], 4);
    }
  }
  for (Color entry : layout.palette) {
    out.put(static_cast<std::uint32_t>(entry.blue()), 1);
    out.put(static_cast<std::uint32_t>(entry.green()), 1);
    out.put(static_cast<std::uint32_t>(entry.red()), 1);
    if (!coreHeader) {
      out.put(0, 1);
    }
  }
  for (int row = 0; row < height; ++row) {
    // The core header has no negative height to signal top-down order, so its rows go bottom first
    // whatever `topDown` says.
    const int y = layout.topDown && !coreHeader ? row : height - 1 - row;
    putRow(out, layout.bitsPerPixel, width, y, rowBytes, stored);
  }
  return out.take();
}

}  // namespace velmo
