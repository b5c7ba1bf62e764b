#include "picture/picture_decoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "picture/picture_headers.h"
#include "picture/stb_image_decoding.h"
#include "platform/cp1251.h"

namespace velmo {
namespace {

using Bytes = std::span<const std::uint8_t>;

enum class PictureFormat { unknown, bmp, png, jpeg };

bool startsWith(Bytes bytes, std::initializer_list<std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

PictureFormat formatOf(Bytes bytes) {
  if (startsWith(bytes, {'B', 'M'})) {
    return PictureFormat::bmp;
  }
  if (startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) {
    return PictureFormat::png;
  }
  if (startsWith(bytes, {0xFF, 0xD8, 0xFF})) {
    return PictureFormat::jpeg;
  }
  return PictureFormat::unknown;
}

// stb_image takes an int length; a picture file beyond 2 GB is past every size limit anyway.
int stbLength(Bytes bytes) {
  return static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7FFFFFFF));
}

struct PictureSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// The size from the header alone, before any pixel is decoded.
Result<PictureSize> headerSize(Bytes bytes, PictureFormat format) {
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stb::info(bytes.data(), stbLength(bytes), &width, &height, &channels)) {
    return pictureError(format == PictureFormat::bmp ? pictureMessages::unsupportedBmp
                                                     : pictureMessages::damaged);
  }
  // A BMP stored top-down gives a negative height.
  const PictureSize size{width, std::abs(static_cast<std::int64_t>(height))};
  if (size.width <= 0 || size.height == 0) {
    return pictureError(pictureMessages::damaged);
  }
  if (size.width > maxPictureSide || size.height > maxPictureSide ||
      size.width * size.height > maxPicturePixels) {
    return pictureError(pictureMessages::tooLarge);
  }
  return size;
}

bool hasPalette(const BmpHeader& bmp) {
  return bmp.bitsPerPixel == 1 || bmp.bitsPerPixel == 4 || bmp.bitsPerPixel == 8;
}

// What is decoded: the file itself, or a rewritten copy in `copy` that keeps clear of
// stb_image's faults. Errors are the BMP checks that need the picture's size.
Result<Bytes> decoderInput(Bytes bytes, PictureFormat format, const std::optional<BmpHeader>& bmp,
                           PictureSize size, std::vector<std::uint8_t>& copy) {
  if (format == PictureFormat::png) {
    if (auto kept = withoutEmptyPngData(bytes)) {
      copy = std::move(*kept);
      return Bytes(copy);
    }
  }
  if (!bmp) {
    return bytes;
  }
  // stb_image would read missing rows as black.
  const std::int64_t imageBytes = bmpImageBytes(*bmp, size.width, size.height);
  if (bmp->pixelOffset + imageBytes > static_cast<std::int64_t>(bytes.size())) {
    return pictureError(pictureMessages::damaged);
  }
  if (hasPalette(*bmp)) {
    copy = withFullPalette(bytes, *bmp, imageBytes);
    return Bytes(copy);
  }
  return bytes;
}

constexpr std::size_t bmpFileHeaderSize = 14;
constexpr std::size_t bmpInfoHeaderSize = 40;

std::int32_t littleEndian32(Bytes bytes, std::size_t at) {
  return static_cast<std::int32_t>(std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
                                   std::uint32_t{bytes[at + 2]} << 16 |
                                   std::uint32_t{bytes[at + 3]} << 24);
}

using Palette = std::array<std::uint32_t, 256>;

// One row of palette indexes, `Bits` a pixel, the leftmost pixel in the highest bits of its
// byte.
template <int Bits>
void paletteRow(const std::uint8_t* in, std::uint32_t* out, int width, const Palette& palette) {
  constexpr int perByte = 8 / Bits;
  constexpr unsigned mask = (1u << Bits) - 1;
  const auto index = [](unsigned byte, int k) { return (byte >> (8 - Bits * (k + 1))) & mask; };
  // A whole byte at a time, its pixels written out one by one.
  const auto wholeByte = [&]<int... K>(std::integer_sequence<int, K...>, unsigned byte,
                                       std::uint32_t* to) {
    ((to[K] = palette[index(byte, K)]), ...);
  };
  int x = 0;
  for (; x + perByte <= width; x += perByte, ++in) {
    wholeByte(std::make_integer_sequence<int, perByte>{}, *in, out + x);
  }
  for (int k = 0; x < width; ++x, ++k) {
    out[x] = palette[index(*in, k)];
  }
}

