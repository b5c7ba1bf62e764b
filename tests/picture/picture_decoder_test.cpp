// Protects picture decoding: every BMP layout, PNG and JPEG read to exact 0x00BBGGRR pixels,
// transparency laid over white, and clear refusals of files that are not usable pictures.
#include "picture/picture_decoder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/safe_file.h"
#include "tools/bmp_writer.h"

namespace velmo {
namespace {

// At 13 pixels a row takes 2 bytes at 1 bit a pixel, 7 at 4 bits, 26 at 16 bits and 39 at 24 bits.
// None of these is a multiple of four, so each row needs the padding BMP demands.
constexpr int testWidth = 13;  // odd, so rows end in partial bytes and padding
constexpr int testHeight = 5;

using Bytes = std::vector<std::uint8_t>;
using ExpectedPixel = std::function<Color(int x, int y)>;

// Expected errors go through pictureError as well, so the tests compare with the complete message
// a user gets and not with the bare constant.
std::string message(std::string_view text) {
  return pictureError(text).message;
}

// Shifts the value to the top of a byte and fills the gap with its own high bits, so that full
// scale stays full scale: with 5 bits, 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132. `bits`
// must be 4 to 8; fewer would make the right shift negative.
int expandBits(int value, int bits) {
  return (value << (8 - bits)) | (value >> (2 * bits - 8));
}

// Adding 127 before dividing by 255 rounds to the nearest value. Alpha 255 returns the component
// unchanged and alpha 0 returns 255; black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127.
int composeOnWhite(int component, int alpha) {
  return (component * alpha + 255 * (255 - alpha) + 127) / 255;
}

// Green falls by one with each entry, so no two colours are equal and a wrong index shows up as a
// wrong pixel. `size` may be at most 256, or 255 - i becomes negative.
std::vector<Color> distinctPalette(int size) {
  std::vector<Color> palette;
  for (int i = 0; i < size; ++i) {
    palette.push_back(Color::fromRgb(i * 37 % 256, 255 - i, i * 91 % 256));
  }
  return palette;
}

// Gives each pixel of the 13 x 5 test picture its own colour, so swapped rows, columns or channels
// are noticed. The factors suit that size: the largest red is 12 * 19 = 228 and the largest green
// 4 * 50 = 200.
Color directColor(int x, int y) {
  return Color::fromRgb(x * 19, y * 50, 255 - x * 7);
}

// A BMP pixel holds red in the higher bits and blue in the lowest byte, the reverse of the
// 0x00BBGGRR value in Color. The top byte stays zero so that callers can OR an alpha or a stray
// byte into it.
std::uint32_t packedRgb(Color c) {
  return static_cast<std::uint32_t>(c.red() << 16 | c.green() << 8 | c.blue());
}

// The ASSERT macros return from this helper only, so a calling test carries on with its next case.
// The sizes are compared before any pixel is read, and the loop stops at the first wrong pixel
// instead of reporting every one.
void expectPixels(const Result<Bitmap>& decoded, int width, int height,
                  const ExpectedPixel& expected, const std::string& what) {
  ASSERT_TRUE(decoded.ok()) << what << ": " << decoded.error();
  const Bitmap& bitmap = decoded.value();
  ASSERT_EQ(bitmap.width(), width) << what;
  ASSERT_EQ(bitmap.height(), height) << what;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(bitmap.pixel(x, y).value, expected(x, y).value)
          << what << " at (" << x << ", " << y << ")";
    }
  }
}

// The defaults describe the plainest file: bottom-up rows, a 40-byte info header and compression
// 0, which is BI_RGB. Compression 3 is BI_BITFIELDS and needs the caller to fill in the masks.
BmpLayout layoutOf(int bitsPerPixel, bool topDown = false, int infoSize = 40,
                   std::uint32_t compression = 0) {
  BmpLayout layout;
  layout.bitsPerPixel = bitsPerPixel;
  layout.topDown = topDown;
  layout.infoSize = infoSize;
  layout.compression = compression;
  return layout;
}

// `stored` yields the raw number that encodeBmp writes for a pixel, and `expected` the colour the
// decoder must make of it. Keeping both in one case lets a single loop check layouts of every
// depth.
struct BmpCase {
  std::string name;
  BmpLayout layout;
  StoredPixel stored;
  ExpectedPixel expected;
};

