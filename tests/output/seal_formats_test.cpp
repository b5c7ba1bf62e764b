// Protects the seal picture in every format: the format a name asks for, the PNG's true size,
// the mirrored and negative engravings pixel for pixel in BMP and PNG, the negative's margin
// and black ink, the vectors' page size, their curves only (no raster image), their ink
// colour, the EPS, the dust left out of a tracing and how close its curves keep to the ink,
// and the finer BMP's resolution.
#include "output/seal_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/bmp_export.h"
#include "paint/distance_map.h"
#include "tests/output/printed_pdf.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace velmo {
namespace {

constexpr Color ink{0x00563412};  // red 0x12, green 0x34, blue 0x56

// A seal that shows every fault of orientation: a ring, and an L in the top-left quarter
// with a near-white pixel (ink too) at its foot.
Bitmap asymmetricSeal(int side = kSealSide) {
  Bitmap seal(side, side);
  const double centre = side / 2.0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double dx = x + 0.5 - centre;
      const double dy = y + 0.5 - centre;
      const double r2 = dx * dx + dy * dy;
      const bool ring = r2 < (0.45 * side) * (0.45 * side) && r2 > (0.40 * side) * (0.40 * side);
      const bool stem = x >= side / 4 && x < side / 4 + side / 32 && y >= side / 5 && y < side / 2;
      const bool foot = y >= side / 2 - side / 32 && y < side / 2 && x >= side / 4 && x < side / 2;
      if (ring || stem || foot) {
        seal.setPixel(x, y, ink);
      }
    }
  }
  seal.setPixel(side / 2, side / 2 + 4, Color(0x00FFFFFE));
  return seal;
}

std::string encoded(SealFormat format, const Bitmap& seal, Engraving engraving, int scale = 1) {
  Gauge gauge{"Gauge2"};
  const Result<std::string> bytes = encodeSeal(format, seal, scale, ink, engraving, gauge);
  EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error());
  return bytes.ok() ? bytes.value() : std::string();
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

struct Chunk {
  std::string type;
  std::string data;
};

// The PNG's chunks in file order, read by hand from the signature on.
std::vector<Chunk> pngChunks(const std::string& png) {
  std::vector<Chunk> chunks;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = bigEndian(png, at);
    chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
    at += 12 + length;
  }
  return chunks;
}

struct Rgba {
  std::uint8_t red, green, blue, alpha;
  friend bool operator==(Rgba, Rgba) = default;
};

std::vector<Rgba> decodedRgba(const std::string& png, int side) {
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, decltype(&std::free)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                            static_cast<int>(png.size()), &width, &height, &channels, 4),
      &std::free);
  EXPECT_NE(pixels, nullptr);
  EXPECT_EQ(width, side);
  EXPECT_EQ(height, side);
  if (pixels == nullptr || width != side || height != side) {
    return {};
  }
  const auto* first = reinterpret_cast<const Rgba*>(pixels.get());
  return std::vector<Rgba>(first, first + static_cast<std::size_t>(side) * side);
}

// The extension decides, in any case; a dot in a folder's name or none at all decides nothing.
TEST(SealFormatOfName, ExtensionDecidesInAnyCase) {
  const struct {
    const char* name;
    std::optional<SealFormat> format;
  } cases[] = {
      {"seal.bmp", SealFormat::Bmp},       {"seal.PNG", SealFormat::Png},
      {"a/b.c/seal.Svg", SealFormat::Svg}, {"seal.pdf", SealFormat::Pdf},
      {"seal.v61", std::nullopt},          {"seal", std::nullopt},
      {"a.png/seal", std::nullopt},        {"seal.png.jpg", std::nullopt},
      {".png", SealFormat::Png},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sealFormatOfName(c.name), c.format) << c.name;
  }
  EXPECT_EQ(sealFormatExtension(SealFormat::Svg), "svg");
}

// The PNG says 466 x K pixels to the inch (18346 x K to the metre, unit metre) before its
// image data, so a word processor places the seal at 41.86 mm.
TEST(SealPng, PhysicalSizeChunkGivesTheTrueSize) {
  const struct {
    int scale;
    std::uint32_t perMetre;
  } cases[] = {{1, 18346}, {2, 36692}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    const std::string png =
        encoded(SealFormat::Png, Bitmap(768 * c.scale, 768 * c.scale), {}, c.scale);
    const std::vector<Chunk> chunks = pngChunks(png);
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(bigEndian(chunks.front().data, 0), 768u * c.scale);
    EXPECT_EQ(bigEndian(chunks.front().data, 4), 768u * c.scale);
    std::size_t physical = chunks.size();
    std::size_t firstData = chunks.size();
    for (std::size_t i = chunks.size(); i-- > 0;) {
      if (chunks[i].type == "pHYs")
        physical = i;
      if (chunks[i].type == "IDAT")
        firstData = i;
    }
    ASSERT_LT(physical, firstData);
    const std::string& data = chunks[physical].data;
    ASSERT_EQ(data.size(), 9u);
    EXPECT_EQ(bigEndian(data, 0), c.perMetre);
    EXPECT_EQ(bigEndian(data, 4), c.perMetre);
    EXPECT_EQ(data[8], 1);  // unit: the metre
    // 768 pixels at that density are 41.86 mm.
    EXPECT_NEAR(768.0 * c.scale / c.perMetre * 1000.0, 41.86, 0.005);
  }
}

