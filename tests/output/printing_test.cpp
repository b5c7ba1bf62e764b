// Protects printing: the marker's place, the dot offsets, the size of the printed square, the
// canvas pixel each dot shows, and what reaches the printer.
#include "output/printing.h"

#include <gtest/gtest.h>

#include "tests/output/recording_printer.h"

namespace velmo {
namespace {

using test::RecordingPrinter;

// A canvas whose every pixel tells where it is.
Bitmap patterned() {
  Bitmap working(768, 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 768; ++x) {
      working.setPixel(x, y, Color(static_cast<std::uint32_t>(x + 1024 * y)));
    }
  }
  return working;
}

Color at(int x, int y) {
  return Color(static_cast<std::uint32_t>(x + 1024 * y));
}

// A release puts the marker's centre on the point, with no limit to the sheet.
TEST(Printing, MarkerCentresOnTheReleasePoint) {
  EXPECT_EQ(markerPlace(0, 0), (Point{-7, -7}));
  EXPECT_EQ(markerPlace(47, 71), (Point{40, 64}));
  EXPECT_EQ(markerPlace(200, -3), (Point{193, -10}));
}

// Offsets in dots from the marker, truncating toward zero, wrapping as 32-bit numbers do.
TEST(Printing, OffsetsFollowTheSheetScale) {
  const struct {
    Point marker;
    int dotsPerInch;
    Point expected;
  } cases[] = {
      {{40, 64}, 360, {1703, 2724}},           // about 120 mm and 192 mm
      {{-7, -7}, 360, {-298, -298}},           // toward zero, not down
      {{0, 0}, 2880, {0, 0}},                  //
      {{70, 99}, 2880, {23843, 33719}},        // the far corner of the sheet
      {{1000, 1000}, 2880, {-54379, -31789}},  // past 2^31: the wrapped product
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printOffset(c.marker, c.dotsPerInch), c.expected)
        << c.marker.x << "," << c.marker.y << " at " << c.dotsPerInch;
  }
}

// The printed square is D x 767 div 466 + 1 dots a side: 593 at 360 dpi (41.8 mm).
TEST(Printing, SquareSideFollowsTheResolution) {
  const struct {
    int dotsPerInch, last;
  } cases[] = {{360, 592}, {466, 767}, {465, 765}, {1, 1}, {2880, 4740}};
  for (const auto& c : cases) {
    EXPECT_EQ(lastPrintDot(c.dotsPerInch), c.last) << c.dotsPerInch;
  }
}

// At 466 dpi every dot is one canvas pixel; at 1 dpi two by two dots show pixels 0 and 466.
TEST(Printing, DotsShowTheCanvasPixelAtTheirScale) {
  const Bitmap working = patterned();
  Gauge gauge{"Gauge2"};
  EXPECT_EQ(composePrintImage(working, 466, gauge), working);

  const Bitmap tiny = composePrintImage(working, 1, gauge);
  ASSERT_EQ(tiny.width(), 2);
  ASSERT_EQ(tiny.height(), 2);
  EXPECT_EQ(tiny.pixel(0, 0), at(0, 0));
  EXPECT_EQ(tiny.pixel(1, 0), at(466, 0));
  EXPECT_EQ(tiny.pixel(0, 1), at(0, 466));
  EXPECT_EQ(tiny.pixel(1, 1), at(466, 466));

  const Bitmap usual = composePrintImage(working, 360, gauge);
  ASSERT_EQ(usual.width(), 593);
  ASSERT_EQ(usual.height(), 593);
  const struct {
    int i, j, x, y;
  } dots[] = {{1, 0, 1, 0}, {3, 0, 3, 0}, {4, 0, 5, 0}, {0, 4, 0, 5}, {592, 592, 766, 766}};
  for (const auto& d : dots) {
    EXPECT_EQ(usual.pixel(d.i, d.j), at(d.x, d.y)) << d.i << "," << d.j;
  }
}

// The gauge counts dots up to S x S, where it stops although (S + 1)^2 dots are laid.
TEST(Printing, GaugeStopsAtItsMaximum) {
  const Bitmap working(768, 768);
  for (const int dotsPerInch : {1, 360}) {
    Gauge gauge{"Gauge2"};
    int highest = 0;
    gauge.onProgress = [&highest](const Gauge& g) { highest = std::max(highest, g.progress); };
    (void)composePrintImage(working, dotsPerInch, gauge);
    const int last = lastPrintDot(dotsPerInch);
    EXPECT_EQ(gauge.maxValue, last * last);
    EXPECT_EQ(gauge.progress, last * last);
    EXPECT_EQ(highest, last * last);
    EXPECT_TRUE(gauge.visible);
  }
}

// At 360 dpi from the start place the printer gets one job with the 593 x 593 image at
// (1703, 2724), the seal's corner pixels on the square's corner dots.
TEST(Printing, PrinterGetsOneJobWithTheImageAtTheOffset) {
  const Bitmap working = patterned();
  RecordingPrinter printer;
  Gauge gauge{"Gauge2"};
  ASSERT_TRUE(printSeal(printer, working, {40, 64}, 360, gauge).ok());
  EXPECT_EQ(printer.calls,
            (std::vector<std::string>{"begin 360", "image 593x593 at 1703,2724", "end"}));
  EXPECT_EQ(printer.dot(1703, 2724), at(0, 0));
  EXPECT_EQ(printer.dot(1703 + 592, 2724 + 592), at(766, 766));
  EXPECT_EQ(printer.dot(1702, 2724), clNone);
  EXPECT_EQ(printer.dot(1703 + 593, 2724), clNone);
}

// A marker at (-7, -7) starts the image above and left of the printable area, so its first
// 298 rows and columns fall off the page.
TEST(Printing, MarkerOffTheSheetClipsTheFirstRowsAndColumns) {
  const Bitmap working = patterned();
  RecordingPrinter printer;
  Gauge gauge{"Gauge2"};
  ASSERT_TRUE(printSeal(printer, working, markerPlace(0, 0), 360, gauge).ok());
  EXPECT_EQ(printer.origin, (Point{-298, -298}));
  EXPECT_EQ(printer.dot(0, 0), at(385, 385));
  EXPECT_EQ(printer.dotsOnPage(), 295LL * 295);
}

// A job that cannot start draws nothing and passes the printer's message on.
TEST(Printing, FailedStartDrawsNothing) {
  RecordingPrinter printer;
  printer.beginFailure = "Printer selected is not valid";
  Gauge gauge{"Gauge2"};
  const Result<void> printed = printSeal(printer, Bitmap(768, 768), {40, 64}, 360, gauge);
  ASSERT_FALSE(printed.ok());
  EXPECT_EQ(printed.error(), "Printer selected is not valid");
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"begin 360"}));
}

}  // namespace
}  // namespace velmo