// The depth decides the number of colours, 1 << bitsPerPixel, and the modulo keeps each index
// inside the palette. Pixel (12, 4) comes to 56, which is index 0 of 2 colours, 8 of 16 and 56 of
// 256.
BmpCase indexedCase(int bitsPerPixel, bool topDown, int infoSize = 40) {
  const int colours = 1 << bitsPerPixel;
  const std::vector<Color> palette = distinctPalette(colours);
  const auto index = [colours](int x, int y) {
    return static_cast<std::uint32_t>((x * 3 + y * 5) % colours);
  };
  BmpLayout layout = layoutOf(bitsPerPixel, topDown, infoSize);
  layout.palette = palette;
  // The lambdas hold copies of the palette and of `index`, because the case is used after this
  // function has returned.
  return {std::to_string(bitsPerPixel) + " bits, header " + std::to_string(infoSize) +
              (topDown ? ", top-down" : ", bottom-up"),
          layout, index, [palette, index](int x, int y) { return palette[index(x, y)]; }};
}

// Sixteen bits: each component a few bits wide, widened by repeating its top bits.
BmpCase sixteenBitCase(bool bitfields, bool topDown) {
  // Only green differs between the two layouts, and its width also decides how far red is shifted.
  const int greenBits = bitfields ? 6 : 5;
  // Values stay below 32, so the same components fit a 5-bit and a 6-bit field.
  const auto components = [](int x, int y) {
    return std::array<int, 3>{(x * 5 + y) % 32, (x + y * 7) % 32, (x * 3 + y * 3) % 32};
  };
  BmpLayout layout = layoutOf(16, topDown);
  // Without masks a 16-bit BMP is 5-5-5, so only the 5-6-5 layout has to switch to BI_BITFIELDS
  // and name its fields.
  if (bitfields) {
    layout.compression = 3;
    layout.masks = {0xF800, 0x07E0, 0x001F, 0};
  }
  return {std::string(bitfields ? "16 bits 5-6-5" : "16 bits 5-5-5") +
              (topDown ? ", top-down" : ", bottom-up"),
          layout,
          [components, greenBits](int x, int y) {
            const auto [r, g, b] = components(x, y);
            // Red starts above blue and green, at bit 10 or 11. Pixel (1, 0) has the components 5,
            // 1, 3 and is stored as 0x1423 in 5-5-5 and as 0x2823 in 5-6-5.
            return static_cast<std::uint32_t>(r << (5 + greenBits) | g << 5 | b);
          },
          [components, greenBits](int x, int y) {
            const auto [r, g, b] = components(x, y);
            // For the same components 5, 1, 3 the expected colour is (41, 8, 24) in 5-5-5 but (41,
            // 4, 24) in 5-6-5, since green's 1 is then a smaller part of its range.
            return Color::fromRgb(expandBits(r, 5), expandBits(g, greenBits), expandBits(b, 5));
          }};
}

// No palette or masks are involved: the colour is stored directly, and at 32 bits the fourth byte
// is left zero. That zero must not be taken for full transparency.
BmpCase directCase(int bitsPerPixel, bool topDown) {
  return {std::to_string(bitsPerPixel) + " bits" + (topDown ? ", top-down" : ", bottom-up"),
          layoutOf(bitsPerPixel, topDown),
          [](int x, int y) { return packedRgb(directColor(x, y)); }, directColor};
}

// A V5 header with an alpha mask: alpha 0 is paper, 128 half ink, 255 the colour itself.
BmpCase alphaCase() {
  const auto alpha = [](int x, int y) { return std::array{0, 128, 255}[(x + y) % 3]; };
  // The 124-byte V5 header has room for an alpha mask, and BI_BITFIELDS makes the masks count.
  BmpLayout layout = layoutOf(32, false, 124, 3);
  layout.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  return {"32 bits with alpha", layout,
          [alpha](int x, int y) {
            // The colour is stored unblended beside its alpha; laying it over white is the
            // decoder's work, which the second lambda repeats with composeOnWhite.
            return static_cast<std::uint32_t>(alpha(x, y)) << 24 | packedRgb(directColor(x, y));
          },
          [alpha](int x, int y) {
            const Color c = directColor(x, y);
            const int a = alpha(x, y);
            return Color::fromRgb(composeOnWhite(c.red(), a), composeOnWhite(c.green(), a),
                                  composeOnWhite(c.blue(), a));
          }};
}

