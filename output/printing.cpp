/*
 * Turns a place on the mock-up sheet into printer dots and resamples the seal to the printer's
 * resolution. printSeal gets the offset from printOffset and the picture from composePrintImage,
 * which takes its size from lastPrintDot, then hands both to the printer as one job. Nothing is
 * kept between calls.
 */
#include "output/printing.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "paint/arith.h"

namespace velmo {

namespace {

constexpr int canvasPixelsPerInch = 466;
constexpr int markerHalf = 7;
constexpr int markerSide = 2 * markerHalf;

}  // namespace

Point markerPlace(int x, int y) {
  return {x - markerHalf, y - markerHalf};
}

Rect markerBounds(Point topLeft) {
  const auto farEdge = [](int start) {
    // Summed in 64 bits, since a corner near INT32_MAX would overflow an int before min could cut
    // it.
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{start} + markerSide, INT32_MAX));
  };
  return {topLeft.x, topLeft.y, farEdge(topLeft.x), farEdge(topLeft.y)};
}

// Multiplying before dividing loses the fraction only once: x = 10 at 300 dpi gives 10 x 3858 x
// 300 / 32620 = 354.
Point printOffset(Point marker, int dotsPerInch) {
  return {wrapMul(wrapMul(marker.x, 3858), dotsPerInch) / 32620,
          wrapMul(wrapMul(marker.y, 5456), dotsPerInch) / 46134};
}

// At 300 dpi this is 493, which composePrintImage maps back to canvas pixel 493 x 466 / 300 = 765;
// rounding down both times keeps the source within 767.
int lastPrintDot(int dotsPerInch) {
  return dotsPerInch * 767 / canvasPixelsPerInch;
}

Bitmap composePrintImage(const Bitmap& working, int dotsPerInch, Gauge& gauge) {
  const int last = lastPrintDot(dotsPerInch);
  const int side = last + 1;
  gauge.setMaxValue(last * last);
  gauge.setProgress(0);
  gauge.show(true);
  // The canvas pixel of each dot index, worked out once for the rows and the columns alike.
  std::vector<int> source(static_cast<std::size_t>(side));
  for (int i = 0; i < side; ++i) {
    source[static_cast<std::size_t>(i)] = i * canvasPixelsPerInch / dotsPerInch;
  }
  Bitmap image(side, side);
  for (int j = 0; j < side; ++j) {
    const std::span<std::uint32_t> row = image.row(j);
    const int sourceRow = source[static_cast<std::size_t>(j)];
    if (j > 0 && sourceRow == source[static_cast<std::size_t>(j) - 1]) {
      // Above 466 dpi canvas rows repeat: the row before shows the same pixels.
      const std::span<const std::uint32_t> previous = std::as_const(image).row(j - 1);
      std::copy(previous.begin(), previous.end(), row.begin());
    } else {
      for (int i = 0; i < side; ++i) {
        row[static_cast<std::size_t>(i)] =
            working.pixel(source[static_cast<std::size_t>(i)], sourceRow).value;
      }
    }
    // Every dot counts once, in whatever order they are laid; the gauge stops at its maximum.
    gauge.setProgress(static_cast<int>(
        std::min<std::int64_t>(std::int64_t{side} * (j + 1), std::int64_t{last} * last)));
  }
  return image;
}

// The image is composed before the job begins, so a failure in beginDoc leaves nothing drawn, and
// the result of endDoc is the caller's answer.
Result<void> printSeal(Printer& printer, const Bitmap& working, Point marker, int dotsPerInch,
                       Gauge& gauge) {
  const Point offset = printOffset(marker, dotsPerInch);
  const Bitmap image = composePrintImage(working, dotsPerInch, gauge);
  if (Result<void> begun = printer.beginDoc(dotsPerInch); !begun) {
    return begun;
  }
  printer.drawImage(offset, image);
  return printer.endDoc();
}

}  // namespace velmo
