#pragma once

#include "paint/bitmap.h"
#include "paint/geometry.h"
#include "platform/result.h"

// The printer a seal is printed on: one page per job, addressed in the printer's own dots, so
// that the core decides every dot and the back end only passes the image on. The Qt layer
// drives a real printer or a PDF file; tests record what arrives.
namespace velmo {

class Printer {
 public:
  virtual ~Printer() = default;

  // Starts a one-page job whose dots are meant to lie 1/dotsPerInch inch apart. Output that
  // can take any resolution (a PDF file) takes this one, so the page shows everything at its
  // true size; a real printer keeps its own and the picture scales by their ratio.
  virtual Result<void> beginDoc(int dotsPerInch) = 0;

  // Lays the image one pixel per dot with its top-left pixel on dot `origin`, counted from the
  // corner of the printable area. Dots off the page are clipped; `origin` may be negative.
  virtual void drawImage(Point origin, const Bitmap& image) = 0;

  // Ends the job and sends the page.
  virtual Result<void> endDoc() = 0;
};

}  // namespace velmo
