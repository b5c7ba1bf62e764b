#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "paint/font.h"
#include "paint/geometry.h"

namespace velmo {

// A string laid out in a font and turned by an escapement, relative to its reference point:
// the top-left corner of the unturned text cell is (0, 0).
struct TextRaster {
  // The turned cell (advance width by full cell height), corners in order top-left,
  // top-right, bottom-right, bottom-left of the unturned cell, rounded to pixels.
  std::array<Point, 4> cell{};
  // Every ink pixel of the turned glyphs, each listed once.
  std::vector<Point> ink;
};

// What drawing needs of fonts: measuring and monochrome rasterising of Windows-1251 text.
// The real engine is the fontconfig + FreeType catalogue; tests may stand in their own.
class FontEngine {
 public:
  virtual ~FontEngine() = default;

  // Sum of the advance widths (no kerning) of the text's characters.
  virtual int textWidth(const Font& font, std::string_view text) const = 0;
  // Full cell height (ascent + descent) of the font; the text only matters when empty
  // strings must measure 0 (they do: an empty text is 0 x 0).
  virtual int textHeight(const Font& font, std::string_view text) const = 0;
  // Lays the text out turned counter-clockwise by escapementTenths tenths of a degree about
  // the reference point; `out` is overwritten (its storage is reused between calls).
  virtual void rasterize(const Font& font, std::string_view text, int escapementTenths,
                         TextRaster& out) const = 0;
  // The screen's font families, one name per family (Windows-1251 bytes), unsorted.
  virtual std::vector<std::string> families() const = 0;
};

}  // namespace velmo
