/*
 * Prints the seal from a finer drawing, so that printer dots need not repeat canvas pixels. A
 * caller gets the scale from sharpPrintScale, draws the seal that many times finer and passes both
 * to printSharpSeal, which composes the image before opening the job. Size and offset come from
 * plain printing's lastPrintDot and printOffset, so both kinds of print coincide.
 */
#include "output/sharp_printing.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "output/printing.h"

namespace velmo {

namespace {

constexpr int kCanvasPixelsPerInch = 466;
constexpr int kMaxScale = 8;

}  // namespace

int sharpPrintScale(int dotsPerInch) {
  // At 600 dpi scale 1 gives 466, too few, and scale 2 gives 932, so 2 is returned.
  for (int scale = 1; scale < kMaxScale; ++scale) {
    if (kCanvasPixelsPerInch * scale >= dotsPerInch) {
      return scale;
    }
  }
  return kMaxScale;
}

Bitmap composeSharpPrintImage(const Bitmap& fine, int scale, int dotsPerInch,
                              ProgressSink& progress) {
  const int last = lastPrintDot(dotsPerInch);
  const int side = last + 1;
  progress.setMaxValue(last * last);
  progress.setProgress(0);
  progress.show(true);
  std::vector<int> source(static_cast<std::size_t>(side));
  for (int i = 0; i < side; ++i) {
    // `scale` must be the one `fine` was drawn at. At 600 dpi and scale 2, dot 987 reads pixel 987
    // x 932 / 600 = 1533, within the 1536 available. The product is 64-bit, as the scale
    // multiplies it further.
    source[static_cast<std::size_t>(i)] =
        static_cast<int>(std::int64_t{i} * kCanvasPixelsPerInch * scale / dotsPerInch);
  }
  Bitmap image(side, side);
  for (int j = 0; j < side; ++j) {
    const std::span<std::uint32_t> row = image.row(j);
    const int sourceRow = source[static_cast<std::size_t>(j)];
    for (int i = 0; i < side; ++i) {
      row[static_cast<std::size_t>(i)] =
          fine.pixel(source[static_cast<std::size_t>(i)], sourceRow).value;
    }
    progress.setProgress(static_cast<int>(
        std::min<std::int64_t>(std::int64_t{side} * (j + 1), std::int64_t{last} * last)));
  }
  return image;
}

Result<void> printSharpSeal(Printer& printer, const Bitmap& fine, int scale, Point marker,
                            int dotsPerInch, ProgressSink& progress) {
  const Point offset = printOffset(marker, dotsPerInch);
  const Bitmap image = composeSharpPrintImage(fine, scale, dotsPerInch, progress);
  if (Result<void> begun = printer.beginDoc(dotsPerInch); !begun) {
    return begun;
  }
  printer.drawImage(offset, image);
  return printer.endDoc();
}

}  // namespace velmo
