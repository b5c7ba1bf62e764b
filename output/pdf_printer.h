#pragma once

#include <string>
#include <vector>

#include "paint/bitmap.h"
#include "paint/geometry.h"
#include "platform/printer.h"
#include "platform/result.h"

// Printing to a PDF file without a window: one portrait A4 page whose dots lie 1/dotsPerInch
// inch apart, so that a seal comes out at its true size at any resolution. The whole page is
// the printable area. Images are stored as they are, 8-bit RGB, so every dot keeps its colour.
namespace velmo {

// The A4 sheet in PDF points (1/72 inch).
inline constexpr double kA4WidthPoints = 595.28;
inline constexpr double kA4HeightPoints = 841.89;

class PdfPrinter final : public Printer {
 public:
  // The file is written when the job ends, whole or not at all.
  explicit PdfPrinter(std::string fileName);

  // Fails while a job runs, and for a resolution below 1.
  Result<void> beginDoc(int dotsPerInch) override;
  // Ignored outside a job; an empty image adds nothing to the page.
  void drawImage(Point origin, const Bitmap& image) override;
  // Writes the page; the file's own error when that fails.
  Result<void> endDoc() override;

 private:
  struct PlacedImage {
    Point origin;
    int width = 0;
    int height = 0;
    std::string rgb;        // three bytes a dot, rows top-down
    bool deflated = false;  // rgb holds their zlib stream
  };

  std::string document() const;

  std::string fileName_;
  int dotsPerInch_ = 0;  // 0 while no job runs
  std::vector<PlacedImage> images_;
};

}  // namespace velmo
