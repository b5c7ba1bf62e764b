#pragma once

#include "controls/controls.h"
#include "paint/bitmap.h"
#include "paint/geometry.h"
#include "platform/printer.h"
#include "platform/result.h"

// Printing the seal at a fixed physical size, 466 working-canvas pixels to the inch, at the
// place a marker on a 70 x 99 mock-up of an A4 sheet shows.
namespace velmo {

// The marker's top-left corner after a mouse release at (x, y) on the sheet: its centre (the
// marker is 14 x 14) lands on the point. Nothing limits it to the sheet.
Point markerPlace(int x, int y);

// The marker's bounds with its top-left corner at `topLeft`: 14 x 14, except that a corner
// within 14 of the largest coordinate keeps its place and the marker is cut at that
// coordinate, so that a place read from a design file of any value is held exactly.
Rect markerBounds(Point topLeft);

// The printer dot of the marker's top-left corner at dotsPerInch: a mock-up pixel is
// 3858 / 32620 inch across and 5456 / 46134 inch down (32-bit arithmetic, truncating).
Point printOffset(Point marker, int dotsPerInch);

// S, the index of the printed square's last dot row and column: dotsPerInch x 767 div 466.
int lastPrintDot(int dotsPerInch);

// The (S + 1) x (S + 1) dots of the printed seal: dot (i, j) shows the working-canvas pixel
// (i x 466 div D, j x 466 div D). The gauge counts dots up to its maximum S x S, which it
// reaches just before the last dots, and is left shown. dotsPerInch must be 1 or more.
Bitmap composePrintImage(const Bitmap& working, int dotsPerInch, Gauge& gauge);

// One page with the seal at the marker's place: the job, the image, the end of the job.
Result<void> printSeal(Printer& printer, const Bitmap& working, Point marker, int dotsPerInch,
                       Gauge& gauge);

}  // namespace velmo
