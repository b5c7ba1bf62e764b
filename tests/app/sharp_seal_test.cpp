// Protects the seal drawn K times finer: K = 1 is byte for byte the seal "Создать!" draws
// (golden hashes of velmo-cli's files from before the render stages took plain settings),
// the K-fold seal reduced by K is the plain seal but for the pixels rounding moves, and the
// effects since "Создать!" replay to the same pixels.
#include "app/sharp_seal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "output/bmp_export.h"
#include "output/printing.h"
#include "output/sharp_printing.h"
#include "params/design_file.h"
#include "platform/font_catalogue.h"
#include "tests/app/design_files_fixture.h"
#include "tests/app/seal_designs.h"
#include "tests/output/printed_pdf.h"
#include "tests/output/recording_printer.h"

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
// finer (FNV-1a over the whole 590,902 bytes), with the program's pictures as they are now
// (the start frame r1.bmp, the emblem and the frames r2 to r4 were redrawn since; the seals
// matched the earlier hashes too).
std::uint64_t goldenHash(const std::string& name) {
  if (name == "round")
    return 0xe06ece8ce0a2cfb7u;
  if (name == "ellipse")
    return 0xa52f1898dd5afc10u;
  if (name == "polygon")
    return 0x8853faca3e792715u;
  if (name == "rectangle")
    return 0x8248cdba67caa5a7u;
  if (name == "polyline")
    return 0x75c2eb6787ca33a2u;
  if (name == "inverted")
    return 0x53d76bf246e93b18u;
  if (name == "centre-lines")
    return 0x1508a6a637609898u;
  if (name == "effects")
    return 0x10a001e2d16b2432u;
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
    EXPECT_EQ(fnv1a(encodeSealBmp(sharp, ink, gauge)), goldenHash(design.name));
  }
}

// The K-fold seal reduced by K: a K x K block is ink when at least half its pixels are.
Bitmap reduced(const Bitmap& fine, int scale) {
  const int side = fine.width() / scale;
  Bitmap out(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      int ink = 0;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          ink += fine.pixel(x * scale + dx, y * scale + dy) != clWhite ? 1 : 0;
        }
      }
      if (2 * ink >= scale * scale) {
        out.setPixel(x, y, clBlack);
      }
    }
  }
  return out;
}

bool inkAt(const Bitmap& bitmap, int x, int y) {
  return bitmap.contains(x, y) && bitmap.pixel(x, y) != clWhite;
}

// How two seals differ: the pixels of different colour (ink against paper), and those of
// them that no rounding explains, an ink pixel of either with no ink of the other within
// one pixel.
struct Difference {
  int differing = 0;
  int unexplained = 0;
};

Difference differenceOf(const Bitmap& a, const Bitmap& b) {
  Difference difference;
  const auto inkNear = [](const Bitmap& bitmap, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (inkAt(bitmap, x + dx, y + dy)) {
          return true;
        }
      }
    }
    return false;
  };
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const bool inkA = inkAt(a, x, y);
      const bool inkB = inkAt(b, x, y);
      if (inkA == inkB) {
        continue;
      }
      ++difference.differing;
      if (!(inkA ? inkNear(b, x, y) : inkNear(a, x, y))) {
        ++difference.unexplained;
      }
    }
  }
  return difference;
}

int inkPixels(const Bitmap& bitmap) {
  int ink = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      ink += inkAt(bitmap, x, y) ? 1 : 0;
    }
  }
  return ink;
}

// The share of the plain seal's ink pixels that may have no ink of the reduced finer seal
// within a pixel, measured on these designs (the most seen, with some room). Round outlines
// keep their 1440 samples, so only glyph edges and the sine table's rounding move pixels.
// Polygonal ones sample their K times longer edges anew, so the frame pictures, K times more
// densely sampled, drift by a sample here and there along the band. Smears prolong runs met
// on a walk, so a pixel that rounding moves can start or stop a run: ageing spreads.
double unexplainedShare(const std::string& design) {
  if (design == "polygon" || design == "rectangle" || design == "polyline") {
    return 0.07;
  }
  if (design == "effects") {
    return 0.25;
  }
  return 0.015;
}

