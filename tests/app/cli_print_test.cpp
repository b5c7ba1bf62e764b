// Protects "velmo-cli print" as a whole process: the seal of a design on one A4 page of a PDF
// file at the design's resolution and marker place, and its failures.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "output/printing.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/font_catalogue.h"
#include "platform/safe_file.h"
#include "tests/app/design_files_fixture.h"
#include "tests/output/printed_pdf.h"

namespace velmo {
namespace {

using test::ListedImage;
using test::PrintedPdf;
using test::quoted;

test::CommandRun cli(const std::vector<std::string>& args) {
  std::string command = quoted(VELMO_CLI_PATH);
  for (const std::string& arg : args) {
    command += " " + quoted(arg);
  }
  return test::runCommand(command);
}

// The start design with another resolution and marker place.
std::string designFile(const PrintedPdf& folder, int dotsPerInch, Point marker) {
  DesignRecord design = defaultDesign();
  design.spinEditValues[16] = dotsPerInch;  // SpinEdit17
  design.shape2Left = marker.x;
  design.shape2Top = marker.y;
  const std::string path = folder.file("design.v61");
  writeBytes(path, encoded(design));
  return path;
}

// The dots the window would print for the design: the seal drawn by "Создать!", composed at the
// design's resolution.
Bitmap printedDots(const std::string& design, int dotsPerInch) {
  const FontCatalogue fonts;
  ScriptedDialogs dialogs;
  TForm1 form(fonts, dialogs);
  EXPECT_TRUE(form.loadparams(design));
  form.Button3Click();
  form.Button6Click();
  Gauge gauge{"Gauge2"};
  return composePrintImage(form.Image5.canvas.bitmap(), dotsPerInch, gauge);
}

// The seal printed at the design's resolution and place, 41.8 mm at each: 593 dots at 360 dpi,
// 1703 and 2724 dots from the sheet's corner, with the design's own marker at 72 dpi.
TEST(CliPrint, PrintsTheSealAtTheDesignsResolutionAndPlace) {
  const struct {
    int dotsPerInch;
    Point marker;
    Point offset;
    int side;
  } cases[] = {
      {360, {40, 64}, {1703, 2724}, 593},
      {72, {10, 20}, {85, 170}, 119},
      {1200, {40, 64}, {5677, 9082}, 1976},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dotsPerInch);
    const PrintedPdf pdf;
    const std::string design = designFile(pdf, c.dotsPerInch, c.marker);
    const test::CommandRun run = cli({"print", design, "-o", pdf.path()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");

    const std::vector<ListedImage> images = pdf.images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, c.side);
    EXPECT_EQ(images[0].height, c.side);
    EXPECT_EQ(images[0].xPpi, c.dotsPerInch);
    EXPECT_EQ(images[0].yPpi, c.dotsPerInch);
    const Bitmap dots = printedDots(design, c.dotsPerInch);
    EXPECT_TRUE(pdf.firstImage() == dots);
    EXPECT_EQ(pdf.misplaced(dots, c.offset, c.dotsPerInch), "");
    int ink = 0;
    for (std::uint32_t value : dots.pixels()) {
      ink += Color(value) != clWhite;
    }
    EXPECT_GT(ink, c.side * c.side / 20);
  }
}

// Failures: the design's or the file's message with status 2 and no file; bad usage gives the
// usage with status 1.
TEST(CliPrint, FailuresAndBadUsage) {
  const PrintedPdf pdf;
  const std::string design = designFile(pdf, 360, {40, 64});
  const struct {
    std::vector<std::string> args;
    int status;
    std::string output;
    std::string file;
  } cases[] = {
      {{"print", pdf.file("missing.v61"), "-o", pdf.path()},
       2,
       "velmo-cli: " +
           cp1251ToUtf8(failureMessage(whatFailed::loadDesign,
                                       shownFileName(pdf.file("missing.v61")),
                                       fileErrorMessage(ENOENT))) +
           "\n",
       pdf.path()},
      {{"print", design, "-o", pdf.file("no folder/page.pdf")},
       2,
       "velmo-cli: " +
           cp1251ToUtf8(failureMessage(whatFailed::print,
                                       cp1251(u8"Файл «") + pdf.file("no folder/page.pdf") +
                                           cp1251(u8"» не записан. ") + fileErrorMessage(ENOENT))) +
           "\n",
       pdf.file("no folder/page.pdf")},
      {{"print", design}, 1, "Использование: velmo-cli render", pdf.path()},
      {{"print", "-o", pdf.path()}, 1, "Использование: velmo-cli render", pdf.path()},
      {{"print", design, pdf.path()}, 1, "Использование: velmo-cli render", pdf.path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.size());
    const test::CommandRun run = cli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.output.starts_with(c.output)) << run.output;
    EXPECT_FALSE(std::filesystem::exists(c.file));
  }
  const test::CommandRun help = cli({"--help"});
  EXPECT_NE(help.output.find("velmo-cli print МАКЕТ.v61 -o ФАЙЛ.pdf [--sharp]"), std::string::npos);
}

}  // namespace
}  // namespace velmo