TEST(PictureDecoder, ReadsEveryCommonBmpLayout) {
  std::vector<BmpCase> cases;
  // Each depth runs in both row orders, as a reader that ignored the sign of the height would
  // still pass one of them.
  for (bool topDown : {false, true}) {
    for (int bits : {1, 4, 8}) {
      cases.push_back(indexedCase(bits, topDown));
    }
    cases.push_back(sixteenBitCase(false, topDown));
    cases.push_back(sixteenBitCase(true, topDown));
    cases.push_back(directCase(24, topDown));
    cases.push_back(directCase(32, topDown));
  }
  // The other header sizes get one case each: the 12-byte OS/2 header, whose palette entries are
  // three bytes and not four, and the 108-byte V4 header.
  cases.push_back(indexedCase(8, false, 12));
  cases.push_back(indexedCase(4, true, 108));
  cases.push_back(alphaCase());
  for (const BmpCase& c : cases) {
    const Bytes file = encodeBmp(c.layout, testWidth, testHeight, c.stored);
    expectPixels(decodePicture(file), testWidth, testHeight, c.expected, c.name);
  }
}

TEST(PictureDecoder, PaletteEntriesMissingFromTheFileAreBlack) {
  // An 8-bit picture of every index, with a palette of 16 colours; and an OS/2 picture whose
  // 256-colour palette is whole.
  const auto everyIndex = [](int x, int y) { return static_cast<std::uint32_t>(y * 16 + x); };
  BmpLayout shortPalette = layoutOf(8);
  shortPalette.palette = distinctPalette(16);
  BmpLayout core = layoutOf(8, false, 12);
  core.palette = distinctPalette(256);
  expectPixels(
      decodePicture(encodeBmp(shortPalette, 16, 16, everyIndex)), 16, 16,
      [&](int x, int y) {
        const std::uint32_t index = everyIndex(x, y);
        // Index 15 is the last one with a stored colour; from 16 on, the pixel refers to an entry
        // the file does not have.
        return index < 16 ? shortPalette.palette[index] : clBlack;
      },
      "16 colours");
  expectPixels(
      decodePicture(encodeBmp(core, 16, 16, everyIndex)), 16, 16,
      [&](int x, int y) { return core.palette[everyIndex(x, y)]; }, "OS/2 palette");
}

// A 32-bit picture reads its fourth byte as coverage only where the header gives an alpha
// mask; elsewhere the byte is unused, and whatever a writer left in it (one stray pixel, or
// every byte set) changes no pixel.
TEST(PictureDecoder, FourthByteIsCoverageOnlyWithAnAlphaMask) {
  // A single nonzero byte at (3, 2) catches a reader that guesses at alpha: treating the byte as
  // coverage as soon as one is set would turn the remaining pixels to paper.
  const auto stray = [](int x, int y) { return x == 3 && y == 2 ? 0x80u : 0u; };
  const auto all = [](int, int) { return 0xFFu; };
  const auto mixed = [](int x, int y) { return static_cast<std::uint32_t>((x * 40 + y) % 256); };
  // The colour masks are the usual 8-8-8 ones and the alpha mask is zero, which is how a
  // BI_BITFIELDS header says that the fourth byte means nothing.
  BmpLayout bitfields = layoutOf(32, false, 40, 3);
  bitfields.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  BmpLayout v5WithoutAlpha = layoutOf(32, true, 124, 3);
  v5WithoutAlpha.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  // BI_RGB ignores the masks of the header, an alpha mask among them.
  BmpLayout v5Plain = layoutOf(32, false, 124, 0);
  v5Plain.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  const struct {
    const char* name;
    BmpLayout layout;
    std::function<std::uint32_t(int, int)> fourthByte;
  } cases[] = {
      {"BI_RGB, one stray byte", layoutOf(32), stray},
      {"BI_RGB, every byte set", layoutOf(32, true), all},
      {"BI_RGB, mixed bytes", layoutOf(32), mixed},
      {"BI_BITFIELDS without alpha mask", bitfields, mixed},
      {"V5 without alpha mask", v5WithoutAlpha, stray},
      {"V5 BI_RGB with an alpha mask field", v5Plain, stray},
  };
  for (const auto& c : cases) {
    const Bytes file = encodeBmp(c.layout, testWidth, testHeight, [&](int x, int y) {
      return c.fourthByte(x, y) << 24 | packedRgb(directColor(x, y));
    });
    // Every case expects plain directColor, whatever was placed in the top byte.
    expectPixels(decodePicture(file), testWidth, testHeight, directColor, c.name);
  }
}