// A 1, 4 or 8 bit BMP as withFullPalette writes it (the 40-byte header, all 2^bits palette
// entries, then every row) read straight into a bitmap, pixel for pixel as stb_image reads
// it: rows bottom-up unless the height is negative, each padded to four bytes, palette
// entries blue, green, red and a byte unused. The palette pictures, the program's own among
// them, need no trip through stb_image's three bytes a pixel.
Bitmap paletteBitmap(Bytes bmp, PictureSize size, int bits) {
  const auto width = static_cast<int>(size.width);
  const auto height = static_cast<int>(size.height);
  const std::size_t colours = std::size_t{1} << bits;
  Palette palette{};
  const std::size_t paletteStart = bmpFileHeaderSize + bmpInfoHeaderSize;
  for (std::size_t i = 0; i < colours; ++i) {
    const std::uint8_t* entry = bmp.data() + paletteStart + 4 * i;
    palette[i] = Color::fromRgb(entry[2], entry[1], entry[0]).value;
  }
  const bool bottomUp = littleEndian32(bmp, 22) > 0;
  const auto stride = static_cast<std::size_t>((size.width * bits + 31) / 32 * 4);
  const std::uint8_t* rows = bmp.data() + paletteStart + 4 * colours;
  const auto row = bits == 1 ? paletteRow<1> : bits == 4 ? paletteRow<4> : paletteRow<8>;
  Bitmap bitmap(width, height);
  for (int j = 0; j < height; ++j) {
    row(rows + static_cast<std::size_t>(j) * stride,
        bitmap.row(bottomUp ? height - 1 - j : j).data(), width, palette);
  }
  return bitmap;
}

// Whether the BMP is 24-bit, or 32-bit without an alpha mask, and stored without compression:
// blue, green, red (and an unused byte) a pixel, which is read straight into the bitmap
// rather than through stb_image's copy of every pixel, a third of the picture again.
bool isPlainDirectBmp(const BmpHeader& bmp) {
  return bmp.infoSize != 12 && bmp.compression == 0 &&
         (bmp.bitsPerPixel == 24 || (bmp.bitsPerPixel == 32 && !bmp.alphaMask));
}

// A plain 24 or 32 bit BMP read into a bitmap: rows bottom-up unless the height is negative,
// each padded to four bytes. The rows are known to be all there.
Bitmap directBitmap(Bytes bmp, const BmpHeader& header, PictureSize size) {
  const auto width = static_cast<int>(size.width);
  const auto height = static_cast<int>(size.height);
  const std::size_t pixelBytes = static_cast<std::size_t>(header.bitsPerPixel) / 8;
  const auto stride = static_cast<std::size_t>((size.width * header.bitsPerPixel + 31) / 32 * 4);
  const bool bottomUp = littleEndian32(bmp, 22) > 0;
  const std::uint8_t* rows = bmp.data() + header.pixelOffset;
  Bitmap bitmap(width, height);
  for (int j = 0; j < height; ++j) {
    const std::uint8_t* in = rows + static_cast<std::size_t>(j) * stride;
    std::uint32_t* out = bitmap.row(bottomUp ? height - 1 - j : j).data();
    for (int x = 0; x < width; ++x, in += pixelBytes) {
      out[x] = Color::fromRgb(in[2], in[1], in[0]).value;
    }
  }
  return bitmap;
}

// A pixel with coverage `alpha` laid over white paper.
std::uint32_t overWhite(int red, int green, int blue, int alpha) {
  const auto blend = [alpha](int c) { return (c * alpha + 255 * (255 - alpha) + 127) / 255; };
  return Color::fromRgb(blend(red), blend(green), blend(blue)).value;
}

