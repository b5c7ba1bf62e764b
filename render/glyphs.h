#pragma once

#include <cstdint>
#include <string_view>

#include "outline/trig_tables.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/font.h"

namespace velmo {

// The width and height of text in the measuring canvas's font as the layout counts them: a
// seal drawn K times finer (font scale K) lays its glyphs out by K times the plain seal's
// measures, so that rings and lines stand where the plain seal's do, K times further out;
// each glyph is still drawn and centred by its own finer cell.
std::int32_t layoutWidth(const Canvas& measuring, std::string_view text);
std::int32_t layoutHeight(const Canvas& measuring, std::string_view text);

// Draws text turned to an outline angle onto the working canvas. Each string is composed on
// the top-left square of the hidden scratch canvas and then combined with the working canvas
// by a raster operation, so a glyph either adds ink (AND) or cuts white out of ink (OR NOT).
// It works on the form's surfaces, fonts, tables and ink colour, which it holds by reference
// and which must outlive it; of its own it keeps only a note of where it left the scratch
// image other than white, so that the next glyph clears no more than that.
class GlyphPainter {
 public:
  // working: Image5's canvas; scratch: Image9's canvas; templateFont: PaintBox2's font, the
  // template of every rotated font; tables: the outline's sine and cosine tables (filled by
  // initcs before the first glyph); inkColor: the form's current ink colour.
  // scale: the glyphs of a seal drawn that many times finer have that many times the em.
  GlyphPainter(Canvas& working, Canvas& scratch, Font& templateFont, const TrigTables& tables,
               const Color& inkColor, int scale = 1);

  // The font of the next glyphs: family, size in points and style (bit 0 bold, bit 1 italic)
  // in the ink colour, set on the template font and then on the scratch canvas font.
  void setsf(std::int32_t size, std::string_view name, std::uint8_t style);

  // Draws text turned counter-clockwise by angle quarter-degrees (a further half turn with
  // flip) so that the midpoint of its cell's bottom edge (top edge with flip) lands on (x, y)
  // of the working canvas. merge false ANDs the glyph square into the canvas (ink on white);
  // merge true ORs its inverse in (white glyphs out of ink).
  void rotchar(std::string_view text, std::int32_t angle, std::int32_t x, std::int32_t y, bool flip,
               bool merge);

  // Draws text on canvas in the template font turned counter-clockwise by angle tenths of a
  // degree about (x, y), the top-left corner of the unturned cell; the glyphs take the canvas
  // font's colour and the cell background its brush. The canvas font is left as it was.
  void CanvasTextOutAngle(Canvas& canvas, std::int32_t x, std::int32_t y, std::uint16_t angle,
                          std::string_view text);

 private:
  // CanvasTextOutAngle, with the part of the canvas already in the brush colour named (see
  // Canvas::textOut); gives the bounds of what it wrote.
  Canvas::TextBounds turnedText(Canvas& canvas, std::int32_t x, std::int32_t y, std::uint16_t angle,
                                std::string_view text, Rect background);

  Canvas& working_;
  Canvas& scratch_;
  Font& templateFont_;
  const TrigTables& tables_;
  const Color& inkColor_;
  int scale_;
  // While nothing but this painter wrote on the scratch canvas, its square
  // (0, 0)-(scratchWhiteSide_, scratchWhiteSide_) is white but for scratchInk_.
  std::int32_t scratchWhiteSide_ = 0;
  Rect scratchInk_;
};

}  // namespace velmo