// A valid BMP of a depth that is not read (2 bits a pixel) is unsupported, not damaged.
TEST(PictureDecoder, TwoBitBmpIsUnsupported) {
  // The palette is complete for the four possible indices, so the depth is the only reason left to
  // refuse the file.
  BmpLayout layout = layoutOf(2);
  layout.palette = distinctPalette(4);
  const Bytes file =
      encodeBmp(layout, testWidth, testHeight, [](int x, int y) { return (x + y) % 4u; });
  const Result<Bitmap> decoded = decodePicture(file);
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error(), message(pictureMessages::unsupportedBmp));
}

// stb_image_write hands its output to the callback, which appends to the vector passed as context,
// so the result is right however many pieces arrive. Rows lie close together, hence the stride of
// width * channels; 1 to 4 channels mean grey, grey with alpha, RGB and RGBA.
Bytes toPng(const std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
  Bytes file;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<Bytes*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data),
                    static_cast<std::uint8_t*>(data) + size);
      },
      &file, width, height, channels, pixels.data(), width * channels);
  return file;
}

// Works like toPng, but JPEG loses detail even at quality 100, so pixels decoded from it can only
// be compared with a tolerance.
Bytes toJpeg(const std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
  Bytes file;
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<Bytes*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data),
                    static_cast<std::uint8_t*>(data) + size);
      },
      &file, width, height, channels, pixels.data(), 100);
  return file;
}

// Channel values of a test pattern: `channels` bytes per pixel, row by row.
std::vector<std::uint8_t> channelPattern(int width, int height, int channels) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int k = 0; k < channels; ++k) {
        // The step of 97 between channels keeps the channels of a pixel different, so mixing them
        // up changes the result.
        pixels.push_back(static_cast<std::uint8_t>((x * 41 + y * 23 + k * 97) % 256));
      }
    }
  }
  return pixels;
}

TEST(PictureDecoder, ReadsPngInEveryChannelLayoutOverWhite) {
  for (int channels = 1; channels <= 4; ++channels) {
    const std::vector<std::uint8_t> pixels = channelPattern(testWidth, testHeight, channels);
    const auto expected = [&](int x, int y) {
      const std::uint8_t* p = &pixels[static_cast<std::size_t>((y * testWidth + x) * channels)];
      const bool grey = channels < 3;
      // The alpha is the last channel of the layouts with an even count, 2 and 4; the others are
      // opaque. With two channels pixel (0, 0) holds grey 0 and alpha 97, which over white becomes
      // 158.
      const int alpha = channels % 2 == 0 ? p[channels - 1] : 255;
      return Color::fromRgb(composeOnWhite(p[0], alpha), composeOnWhite(p[grey ? 0 : 1], alpha),
                            composeOnWhite(p[grey ? 0 : 2], alpha));
    };
    expectPixels(decodePicture(toPng(pixels, testWidth, testHeight, channels)), testWidth,
                 testHeight, expected, std::to_string(channels) + " channels");
  }
}

