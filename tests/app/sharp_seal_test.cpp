// Protects the seal drawn K times finer: K = 1 is byte for byte the seal "Создать!" draws
// (golden hashes of velmo-cli's files from before the render stages took plain settings),
// the K-fold seal reduced by K is the plain seal but for the pixels rounding moves, and the
// effects since "Создать!" replay to the same pixels.
#include "app/sharp_seal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "output/bmp_export.h"
#include "output/sharp_export.h"
#include "params/design_file.h"
#include "platform/font_catalogue.h"
#include "tests/app/design_files_fixture.h"
#include "tests/app/seal_designs.h"

namespace velmo {
namespace {

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : bytes) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  }
  return hash;
}

// The form as velmo-cli render leaves it: the design restored, the seal page shown,
// "Создать!" and the effects in order.
struct RenderedSeal {
  explicit RenderedSeal(const SealDesign& seal) {
    const std::string path = folder.file(seal.name + ".v61");
    writeBytes(path, encoded(seal.design));
    EXPECT_TRUE(form.loadparams(path));
    form.seedRandom(seal.seed);
    form.Button3Click();
    form.Button6Click();
    for (const std::string& effect : seal.effects) {
      if (effect == "--smear") {
        form.Button12Click();
      } else if (effect == "--scratch") {
        form.Button13Click();
      } else {
        form.Button11Click();
      }
    }
  }

  TemporaryFolder folder;
  FontCatalogue fonts;
  ScriptedDialogs dialogs;
  TForm1 form{fonts, dialogs};
};

// The hashes of the BMP files velmo-cli wrote for these designs before seals could be drawn
// finer (FNV-1a over the whole 590,902 bytes).
std::uint64_t goldenHash(const std::string& name) {
  if (name == "round")
    return 0x81085f2acaabecb8u;
  if (name == "ellipse")
    return 0xbabde62b6b224386u;
  if (name == "polygon")
    return 0xce6778fd7d024fc7u;
  if (name == "rectangle")
    return 0x5dc5671bff0967c0u;
  if (name == "polyline")
    return 0x86c4f47ae5a4e793u;
  if (name == "inverted")
    return 0xfafb1470c2543813u;
  if (name == "centre-lines")
    return 0x50b402f7eaaf10e2u;
  if (name == "effects")
    return 0x7c9093694d759b27u;
  ADD_FAILURE() << "no golden hash for " << name;
  return 0;
}

Color sliderInk(const TForm1& form) {
  return Color(static_cast<std::uint32_t>(form.TrackBar4.position) << 16 |
               static_cast<std::uint32_t>(form.TrackBar3.position) << 8 |
               static_cast<std::uint32_t>(form.TrackBar2.position));
}

// Protects K = 1: the seal of every design is today's, byte for byte, both on Image5 and
// as sharpSeal draws it again from the design and its effects.
TEST(SharpSeal, ScaleOneIsTodaysSealByteForByte) {
  for (const SealDesign& design : sealDesigns()) {
    SCOPED_TRACE(design.name);
    RenderedSeal seal(design);
    Gauge gauge{"Gauge2"};
    const Color ink = sliderInk(seal.form);
    EXPECT_EQ(fnv1a(encodeSealBmp(seal.form.Image5.canvas.bitmap(), ink, gauge)),
              goldenHash(design.name));
    const Bitmap sharp = sharpSeal(seal.form, 1);
    ASSERT_EQ(sharp.width(), 768);
    ASSERT_EQ(sharp.height(), 768);
    EXPECT_TRUE(sharp == seal.form.Image5.canvas.bitmap());
    EXPECT_EQ(fnv1a(encodeSharpSealBmp(sharp, ink)), goldenHash(design.name));
  }
}

// The plain seal's pixels that the K-fold seal reduced by K gets wrong: a K x K block is ink
// when at least half its pixels are.
int pixelsMovedByReduction(const Bitmap& plain, const Bitmap& fine, int scale) {
  int differing = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      int ink = 0;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          ink += fine.pixel(x * scale + dx, y * scale + dy) != clWhite ? 1 : 0;
        }
      }
      const bool reducedInk = 2 * ink >= scale * scale;
      if (reducedInk != (plain.pixel(x, y) != clWhite)) {
        ++differing;
      }
    }
  }
  return differing;
}

int inkPixels(const Bitmap& bitmap) {
  int ink = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      ink += bitmap.pixel(x, y) != clWhite ? 1 : 0;
    }
  }
  return ink;
}

// Protects K = 2 and 4: the finer seal reduced by K is the plain seal but for the pixels on
// the edges of its strokes, which rounding moves; the bound is a share of the plain seal's
// ink, measured on these designs.
TEST(SharpSeal, FinerSealReducedIsThePlainSeal) {
  for (const SealDesign& design : sealDesigns()) {
    RenderedSeal seal(design);
    const Bitmap& plain = seal.form.Image5.canvas.bitmap();
    const int ink = inkPixels(plain);
    for (const int scale : {2, 4}) {
      SCOPED_TRACE(design.name + " at " + std::to_string(scale));
      const Bitmap fine = sharpSeal(seal.form, scale);
      ASSERT_EQ(fine.width(), 768 * scale);
      ASSERT_EQ(fine.height(), 768 * scale);
      const int moved = pixelsMovedByReduction(plain, fine, scale);
      std::cout << design.name << " K=" << scale << " moved " << moved << " of " << ink << "\n";
      EXPECT_LT(moved, ink / 5);
    }
  }
}

}  // namespace
}  // namespace velmo