// Protects K = 2 and 4: the finer seal reduced by K is the plain seal but for the pixels on
// the edges of its strokes, which rounding moves by a pixel: fewer than half the plain
// seal's ink pixels differ (strokes two pixels wide lose or gain an edge), and of those all
// but a measured share have ink of the other seal right beside them.
TEST(SharpSeal, FinerSealReducedIsThePlainSeal) {
  for (const SealDesign& design : sealDesigns()) {
    RenderedSeal seal(design);
    const Bitmap& plain = seal.form.Image5.canvas.bitmap();
    const int ink = inkPixels(plain);
    ASSERT_GT(ink, 10000);
    for (const int scale : {2, 4}) {
      SCOPED_TRACE(design.name + " at " + std::to_string(scale));
      const Bitmap fine = sharpSeal(seal.form, scale);
      ASSERT_EQ(fine.width(), 768 * scale);
      ASSERT_EQ(fine.height(), 768 * scale);
      const Difference difference = differenceOf(plain, reduced(fine, scale));
      if (design.name != "effects") {
        EXPECT_LT(difference.differing, ink / 2);
      }
      EXPECT_LT(difference.unexplained, ink * unexplainedShare(design.name));
    }
  }
}

// Protects the effect list: every effect since "Создать!" is kept in order with its
// parameters and lines, a copy of the record is a value that later work leaves alone, and it
// replays to the very pixels the effects left on Image5.
TEST(SharpSeal, EffectListReplaysToTheSamePixels) {
  SealDesign design = sealDesigns().front();
  design.effects = {"--auto", "--smear", "--scratch"};
  design.seed = 7;
  RenderedSeal seal(design);
  TForm1& form = seal.form;
  form.TrackBar2.setPosition(200);
  form.TrackBar2Change();
  form.Button7Click();  // "Тушь"
  const std::vector<SealEffect>& effects = form.sealRecord.effects;
  ASSERT_EQ(effects.size(), 4u);
  EXPECT_EQ(effects[0].kind, SealEffect::Kind::Auto);
  EXPECT_EQ(effects[0].passes.size(), 2u);
  EXPECT_TRUE(effects[0].passes[0].pass.smear);
  EXPECT_FALSE(effects[0].passes[1].pass.smear);
  EXPECT_EQ(effects[1].kind, SealEffect::Kind::Smear);
  EXPECT_EQ(effects[2].kind, SealEffect::Kind::Scratch);
  EXPECT_EQ(effects[3].kind, SealEffect::Kind::Ink);
  EXPECT_EQ(effects[3].to, Color(0x00FF00C8));
  for (std::size_t e = 0; e < 3; ++e) {
    for (const AgePassRecord& pass : effects[e].passes) {
      EXPECT_EQ(pass.lines->size(), 2000u);
    }
  }
  // The generator as the first effect found it gives that effect's first draws again.
  std::mt19937 generator = effects[0].generatorBefore;
  const int dx = TForm1::randomBelowFrom(generator, 3) - 1;
  EXPECT_EQ(effects[0].passes[0].pass.direction.dx, dx);

  const Bitmap aged = form.Image5.canvas.bitmap();
  EXPECT_TRUE(sharpSeal(form, 1) == aged);
  const SealRecord kept = form.sealRecord;
  form.Edit1.text = "other";
  form.Button6Click();
  EXPECT_TRUE(form.sealRecord.effects.empty());
  EXPECT_FALSE(form.Image5.canvas.bitmap() == aged);
  EXPECT_TRUE(drawSealRecord(kept, seal.fonts, 1) == aged);
}

