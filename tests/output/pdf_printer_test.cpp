// Protects printing to a PDF file: the A4 page, the image stored dot for dot at the job's
// resolution, its place from the sheet's top-left corner, clipping at the sheet's edge, and
// the job's failures.
#include "output/pdf_printer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "output/printing.h"
#include "platform/cp1251.h"
#include "platform/safe_file.h"
#include "tests/output/printed_pdf.h"

namespace velmo {
namespace {

using test::ListedImage;
using test::PrintedPdf;

// A canvas of many colours, none repeated near another.
Bitmap patterned() {
  Bitmap working(768, 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      working.setPixel(x, y, Color(static_cast<std::uint32_t>(x * 0x51 + y * 0x10307) & 0xFFFFFF));
    }
  }
  return working;
}

// The part of `picture` in `area` (counted in its own pixels).
Bitmap cut(const Bitmap& picture, Rect area) {
  Bitmap part(area.width(), area.height());
  for (int y = 0; y < area.height(); ++y) {
    for (int x = 0; x < area.width(); ++x) {
      part.setPixel(x, y, picture.pixel(area.left + x, area.top + y));
    }
  }
  return part;
}

// How many pixels of `picture` are not white.
int inkIn(const Bitmap& picture) {
  int ink = 0;
  for (std::uint32_t value : picture.pixels()) {
    ink += Color(value) != clWhite;
  }
  return ink;
}

// One A4 page, readable without complaint, and the seal at 360 dpi where the marker's start
// place puts it: 593 x 593 dots stored as they are, 1703 and 2724 dots from the corner.
TEST(PdfPrinter, PrintsTheSealAtTheMarkersPlace) {
  const PrintedPdf pdf;
  PdfPrinter printer(pdf.path());
  const Bitmap working = patterned();
  Gauge gauge{"Gauge2"};
  ASSERT_TRUE(printSeal(printer, working, {40, 64}, 360, gauge));

  const std::string info = pdf.info();
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       595.28 x 841.89 pts (A4)"), std::string::npos) << info;
  EXPECT_EQ(info.find("rror"), std::string::npos) << info;

  const std::vector<ListedImage> images = pdf.images();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, 593);
  EXPECT_EQ(images[0].height, 593);
  EXPECT_EQ(images[0].color, "rgb");
  EXPECT_EQ(images[0].bitsPerComponent, 8);
  EXPECT_EQ(images[0].encoding, "image");
  EXPECT_EQ(images[0].xPpi, 360);
  EXPECT_EQ(images[0].yPpi, 360);
  const Bitmap dots = composePrintImage(working, 360, gauge);
  EXPECT_TRUE(pdf.firstImage() == dots);

  // The page drawn at 360 dpi: the dots exactly, in a white surround one dot wide.
  EXPECT_EQ(pdf.misplaced(dots, {1703, 2724}, 360), "");
}

// At any resolution the image's ppi is the job's and it lies at the offset of that resolution,
// so the seal is 41.8 mm wide and its place on the sheet the same.
TEST(PdfPrinter, ImageResolutionIsTheJobs) {
  const struct {
    int dotsPerInch;
    Point offset;
    int side;
  } cases[] = {{72, {340, 544}, 119}, {360, {1703, 2724}, 593}, {1200, {5677, 9082}, 1976}};
  const Bitmap working = patterned();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dotsPerInch);
    const PrintedPdf pdf;
    PdfPrinter printer(pdf.path());
    Gauge gauge{"Gauge2"};
    ASSERT_TRUE(printSeal(printer, working, {40, 64}, c.dotsPerInch, gauge));
    const std::vector<ListedImage> images = pdf.images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, c.side);
    EXPECT_EQ(images[0].xPpi, c.dotsPerInch);
    EXPECT_EQ(images[0].yPpi, c.dotsPerInch);
    EXPECT_EQ(
        pdf.misplaced(composePrintImage(working, c.dotsPerInch, gauge), c.offset, c.dotsPerInch),
        "");
  }
}