TEST(PictureDecoder, EmptyImageDataChunksChangeNothing) {
  // An image-data chunk without data (valid, if useless) before the real one.
  const std::vector<std::uint8_t> pixels = channelPattern(testWidth, testHeight, 3);
  const Bytes png = toPng(pixels, testWidth, testHeight, 3);
  Bytes padded = png;
  const std::uint8_t emptyChunk[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
  // The 33 bytes are the 8-byte signature and the IHDR chunk: 4 of length, 4 of type, 13 of data
  // and 4 of checksum. The empty chunk thus lands directly before the real data, as PNG requires
  // image-data chunks to follow one another.
  padded.insert(padded.begin() + 33, std::begin(emptyChunk), std::end(emptyChunk));  // after IHDR
  const Result<Bitmap> plain = decodePicture(png);
  const Result<Bitmap> withEmpty = decodePicture(padded);
  ASSERT_TRUE(plain.ok()) << plain.error();
  ASSERT_TRUE(withEmpty.ok()) << withEmpty.error();
  EXPECT_EQ(withEmpty.value(), plain.value());
}

TEST(PictureDecoder, TransparencyIsPaper) {
  // Black at alpha 0, 128 and 255: paper, a middle grey, full ink.
  const std::vector<std::uint8_t> pixels = {0, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 255};
  const Result<Bitmap> decoded = decodePicture(toPng(pixels, 3, 1, 4));
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(decoded.value().pixel(0, 0), clWhite);
  // Half coverage of black leaves 255 - 128 = 127 of the white.
  EXPECT_EQ(decoded.value().pixel(1, 0), Color::fromRgb(127, 127, 127));
  EXPECT_EQ(decoded.value().pixel(2, 0), clBlack);
}

TEST(PictureDecoder, ReadsJpegApproximately) {
  // Four 8 x 8 quadrants of plain colour survive JPEG within a small error.
  const std::array<Color, 4> quadrants = {Color::fromRgb(250, 20, 20), Color::fromRgb(20, 200, 40),
                                          Color::fromRgb(30, 30, 220), clWhite};
  // JPEG codes blocks of 8 x 8 pixels, so with quadrants of that size no colour edge falls inside
  // a block, where it would blur into its neighbours.
  const auto quadrantAt = [&](int x, int y) { return quadrants[(y / 8) * 2 + x / 8]; };
  std::vector<std::uint8_t> rgb;
  std::vector<std::uint8_t> grey;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Color c = quadrantAt(x, y);
      rgb.insert(rgb.end(),
                 {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                  static_cast<std::uint8_t>(c.blue())});
      // The grey picture takes the green components, which is why the checks below expect green in
      // all three channels when there is one channel.
      grey.push_back(static_cast<std::uint8_t>(c.green()));
    }
  }
  for (int channels : {3, 1}) {
    const Result<Bitmap> decoded =
        decodePicture(toJpeg(channels == 3 ? rgb : grey, 16, 16, channels));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    ASSERT_EQ(decoded.value().width(), 16);
    ASSERT_EQ(decoded.value().height(), 16);
    // Samples lie at 1, 5, 9 and 13 in both directions, four in each quadrant.
    for (int y = 1; y < 16; y += 4) {
      for (int x = 1; x < 16; x += 4) {
        const Color want = quadrantAt(x, y);
        const Color got = decoded.value().pixel(x, y);
        const int wantRed = channels == 3 ? want.red() : want.green();
        const int wantBlue = channels == 3 ? want.blue() : want.green();
        EXPECT_NEAR(got.red(), wantRed, 12) << channels << " channels at " << x << ", " << y;
        EXPECT_NEAR(got.green(), want.green(), 12) << x << ", " << y;
        EXPECT_NEAR(got.blue(), wantBlue, 12) << x << ", " << y;
      }
    }
  }
}

// Stores 0 for each pixel, a value that fits any depth, so the layout alone decides how the file
// is judged.
Bytes smallBmp(BmpLayout layout = {}) {
  return encodeBmp(layout, testWidth, testHeight, [](int, int) { return 0u; });
}

// The header's size fields changed after writing, without the pixels to match.
Bytes withBmpSize(Bytes file, std::int32_t width, std::int32_t height) {
  // Width and height are little-endian 32-bit fields at offsets 18 and 22, which holds for headers
  // of 40 bytes or more but not for the 12-byte one. The cast to unsigned makes negative sizes
  // shift cleanly: -5 is written as FB FF FF FF.
  for (int i = 0; i < 4; ++i) {
    file[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
    file[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
  }
  return file;
}

// PNG and JPEG store numbers with the high byte first: 20000 in two bytes is 4E 20. The vector
// must already reach to at + size, since bytes are overwritten and not inserted.
void putBigEndian(Bytes& file, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    file[at + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
  }
}

Bytes smallPng() {
  return toPng(channelPattern(4, 4, 3), 4, 4, 3);
}

Bytes withPngSize(Bytes file, std::uint32_t width, std::uint32_t height) {
  // Only the two size fields change; the checksum at the end of the chunk is not recomputed.
  putBigEndian(file, 16, width, 4);  // IHDR follows the signature and the chunk's length and type
  putBigEndian(file, 20, height, 4);
  return file;
}

Bytes withJpegSize(Bytes file, std::uint32_t width, std::uint32_t height) {
  // Starts behind the two-byte start-of-image marker. After the frame marker come two bytes of
  // length and one of precision, then the height and the width, so the height is written first.
  // The bound i + 8 keeps the last byte written inside the file.
  for (std::size_t i = 2; i + 8 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {  // baseline start of frame
      putBigEndian(file, i + 5, height, 2);
      putBigEndian(file, i + 7, width, 2);
      break;
    }
  }
  return file;
}

// The first Huffman table's 16 code counts raised to 17 each: 272 codes, more than a table holds.
Bytes withOverfullHuffmanTable(Bytes file) {
  // Behind the marker come two bytes of length and one that names the table, so the 16 counts
  // begin at i + 5 and end at i + 20, which the loop bound keeps inside the file.
  for (std::size_t i = 2; i + 21 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xC4) {
      std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(i + 5), 16, 17);
      break;
    }
  }
  return file;
}