Bitmap toBitmap(const std::uint8_t* data, int width, int height, int channels) {
  Bitmap bitmap(width, height);
  const std::uint8_t* source = data;
  for (int y = 0; y < height; ++y) {
    for (std::uint32_t& pixel : bitmap.row(y)) {
      switch (channels) {
        case 1:
          pixel = Color::fromRgb(source[0], source[0], source[0]).value;
          break;
        case 2:
          pixel = overWhite(source[0], source[0], source[0], source[1]);
          break;
        case 3:
          pixel = Color::fromRgb(source[0], source[1], source[2]).value;
          break;
        default:
          pixel = overWhite(source[0], source[1], source[2], source[3]);
          break;
      }
      source += channels;
    }
  }
  return bitmap;
}

struct StbFree {
  void operator()(std::uint8_t* data) const { stb::release(data); }
};

Result<Bitmap> decodeWithinLimits(Bytes bytes);

}  // namespace

Error pictureError(std::string_view message) {
  return Error{utf8ToCp1251(message)};
}

Result<Bitmap> decodePicture(Bytes bytes) {
  // The size limits keep a picture within reach of any ordinary machine; one that still finds
  // no memory is refused like any other picture that cannot be used.
  try {
    return decodeWithinLimits(bytes);
  } catch (const std::bad_alloc&) {
    return pictureError(pictureMessages::outOfMemory);
  }
}

namespace {

Result<Bitmap> decodeWithinLimits(Bytes bytes) {
  const PictureFormat format = formatOf(bytes);
  if (format == PictureFormat::unknown) {
    return pictureError(pictureMessages::notAPicture);
  }
  std::optional<BmpHeader> bmp;
  if (format == PictureFormat::bmp) {
    Result<BmpHeader> header = readBmpHeader(bytes);
    if (!header) {
      return Error{header.error()};
    }
    bmp = header.value();
  }
  if (format == PictureFormat::jpeg && !jpegHuffmanTablesFit(bytes)) {
    return pictureError(pictureMessages::damaged);
  }
  const Result<PictureSize> size = headerSize(bytes, format);
  if (!size) {
    return Error{size.error()};
  }
  std::vector<std::uint8_t> copy;
  const Result<Bytes> input = decoderInput(bytes, format, bmp, size.value(), copy);
  if (!input) {
    return Error{input.error()};
  }
  if (bmp && hasPalette(*bmp)) {
    return paletteBitmap(input.value(), size.value(), bmp->bitsPerPixel);
  }
  if (bmp && isPlainDirectBmp(*bmp)) {
    return directBitmap(input.value(), *bmp, size.value());
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // stb_image takes the fourth byte of every 32-bit BMP as coverage; asked for three
  // channels it drops that byte unread.
  const int wanted = bmp && bmp->bitsPerPixel == 32 && !bmp->alphaMask ? 3 : 0;
  const std::unique_ptr<std::uint8_t, StbFree> data(stb::load(
      input.value().data(), stbLength(input.value()), &width, &height, &channels, wanted));
  if (wanted != 0) {
    channels = wanted;
  }
  if (!data || channels < 1 || channels > 4) {
    return pictureError(pictureMessages::damaged);
  }
  return toBitmap(data.get(), width, height, channels);
}

}  // namespace

Result<std::vector<std::uint8_t>> readPictureFile(RegularFile& file) {
  if (file.size() > maxPictureFileBytes) {
    return pictureError(pictureMessages::tooLongFile);
  }
  Result<std::vector<std::uint8_t>> bytes = file.readUpTo(maxPictureFileBytes + 1);
  if (bytes && bytes.value().size() > maxPictureFileBytes) {
    return pictureError(pictureMessages::tooLongFile);  // it grew since it was opened
  }
  return bytes;
}

Result<std::vector<std::uint8_t>> readPictureFile(const std::filesystem::path& fileName) {
  Result<RegularFile> file = RegularFile::open(fileName);
  if (!file) {
    return Error{file.error()};
  }
  return readPictureFile(file.value());
}

Result<Bitmap> loadPicture(const std::filesystem::path& fileName) {
  Result<std::vector<std::uint8_t>> bytes = readPictureFile(fileName);
  if (!bytes) {
    return Error{bytes.error()};
  }
  return decodePicture(bytes.value());
}

}  // namespace velmo