// The plain BMP is the one the window has always written, byte for byte.
TEST(SealBmp, PlainIsTheWindowsBmp) {
  const Bitmap seal = asymmetricSeal();
  Gauge gauge{"Gauge2"};
  const std::string bmp = encoded(SealFormat::Bmp, seal, {});
  EXPECT_EQ(bmp, encodeSealBmp(seal, ink, gauge));
  EXPECT_EQ(bmp.size(), kSealBmpBytes);
}

// Mirrored and negative of the whole square, alone and together, pixel for pixel against the
// plain seal: the BMP's palette indexes and the PNG's colours and transparency.
TEST(SealEngraving, MirrorAndNegativeAreExactInBmpAndPng) {
  const Bitmap seal = asymmetricSeal();
  const std::string plainBmp = encoded(SealFormat::Bmp, seal, {});
  const std::vector<Rgba> plainPng = decodedRgba(encoded(SealFormat::Png, seal, {}), 768);
  ASSERT_FALSE(plainPng.empty());
  const Rgba inkPixel{0x12, 0x34, 0x56, 255};
  const Rgba paperPixel{255, 255, 255, 0};
  ASSERT_EQ(plainPng[370u * 768 + 200], inkPixel);  // the foot of the L
  ASSERT_EQ(plainPng[0], paperPixel);
  for (const Engraving engraving : {Engraving{true, false}, Engraving{false, true, std::nullopt},
                                    Engraving{true, true, std::nullopt}}) {
    SCOPED_TRACE(testing::Message()
                 << "mirrored " << engraving.mirrored << " negative " << engraving.negative);
    const std::string bmp = encoded(SealFormat::Bmp, seal, engraving);
    ASSERT_EQ(bmp.size(), plainBmp.size());
    EXPECT_EQ(bmp.substr(0, kSealBmpHeaderBytes), plainBmp.substr(0, kSealBmpHeaderBytes));
    const std::vector<Rgba> png = decodedRgba(encoded(SealFormat::Png, seal, engraving), 768);
    ASSERT_FALSE(png.empty());
    int wrongBmp = 0;
    int wrongPng = 0;
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 768; ++x) {
        const int from = engraving.mirrored ? 767 - x : x;
        const std::size_t bmpAt = kSealBmpHeaderBytes + static_cast<std::size_t>(767 - y) * 768;
        const char plainIndex = plainBmp[bmpAt + static_cast<std::size_t>(from)];
        const char wantedIndex =
            engraving.negative ? static_cast<char>(1 - plainIndex) : plainIndex;
        wrongBmp += bmp[bmpAt + static_cast<std::size_t>(x)] != wantedIndex;
        const bool plainInk = plainPng[static_cast<std::size_t>(y) * 768 + from] == inkPixel;
        const Rgba wanted = plainInk != engraving.negative ? inkPixel : paperPixel;
        wrongPng += png[static_cast<std::size_t>(y) * 768 + x] != wanted;
      }
    }
    EXPECT_EQ(wrongBmp, 0);
    EXPECT_EQ(wrongPng, 0);
  }
}

// The SVG is 41.86 mm square with the working canvas's pixels as its user space, the PDF one
// page of 118.66 pt; both hold filled curves in the ink colour and no raster image at all.
TEST(SealVectors, TrueSizeCurvesOnlyInTheInkColour) {
  const Bitmap seal = asymmetricSeal();
  const std::string svg = encoded(SealFormat::Svg, seal, {});
  EXPECT_NE(svg.find("width=\"41.86mm\" height=\"41.86mm\""), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 768 768\""), std::string::npos);
  EXPECT_EQ(svg.find("<image"), std::string::npos);
  EXPECT_NE(svg.find("<path"), std::string::npos);
  // red 0x12 = 7.06 %, green 0x34 = 20.4 %, blue 0x56 = 33.7 %
  EXPECT_NE(svg.find("fill:rgb(7.058824%,20.392157%,33.72549%)"), std::string::npos);
  const std::string pdf = encoded(SealFormat::Pdf, seal, {});
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 118.66"), std::string::npos);
  EXPECT_EQ(pdf.find("/Image"), std::string::npos);
  EXPECT_EQ(pdf.find("/Type /Page "), pdf.rfind("/Type /Page "));  // exactly one page
}