// `count` may not exceed the file's size, as the unsigned subtraction would wrap. Callers that
// want to keep the first n bytes pass size - n.
Bytes withoutTail(Bytes file, std::size_t count) {
  file.resize(file.size() - count);
  return file;
}

Bytes textBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

TEST(PictureDecoder, RefusesUnusableFilesWithClearMessages) {
  namespace m = pictureMessages;
  const Bytes bmp = smallBmp();
  const Bytes png = smallPng();
  const Bytes jpeg = toJpeg(channelPattern(16, 16, 3), 16, 16, 3);
  struct Case {
    std::string name;
    Bytes file;
    std::string_view expected;
  };
  // The size cases come in pairs around each limit. At 16384 x 1 or 8000 x 8000 the size is
  // accepted and the file fails as damaged, for want of pixels; one step further, at 16385 or at
  // 8001 x 8000 = 64,008,000 pixels, it must be tooLarge. INT_MIN stands apart because its
  // negation does not fit an int.
  const Case cases[] = {
      {"empty", {}, m::notAPicture},
      {"text", textBytes("Hello, world"), m::notAPicture},
      {"GIF", textBytes("GIF89a\x01\x00\x01\x00"), m::notAPicture},
      {"BMP header cut short", withoutTail(bmp, bmp.size() - 20), m::damaged},
      {"BMP rows missing", withoutTail(bmp, 10), m::damaged},
      {"BMP without width", withBmpSize(bmp, 0, testHeight), m::damaged},
      {"BMP without height", withBmpSize(bmp, testWidth, 0), m::damaged},
      {"BMP negative width", withBmpSize(bmp, -5, testHeight), m::damaged},
      {"BMP RLE8", smallBmp(layoutOf(8, false, 40, 1)), m::compressedBmp},
      {"BMP RLE4", smallBmp(layoutOf(4, false, 40, 2)), m::compressedBmp},
      {"BMP unknown header", smallBmp(layoutOf(24, false, 64)), m::unsupportedBmp},
      {"BMP at the side limit", withBmpSize(bmp, 16384, 1), m::damaged},
      {"BMP at the pixel limit", withBmpSize(bmp, 8000, 8000), m::damaged},
      {"BMP too wide", withBmpSize(bmp, 16385, 1), m::tooLarge},
      {"BMP too high", withBmpSize(bmp, 1, 16385), m::tooLarge},
      {"BMP too high, top-down", withBmpSize(bmp, 1, -16385), m::tooLarge},
      {"BMP height INT_MIN", withBmpSize(bmp, 1, INT_MIN), m::tooLarge},
      {"BMP too many pixels", withBmpSize(bmp, 8001, 8000), m::tooLarge},
      {"BMP huge", withBmpSize(bmp, INT_MAX, INT_MAX), m::tooLarge},
      {"PNG cut short", withoutTail(png, png.size() / 2), m::damaged},
      {"PNG signature only", withoutTail(png, png.size() - 8), m::damaged},
      {"PNG too wide", withPngSize(png, 16385, 1), m::tooLarge},
      {"PNG too many pixels", withPngSize(png, 8000, 8001), m::tooLarge},
      {"PNG side beyond any real picture", withPngSize(png, 0x7FFFFFFF, 0x7FFFFFFF), m::damaged},
      {"JPEG too large", withJpegSize(jpeg, 20000, 20000), m::tooLarge},
      {"JPEG too many pixels", withJpegSize(jpeg, 16000, 4001), m::tooLarge},
      {"JPEG Huffman table overfull", withOverfullHuffmanTable(jpeg), m::damaged},
      {"JPEG cut in its header", withoutTail(jpeg, jpeg.size() - 20), m::damaged},
  };
  for (const Case& c : cases) {
    const Result<Bitmap> decoded = decodePicture(c.file);
    ASSERT_FALSE(decoded.ok()) << c.name;
    EXPECT_EQ(decoded.error(), message(c.expected)) << c.name;
  }
}