// A marker above and left of the sheet: the image starts off the page and the page shows only
// its lower right part, from dot (298, 298) of the image at the sheet's corner.
TEST(PdfPrinter, ThePageClipsWhatLiesOffIt) {
  const PrintedPdf pdf;
  PdfPrinter printer(pdf.path());
  const Bitmap working = patterned();
  Gauge gauge{"Gauge2"};
  ASSERT_TRUE(printSeal(printer, working, markerPlace(0, 0), 360, gauge));
  const Bitmap dots = composePrintImage(working, 360, gauge);
  const Bitmap page = pdf.rendered(360, {0, 0, 296, 296});
  EXPECT_TRUE(cut(page, {0, 0, 295, 295}) == cut(dots, {298, 298, 593, 593}));
  EXPECT_EQ(page.pixel(295, 0), clWhite);
  EXPECT_EQ(page.pixel(0, 295), clWhite);
  EXPECT_EQ(pdf.images().at(0).width, 593);
}

// Several images on one page, each at its own place, rows from the top and columns from the
// left, each dot its own colour.
TEST(PdfPrinter, SeveralImagesKeepTheirPlacesAndDots) {
  const PrintedPdf pdf;
  PdfPrinter printer(pdf.path());
  Bitmap first(3, 2);
  first.setPixel(0, 0, clRed);
  first.setPixel(2, 0, clBlue);
  first.setPixel(0, 1, Color(0x00123456));
  Bitmap second(1, 4, clGreen);
  second.setPixel(0, 3, clBlack);
  ASSERT_TRUE(printer.beginDoc(72));
  printer.drawImage({10, 20}, first);
  printer.drawImage({100, 5}, second);
  printer.drawImage({50, 50}, Bitmap());
  ASSERT_TRUE(printer.endDoc());

  ASSERT_EQ(pdf.images().size(), 2u);
  const Bitmap page = pdf.rendered(72, {0, 0, 110, 30});
  EXPECT_EQ(pdf.misplaced(first, {10, 20}, 72), "");
  EXPECT_EQ(pdf.misplaced(second, {100, 5}, 72), "");
  EXPECT_EQ(inkIn(page), inkIn(first) + inkIn(second));
}

// The job's order is kept: no end without a beginning, no second beginning, no resolution
// below 1, nothing drawn outside a job; a failed write leaves no file and ends the job.
TEST(PdfPrinter, JobFailuresAreReported) {
  const PrintedPdf pdf;
  PdfPrinter printer(pdf.path());
  const Result<void> unbegun = printer.endDoc();
  ASSERT_FALSE(unbegun);
  EXPECT_EQ(unbegun.error(), cp1251(u8"Принтер сейчас не печатает."));
  const Result<void> noResolution = printer.beginDoc(0);
  ASSERT_FALSE(noResolution);
  EXPECT_EQ(noResolution.error(), cp1251(u8"Выбранный принтер не годится для печати."));

  printer.drawImage({0, 0}, Bitmap(5, 5, clBlack));
  ASSERT_TRUE(printer.beginDoc(72));
  const Result<void> twice = printer.beginDoc(72);
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.error(), cp1251(u8"Печать уже идёт."));
  ASSERT_TRUE(printer.endDoc());
  EXPECT_TRUE(pdf.images().empty());

  const std::string nowhere = pdf.file("no folder/page.pdf");
  PdfPrinter lost(nowhere);
  ASSERT_TRUE(lost.beginDoc(72));
  lost.drawImage({0, 0}, Bitmap(5, 5, clBlack));
  const Result<void> written = lost.endDoc();
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(),
            cp1251(u8"Файл «") + nowhere + cp1251(u8"» не записан. ") + fileErrorMessage(ENOENT));
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  EXPECT_FALSE(lost.endDoc());
  EXPECT_TRUE(lost.beginDoc(72));
}

}  // namespace
}  // namespace velmo