// A white page traces to nothing, and so does its negative, which has no seal to surround;
// the negative of the whole square is the whole square.
TEST(SealVectors, EmptySealAndItsNegative) {
  const std::string empty = encoded(SealFormat::Svg, Bitmap(768, 768), {});
  EXPECT_EQ(empty.find("<path"), std::string::npos);
  const std::string none = encoded(SealFormat::Svg, Bitmap(768, 768), {false, true});
  EXPECT_EQ(none.find("<path"), std::string::npos);
  const std::string full = encoded(SealFormat::Svg, Bitmap(768, 768), {false, true, std::nullopt});
  EXPECT_NE(full.find("<path"), std::string::npos);
}

}  // namespace
}  // namespace velmo

namespace velmo {
namespace {

// A disc of ink `radius` pixels round the square's centre with a paper hole of `hole`.
Bitmap discSeal(int side, double radius, double hole) {
  Bitmap seal(side, side);
  const double centre = side / 2.0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
      if (r < radius && r >= hole) {
        seal.setPixel(x, y, ink);
      }
    }
  }
  return seal;
}

// The negative swaps ink and paper inside the seal's outer edge grown by the margin (a
// millimetre is 18.35 pixels of the plain seal), paper beyond; the hole inside is swapped too.
TEST(SealEngraving, NegativeReachesTheMarginBeyondTheSeal) {
  const Bitmap seal = discSeal(768, 300, 100);
  const struct {
    std::optional<double> margin;
    double radius;  // along the row through the centre, to the right
    bool ink;
  } cases[] = {
      {kDefaultNegativeMargin, 50, true},    // the hole
      {kDefaultNegativeMargin, 200, false},  // the disc
      {kDefaultNegativeMargin, 300 + 17, true},
      {kDefaultNegativeMargin, 300 + 20, false},
      {0.5, 300 + 8, true},
      {0.5, 300 + 11, false},
      {0.0, 300 + 1, false},
      {std::nullopt, 383, true},  // the whole square
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "margin " << c.margin.value_or(-1) << " at " << c.radius);
    const Bitmap negative = engravedSeal(seal, 768, {false, true, c.margin});
    EXPECT_EQ(negative.pixel(384 + static_cast<int>(c.radius), 384) != clWhite, c.ink);
    EXPECT_EQ(negative.pixel(2, 2) != clWhite, !c.margin.has_value());
  }
}

// Black ink is written black in every format whatever the seal's colour.
TEST(SealEngraving, BlackInkInEveryFormat) {
  const Bitmap seal = asymmetricSeal();
  const Engraving black{false, false, kDefaultNegativeMargin, true};
  const std::vector<Rgba> png = decodedRgba(encoded(SealFormat::Png, seal, black), 768);
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(png[370u * 768 + 200], (Rgba{0, 0, 0, 255}));
  const std::string bmp = encoded(SealFormat::Bmp, seal, black);
  EXPECT_EQ(bmp.substr(54, 3), std::string(3, '\0'));
  EXPECT_EQ(bmp.substr(kSealBmpHeaderBytes),
            encoded(SealFormat::Bmp, seal, {}).substr(kSealBmpHeaderBytes));
  EXPECT_NE(encoded(SealFormat::Svg, seal, black).find("fill:rgb(0%,0%,0%)"), std::string::npos);
  EXPECT_EQ(encoded(SealFormat::Svg, seal, {}).find("fill:rgb(0%,0%,0%)"), std::string::npos);
  // PostScript's black is grey level 0; the seal's own colour an RGB triple.
  EXPECT_NE(encoded(SealFormat::Eps, seal, black).find("\n0 g\n"), std::string::npos);
  EXPECT_EQ(encoded(SealFormat::Eps, seal, {}).find("\n0 g\n"), std::string::npos);
  EXPECT_NE(encoded(SealFormat::Eps, seal, {}).find(" rg\n"), std::string::npos);
}