// Gives each test an empty folder of its own and removes it afterwards, also when the test fails.
// The process id in the name keeps test programs that run at the same time apart.
class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("velmo-picture-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path write(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = folder_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::filesystem::path folder_;
};

TEST_F(PictureFiles, LoadsWhatDecodingTheBytesGives) {
  const Bytes file = encodeBmp(BmpLayout{}, testWidth, testHeight,
                               [](int x, int y) { return packedRgb(directColor(x, y)); });
  expectPixels(loadPicture(write("picture.bmp", file)), testWidth, testHeight, directColor,
               "picture.bmp");
}

TEST_F(PictureFiles, ReportsFileFailuresWithTheirReasons) {
  // Opening a pipe for reading normally waits for a writer, and none ever comes here; a loader
  // that did not guard against this would hang the test. /dev/zero below is similar, as reading it
  // never reaches an end.
  const std::filesystem::path fifo = folder_ / "fifo.bmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::filesystem::path path;
    std::string expected;
  } cases[] = {
      {folder_ / "missing.bmp", fileErrorMessage(ENOENT)},
      {folder_ / "no-such-folder" / "r1.bmp", fileErrorMessage(ENOENT)},
      {folder_, fileErrorMessage(EISDIR)},
      {fifo, notARegularFileMessage(false)},
      {"/dev/zero", notARegularFileMessage(false)},
      {"/dev/null", notARegularFileMessage(false)},
      {write("empty.bmp", {}), message(pictureMessages::notAPicture)},
  };
  // The system's failures must appear with the text for their errno. The empty file differs: it is
  // read without error, and decoding its zero bytes gives the refusal.
  for (const auto& c : cases) {
    const Result<Bitmap> loaded = loadPicture(c.path);
    ASSERT_FALSE(loaded.ok()) << c.path;
    EXPECT_EQ(loaded.error(), c.expected) << c.path;
  }
}

// A file longer than any picture within the limits is refused from its length alone: this
// one is sparse, so reading it would take half a gigabyte of zeros.
TEST_F(PictureFiles, FileLongerThanAnyPictureIsRefusedUnread) {
  const std::filesystem::path path = write("huge.bmp", smallBmp());
  // One byte over the limit. The file still begins with a good BMP, so its content gives no cause
  // for this message.
  std::filesystem::resize_file(path, maxPictureFileBytes + 1);
  const Result<Bitmap> loaded = loadPicture(path);
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error(), message(pictureMessages::tooLongFile));
  // At exactly the limit the file must be read in full. readPictureFile is called directly because
  // only the length rule matters here, not what the bytes decode to.
  std::filesystem::resize_file(path, maxPictureFileBytes);
  const Result<std::vector<std::uint8_t>> read = readPictureFile(path);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value().size(), maxPictureFileBytes);
}

TEST_F(PictureFiles, UnreadableFileIsAccessDenied) {
  // The superuser reads any file, so then the load runs in a child that is "nobody".
  const std::filesystem::path path = write("locked.bmp", smallBmp());
  ::chmod(path.c_str(), 0);
  // Failing is not enough: the error must be the one for EACCES, so a load that breaks for another
  // reason does not count.
  const auto deniedHere = [&] {
    const Result<Bitmap> loaded = loadPicture(path);
    return !loaded.ok() && loaded.error() == fileErrorMessage(EACCES);
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(deniedHere());
    return;
  }
  // Giving up root cannot be undone in this process, and later tests would then run without it, so
  // a child does it instead.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // The child reports through its exit status, and _exit ends it at once: it must not return into
  // the test runner, where TearDown would delete the folder the parent still uses.
  if (child == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // If either call fails, the load is not tried and the child reports failure.
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(dropped && deniedHere() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; a child
  // killed by a signal fails the test.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace velmo
