#include "render/glyphs.h"

#include <algorithm>
#include <utility>

#include "platform/arith.h"

namespace velmo {

GlyphPainter::GlyphPainter(Canvas& working, Canvas& scratch, Font& templateFont,
                           const TrigTables& tables, const Color& inkColor)
    : working_(working),
      scratch_(scratch),
      templateFont_(templateFont),
      tables_(tables),
      inkColor_(inkColor) {}

void GlyphPainter::setsf(std::int32_t size, std::string_view name, std::uint8_t style) {
  templateFont_.size = size;
  templateFont_.name = name;
  templateFont_.style = style;
  templateFont_.color = inkColor_;
  Font& measuring = scratch_.font;
  measuring.color = inkColor_;
  measuring.size = size;
  measuring.name = name;
  measuring.style = style;
}

void GlyphPainter::CanvasTextOutAngle(Canvas& canvas, std::int32_t x, std::int32_t y,
                                      std::uint16_t angle, std::string_view text) {
  // The rotated font is the template's description with the escapement set; colour is not
  // part of that description, so the glyphs keep the canvas font's colour.
  Font rotated = templateFont_;
  rotated.color = canvas.font.color;
  Font previous = std::exchange(canvas.font, std::move(rotated));
  canvas.textOut(x, y, text, angle);
  canvas.font = std::move(previous);
}

void GlyphPainter::rotchar(std::string_view text, std::int32_t angle, std::int32_t x,
                           std::int32_t y, bool flip, bool merge) {
  // Reducing before adding the half turn cannot overflow; a negative angle (never passed)
  // would still land in 0..1439, so the lookups below stay inside the tables.
  std::int32_t a = (angle % 1440 + (flip ? 720 : 0)) % 1440;
  if (a < 0) {
    a += 1440;
  }
  const auto& sintab = tables_.sintab;
  const auto& costab = tables_.costab;
  const std::int32_t w = scratch_.textWidth(text);
  const std::int32_t h = scratch_.textHeight(text);

  // The reference corner of the text relative to the square's centre: it puts the midpoint
  // of the cell's bottom edge (top edge when flipped) on the centre.
  std::int32_t ox = 0;
  std::int32_t oy = 0;
  if (flip) {
    ox = wrapMul(-costab[a], w) / 2000;
    oy = wrapMul(sintab[a], w) / 2000;
  } else {
    ox = wrapSub(wrapMul(-costab[a + 1080], h) / 1000, wrapMul(w, costab[a]) / 2000);
    oy = wrapAdd(wrapMul(h, sintab[a + 1080]) / 1000, wrapMul(w, sintab[a]) / 2000);
  }

  const std::int32_t c = std::max(h, w);
  const std::int32_t side = wrapAdd(c, c);
  const Rect square{0, 0, side, side};
  scratch_.copyMode = CopyMode::Whiteness;
  scratch_.copyRect(square, scratch_, square);

  // One tenth of a degree is added, so upright text is drawn at 0.1 degree, never at 0.
  const auto escapement = static_cast<std::uint16_t>(a * 10 / 4 + 1);
  CanvasTextOutAngle(scratch_, wrapAdd(c, ox), wrapAdd(c, oy), escapement, text);

  working_.copyMode = merge ? CopyMode::MergePaint : CopyMode::SrcAnd;
  working_.copyRect({wrapSub(x, c), wrapSub(y, c), wrapAdd(x, c), wrapAdd(y, c)}, scratch_, square);
}

}  // namespace velmo
