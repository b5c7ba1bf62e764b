#pragma once

#include "paint/bitmap.h"
#include "paint/geometry.h"
#include "platform/printer.h"
#include "platform/progress.h"
#include "platform/result.h"

// Sharp printing: the same square at the same place as plain printing, each printer dot taken
// from the seal drawn K times finer instead of repeating working-canvas pixels.
namespace velmo {

// K for a printer of dotsPerInch: the smallest 1..8 at which the K-fold seal, 466 K pixels to
// the inch, has at least as many pixels as the printer dots (8 above 3728 dots per inch).
int sharpPrintScale(int dotsPerInch);

// The (S + 1) x (S + 1) dots of the printed seal, S = dotsPerInch x 767 div 466 as plain
// printing has it: dot (i, j) shows the pixel (i x 466 K div D, j x 466 K div D) of `fine`,
// the seal drawn K = scale times finer. At scale 1 this is plain printing's image. The
// progress counts dots up to S x S and is left shown.
Bitmap composeSharpPrintImage(const Bitmap& fine, int scale, int dotsPerInch,
                              ProgressSink& progress);

// One page with the sharp image at the marker's place, as plain printing lays its own.
Result<void> printSharpSeal(Printer& printer, const Bitmap& fine, int scale, Point marker,
                            int dotsPerInch, ProgressSink& progress);

}  // namespace velmo