// The EPS is cairo's encapsulated PostScript: one page whose bounding box lies on the seal's
// 118.66 pt square, curves only.
TEST(SealVectors, EpsIsEncapsulatedPostScript) {
  const std::string eps = encoded(SealFormat::Eps, asymmetricSeal(), {});
  EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
  const std::size_t box = eps.find("%%BoundingBox: ");
  ASSERT_NE(box, std::string::npos);
  int left = -1, bottom = -1, right = -1, top = -1;
  ASSERT_EQ(
      std::sscanf(eps.c_str() + box, "%%%%BoundingBox: %d %d %d %d", &left, &bottom, &right, &top),
      4);
  // The ring's 0.45 of the square: 6.5 pt in from each side of 118.66.
  EXPECT_NEAR(left, 6, 1);
  EXPECT_NEAR(right, 113, 1);
  EXPECT_EQ(eps.find("%%Pages: 1"), eps.rfind("%%Pages: 1"));
  EXPECT_EQ(eps.find(" image\n"), std::string::npos);
  EXPECT_EQ(sealFormatOfName("seal.EPS"), SealFormat::Eps);
}

// A finer BMP says its resolution, 18346 K pixels to the metre; the plain one says none.
TEST(SealBmp, FinerBmpRecordsItsResolution) {
  const auto resolution = [](const std::string& bmp, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 3])) << 24;
  };
  for (const int scale : {1, 2, 4}) {
    const std::string bmp = encoded(SealFormat::Bmp, asymmetricSeal(768 * scale), {}, scale);
    const std::uint32_t wanted = scale == 1 ? 0 : 18346u * scale;
    EXPECT_EQ(resolution(bmp, 38), wanted) << scale;
    EXPECT_EQ(resolution(bmp, 42), wanted) << scale;
  }
}

// Traced four times finer, specks under 0.01 mm² are left out and everything else keeps within
// 0.02 mm of the seal's ink: each pixel where the drawn curves and the seal differ lies that
// close to the seal's edge (measured from the pixel's edge, half a pixel from its centre).
TEST(SealVectors, TracedInkKeepsWithinTwoHundredthsOfAMillimetre) {
  constexpr int kScale = 4;
  constexpr int kSide = 768 * kScale;
  Bitmap seal = discSeal(kSide, 1200, 600);
  const auto square = [&](int left, int top, int size) {
    for (int y = top; y < top + size; ++y) {
      for (int x = left; x < left + size; ++x) {
        seal.setPixel(x, y, ink);
      }
    }
  };
  square(100, 100, 5);   // 25 pixels, 0.005 mm²: dust
  square(200, 100, 12);  // 144 pixels, 0.027 mm²: kept
  // A thin stroke and a sharp corner inside the hole.
  square(1400, 1300, 8);
  for (int x = 1300; x < 1700; ++x) {
    for (int y = 1500; y < 1506; ++y) {
      seal.setPixel(x, y, ink);
    }
  }
  TemporaryFolder folder;
  const std::string svg = folder.file("seal.svg");
  {
    std::ofstream out(svg, std::ios::binary);
    out << encoded(SealFormat::Svg, seal, {}, kScale);
  }
  const std::string png = folder.file("drawn.png");
  test::runCommand("rsvg-convert -w " + std::to_string(kSide) + " -h " + std::to_string(kSide) +
                   " -b white " + test::quoted(svg) + " -o " + test::quoted(png));
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<Rgba> drawn = decodedRgba(bytes, kSide);
  ASSERT_FALSE(drawn.empty());
  const auto drawnInk = [&](int x, int y) {
    return drawn[static_cast<std::size_t>(y) * kSide + x].green < 128;
  };
  EXPECT_FALSE(drawnInk(102, 102));
  EXPECT_TRUE(drawnInk(206, 106));

  PixelMask inkMask(kSide, kSide);
  PixelMask paperMask(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool isInk = seal.pixel(x, y) != clWhite;
      inkMask.set(x, y, isInk);
      paperMask.set(x, y, !isInk);
    }
  }
  const std::vector<std::int32_t> inkDepth = squaredDistanceToOutside(inkMask, true);
  const std::vector<std::int32_t> paperDepth = squaredDistanceToOutside(paperMask, false);
  const double limit = 0.02 * 466 * kScale / 25.4 + 0.5;  // pixels
  double worst = 0;
  int differing = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool dust = x >= 100 && x < 105 && y >= 100 && y < 105;
      const bool isInk = inkMask.at(x, y);
      if (dust || drawnInk(x, y) == isInk) {
        continue;
      }
      ++differing;
      const std::size_t at = static_cast<std::size_t>(y) * kSide + x;
      worst =
          std::max(worst, std::sqrt(static_cast<double>(isInk ? inkDepth[at] : paperDepth[at])));
    }
  }
  std::printf("%d pixels differ, the farthest %.2f pixels from the seal's edge\n", differing,
              worst);
  EXPECT_GT(differing, 0);  // the curves do round the pixels' steps
  EXPECT_LE(worst, limit);
}

}  // namespace
}  // namespace velmo