// Protects velmo-cli render --scale: the seal K times finer as a BMP of 768 K square (its
// header saying so) or a PNG; K = 1 is the plain file; a K outside 1..8 is bad usage.
TEST(SharpSeal, CommandLineRendersAtTheGivenScale) {
  TemporaryFolder folder;
  const auto cli = [&](const std::string& args) {
    const std::string command =
        std::string(VELMO_CLI_PATH) + " " + args + " 2>" + folder.file("err.txt");
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  const std::string plain = folder.file("plain.bmp");
  const std::string one = folder.file("one.bmp");
  const std::string two = folder.file("two.bmp");
  ASSERT_EQ(cli("render -o " + plain), 0);
  ASSERT_EQ(cli("render --scale 1 -o " + one), 0);
  EXPECT_EQ(readBytes(one), readBytes(plain));
  ASSERT_EQ(cli("render -o " + two + " --scale 2"), 0);
  const std::string bytes = readBytes(two);
  ASSERT_EQ(bytes.size(), 1078u + 1536u * 1536u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  const auto number = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16;
  };
  EXPECT_EQ(number(2), 1078u + 1536u * 1536u);
  EXPECT_EQ(number(18), 1536u);
  EXPECT_EQ(number(22), 1536u);
  EXPECT_EQ(bytes.substr(54, 4), std::string("\xff\0\0\0", 4));
  // The centre of the emblem's star is ink, the paper outside the outline is not.
  EXPECT_EQ(bytes[1078 + 768 * 1536 + 768], 0);
  EXPECT_EQ(bytes[1078 + 10 * 1536 + 10], 1);
  const std::string png = folder.file("four.png");
  ASSERT_EQ(cli("render --scale 4 -o " + png), 0);
  EXPECT_EQ(readBytes(png).substr(1, 3), "PNG");
  for (const std::string bad : {"0", "9", "-1", "2x", "", "1.5"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(cli("render -o " + folder.file("bad.bmp") + " --scale '" + bad + "'"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.file("bad.bmp")));
  }
  EXPECT_EQ(cli("render -o " + folder.file("bad.bmp") + " --scale"), 1);
}

// Protects the scale of sharp printing: the smallest K whose 466 K pixels to the inch reach
// the printer's resolution, never more than 8.
TEST(SharpPrinting, ScaleReachesThePrintersResolution) {
  const struct {
    int dotsPerInch;
    int scale;
  } cases[] = {{1, 1},   {360, 1},  {466, 1},  {467, 2},  {720, 2},  {932, 2},
               {933, 3}, {1440, 4}, {2880, 7}, {3728, 8}, {3729, 8}, {100000, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(sharpPrintScale(c.dotsPerInch), c.scale) << c.dotsPerInch;
  }
}

// Protects sharp printing: the same square at the same place as plain printing, each dot
// from the K-fold seal (dot i from its pixel i x 466 K div D); at scale 1 exactly plain
// printing's dots; unticked, "Печатать" prints as it always has.
TEST(SharpPrinting, DotsComeFromTheFinerSeal) {
  RenderedSeal seal(sealDesigns().front());
  TForm1& form = seal.form;
  Gauge gauge{"Gauge2"};
  const Bitmap& plain = form.Image5.canvas.bitmap();
  EXPECT_TRUE(composeSharpPrintImage(plain, 1, 360, gauge) == composePrintImage(plain, 360, gauge));

  for (const int dotsPerInch : {360, 1440}) {
    SCOPED_TRACE(dotsPerInch);
    form.SpinEdit17.setValue(dotsPerInch);
    test::RecordingPrinter plainPrinter;
    form.setPrinter(plainPrinter);
    seal.dialogs.printAnswers = {true, true};
    form.CheckBox51.setChecked(false);
    form.Button10Click();
    test::RecordingPrinter sharpPrinter;
    form.setPrinter(sharpPrinter);
    form.CheckBox51.setChecked(true);
    form.Button10Click();
    ASSERT_EQ(plainPrinter.calls.size(), 3u);
    ASSERT_EQ(sharpPrinter.calls.size(), 3u);
    EXPECT_EQ(sharpPrinter.calls, plainPrinter.calls);  // same resolution, size and place
    EXPECT_TRUE(plainPrinter.image == composePrintImage(plain, dotsPerInch, gauge));
    const int scale = sharpPrintScale(dotsPerInch);
    const Bitmap fine = sharpSeal(form, scale);
    const int last = lastPrintDot(dotsPerInch);
    for (const int i : {0, 1, 2, 3, 100, 777 % (last + 1), last}) {
      for (const int j : {0, 5, last / 2, last}) {
        EXPECT_EQ(sharpPrinter.image.pixel(i, j),
                  fine.pixel(i * 466 * scale / dotsPerInch, j * 466 * scale / dotsPerInch))
            << i << ", " << j;
      }
    }
    if (scale == 1) {
      EXPECT_TRUE(sharpPrinter.image == plainPrinter.image);
    } else {
      EXPECT_FALSE(sharpPrinter.image == plainPrinter.image);
    }
  }
}

// Protects "Чётко" as a user setting beside "Печатать": unticked at start, placed to the
// right of the button, and no part of the design file, whose bytes stay as they were.
TEST(SharpPrinting, CheckBoxIsBesidePrintAndNotInTheDesign) {
  TemporaryFolder folder;
  FontCatalogue fonts;
  ScriptedDialogs dialogs;
  TForm1 form(fonts, dialogs);
  EXPECT_EQ(form.LabelSharpPrint.caption, cp1251(u8"Чётко"));
  EXPECT_FALSE(form.CheckBox51.checked);
  EXPECT_GE(form.CheckBox51.bounds.left, form.Button10.bounds.right);
  EXPECT_LT(form.CheckBox51.bounds.top, form.Button10.bounds.bottom);
  EXPECT_GT(form.CheckBox51.bounds.bottom, form.Button10.bounds.top);
  ASSERT_TRUE(form.saveparams(folder.file("off.v61")));
  form.CheckBox51.setChecked(true);
  ASSERT_TRUE(form.saveparams(folder.file("on.v61")));
  EXPECT_EQ(readBytes(folder.file("on.v61")), readBytes(folder.file("off.v61")));
}

// Protects velmo-cli print --sharp: the same page, square and resolution as plain printing,
// its dots taken from the seal drawn three times finer at 1200 dpi.
TEST(SharpPrinting, CommandLinePrintsSharply) {
  const test::PrintedPdf pdf;
  DesignRecord design = defaultDesign();
  design.spinEditValues[16] = 1200;  // SpinEdit17
  const std::string path = pdf.file("design.v61");
  writeBytes(path, encoded(design));
  const std::string command = std::string(VELMO_CLI_PATH) + " print " + test::quoted(path) +
                              " -o " + test::quoted(pdf.path()) + " --sharp";
  const test::CommandRun run = test::runCommand(command);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<test::ListedImage> images = pdf.images();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, 1976);
  EXPECT_EQ(images[0].xPpi, 1200);

  FontCatalogue fonts;
  ScriptedDialogs dialogs;
  TForm1 form(fonts, dialogs);
  ASSERT_TRUE(form.loadparams(path));
  form.Button3Click();
  form.Button6Click();
  Gauge gauge{"Gauge2"};
  const Bitmap sharp = composeSharpPrintImage(sharpSeal(form, 3), 3, 1200, gauge);
  EXPECT_TRUE(pdf.firstImage() == sharp);
  EXPECT_FALSE(pdf.firstImage() == composePrintImage(form.Image5.canvas.bitmap(), 1200, gauge));
  EXPECT_EQ(pdf.misplaced(sharp, {5677, 9082}, 1200), "");
}

}  // namespace
}  // namespace velmo
