// Writes the seeds of the picture decoder's fuzzing corpus: one tiny picture of each BMP layout
// and PNG and JPEG channel layout, and a compressed BMP that must be refused. Usage:
//   velmo_make_picture_seeds fuzz/corpus/picture
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/bmp_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// At seven pixels a 24-bit row holds 21 bytes and a 16-bit row 14, so BMP's rule of four-byte rows
// pads them to 24 and 16; a width of eight would need no padding in either.
constexpr int seedWidth = 7;
constexpr int seedHeight = 5;

Bytes bmpSeed(int bitsPerPixel, bool topDown, int infoSize, std::uint32_t compression,
              int paletteSize) {
  velmo::BmpLayout layout;
  layout.bitsPerPixel = bitsPerPixel;
  layout.topDown = topDown;
  layout.infoSize = infoSize;
  layout.compression = compression;
  for (int i = 0; i < paletteSize; ++i) {
    layout.palette.push_back(velmo::Color::fromRgb(i * 40, 255 - i * 16, i * 90));
  }
  // Masks run red, green, blue, alpha. The 16-bit seed gets its 5-6-5 split only with compression
  // 3, and a 32-bit one gets masks once the header is at least 108 bytes long; the other layouts
  // keep the defaults of BmpLayout.
  if (bitsPerPixel == 16 && compression == 3) {
    layout.masks = {0xF800, 0x07E0, 0x001F, 0};
  } else if (bitsPerPixel == 32 && infoSize >= 108) {
    layout.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  }
  // Shifting a 32-bit one by 32 is undefined, so 32-bit pixels take the full mask directly; 24
  // bits give 0xFFFFFF.
  const std::uint32_t valueMask =
      bitsPerPixel >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << bitsPerPixel) - 1;
  return velmo::encodeBmp(layout, seedWidth, seedHeight, [=](int x, int y) {
    // The unsigned products wrap, so the pixels look scattered yet come out the same on each run.
    const std::uint32_t value = static_cast<std::uint32_t>(x * 0x9E3779B1u + y * 0x85EBCA77u);
    // The remainder keeps an index inside a short palette: 12 colours give 0 to 11. Depths up to 8
    // bits therefore need a palette size above zero, while deeper ones may pass 0.
    return bitsPerPixel <= 8 ? value % static_cast<std::uint32_t>(paletteSize) : value & valueMask;
  });
}

Bytes channelSeed(int channels) {
  Bytes pixels;
  // The samples are a repeating ramp cut to a byte: i = 5 gives 265, stored as 9.
  for (int i = 0; i < seedWidth * seedHeight * channels; ++i) {
    pixels.push_back(static_cast<std::uint8_t>(i * 53));
  }
  return pixels;
}

// stb hands the encoded file over in pieces, so each call adds to the end of the Bytes that
// `context` points to.
void appendTo(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  out->insert(out->end(), static_cast<std::uint8_t*>(data),
              static_cast<std::uint8_t*>(data) + size);
}

Bytes pngSeed(int channels) {
  Bytes file;
  // The temporary pixels live until the call ends, which is as long as stb reads them. The last
  // argument is the row stride, without padding.
  stbi_write_png_to_func(appendTo, &file, seedWidth, seedHeight, channels,
                         channelSeed(channels).data(), seedWidth * channels);
  return file;
}

Bytes jpegSeed(int channels) {
  Bytes file;
  // The final 50 is the JPEG quality, on a scale that ends at 100.
  stbi_write_jpg_to_func(appendTo, &file, seedWidth, seedHeight, channels,
                         channelSeed(channels).data(), 50);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  // The arguments of bmpSeed are depth, row order, info header size, compression and palette size.
  // Every seed is encoded before the first file is opened.
  const std::pair<const char*, Bytes> seeds[] = {
      {"bmp1.bmp", bmpSeed(1, false, 40, 0, 2)},
      {"bmp4-top-down.bmp", bmpSeed(4, true, 40, 0, 16)},
      {"bmp8-short-palette.bmp", bmpSeed(8, false, 40, 0, 12)},
      {"bmp8-os2.bmp", bmpSeed(8, false, 12, 0, 20)},
      {"bmp8-v4.bmp", bmpSeed(8, true, 108, 0, 9)},
      {"bmp16.bmp", bmpSeed(16, false, 40, 0, 0)},
      {"bmp16-565.bmp", bmpSeed(16, true, 40, 3, 0)},
      {"bmp24.bmp", bmpSeed(24, false, 40, 0, 0)},
      {"bmp32.bmp", bmpSeed(32, true, 40, 0, 0)},
      {"bmp32-v5-alpha.bmp", bmpSeed(32, false, 124, 3, 0)},
      {"bmp8-rle.bmp", bmpSeed(8, false, 40, 1, 4)},
      {"png-grey.png", pngSeed(1)},
      {"png-grey-alpha.png", pngSeed(2)},
      {"png-rgb.png", pngSeed(3)},
      {"png-rgba.png", pngSeed(4)},
      {"jpeg-grey.jpg", jpegSeed(1)},
      {"jpeg-rgb.jpg", jpegSeed(3)},
  };
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The folder is not created here. A failed open leaves the stream failed, so this test catches
    // it too; files already written stay.
    if (!out) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], name);
      return 2;
    }
  }
  return 0;
}
