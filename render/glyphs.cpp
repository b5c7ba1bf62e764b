#include "render/glyphs.h"

#include <algorithm>
#include <utility>

#include "paint/arith.h"

namespace velmo {

namespace {

bool isEmpty(Rect r) {
  return r.left >= r.right || r.top >= r.bottom;
}

Rect intersection(Rect a, Rect b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool within(Rect inner, Rect outer) {
  return isEmpty(inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                            inner.right <= outer.right && inner.bottom <= outer.bottom);
}

// The smallest rectangle holding both.
Rect bounds(Rect a, Rect b) {
  if (isEmpty(a)) {
    return b;
  }
  if (isEmpty(b)) {
    return a;
  }
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The measure of text at the plain seal's em, scaled up by the font's scale.
template <class Measure>
std::int32_t plainMeasure(const Canvas& measuring, std::string_view text, Measure measure) {
  const int scale = measuring.font.scale;
  if (scale == 1 || measuring.fontEngine() == nullptr) {
    return measure(measuring.font, text);
  }
  Font plain = measuring.font;
  plain.scale = 1;
  return wrapMul(measure(plain, text), scale);
}

}  // namespace

std::int32_t layoutWidth(const Canvas& measuring, std::string_view text) {
  if (measuring.font.scale == 1) {
    return measuring.textWidth(text);
  }
  return plainMeasure(measuring, text, [&](const Font& font, std::string_view t) {
    return measuring.fontEngine()->textWidth(font, t);
  });
}

std::int32_t layoutHeight(const Canvas& measuring, std::string_view text) {
  if (measuring.font.scale == 1) {
    return measuring.textHeight(text);
  }
  return plainMeasure(measuring, text, [&](const Font& font, std::string_view t) {
    return measuring.fontEngine()->textHeight(font, t);
  });
}

GlyphPainter::GlyphPainter(Canvas& working, Canvas& scratch, Font& templateFont,
                           const TrigTables& tables, const Color& inkColor, int scale)
    : working_(working),
      scratch_(scratch),
      templateFont_(templateFont),
      tables_(tables),
      inkColor_(inkColor),
      scale_(scale) {}

void GlyphPainter::setsf(std::int32_t size, std::string_view name, std::uint8_t style) {
  templateFont_.size = size;
  templateFont_.name = name;
  templateFont_.style = style;
  templateFont_.color = inkColor_;
  templateFont_.scale = scale_;
  Font& measuring = scratch_.font;
  measuring.scale = scale_;
  measuring.color = inkColor_;
  measuring.size = size;
  measuring.name = name;
  measuring.style = style;
}

void GlyphPainter::CanvasTextOutAngle(Canvas& canvas, std::int32_t x, std::int32_t y,
                                      std::uint16_t angle, std::string_view text) {
  turnedText(canvas, x, y, angle, text, {});
}

Canvas::TextBounds GlyphPainter::turnedText(Canvas& canvas, std::int32_t x, std::int32_t y,
                                            std::uint16_t angle, std::string_view text,
                                            Rect background) {
  // The rotated font is the template's description with the escapement set; colour is not
  // part of that description, so the glyphs keep the canvas font's colour.
  Font rotated = templateFont_;
  rotated.color = canvas.font.color;
  Font previous = std::exchange(canvas.font, std::move(rotated));
  const Canvas::TextBounds written = canvas.textOut(x, y, text, angle, background);
  canvas.font = std::move(previous);
  return written;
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
  // Where the scratch image is known to be white already, clearing it changes nothing.
  if (scratch_.writtenSinceSeen()) {
    scratchWhiteSide_ = 0;
  }
  const bool knownSquare = side <= scratchWhiteSide_;
  const Rect clear = knownSquare ? intersection(square, scratchInk_) : square;
  scratch_.copyMode = CopyMode::Whiteness;
  scratch_.copyRect(clear, scratch_, clear);

  // One tenth of a degree is added, so upright text is drawn at 0.1 degree, never at 0. On the
  // square, now white, a white cell background changes nothing.
  const auto escapement = static_cast<std::uint16_t>(a * 10 / 4 + 1);
  const bool whiteCell = scratch_.brush.color == clWhite;
  const Canvas::TextBounds written = turnedText(scratch_, wrapAdd(c, ox), wrapAdd(c, oy),
                                                escapement, text, whiteCell ? square : Rect{});
  // The pixels that may now be other than white: a white cell background is not.
  const Rect drawn = whiteCell ? written.ink : bounds(written.background, written.ink);
  scratchInk_ = !knownSquare || within(scratchInk_, square) ? drawn : bounds(scratchInk_, drawn);
  scratchWhiteSide_ = std::max(scratchWhiteSide_, side);
  scratch_.seen();

  working_.copyMode = merge ? CopyMode::MergePaint : CopyMode::SrcAnd;
  const Rect target{wrapSub(x, c), wrapSub(y, c), wrapAdd(x, c), wrapAdd(y, c)};
  // Only the square's pixels that were drawn can be other than white, and a white one leaves
  // the working canvas as it is under OR NOT, and under AND where the canvas holds plain RGB.
  // So the copy is cut to the drawn part unless the target wraps round the integer range.
  const bool oneToOne = std::int64_t{target.right} - target.left == side &&
                        std::int64_t{target.bottom} - target.top == side;
  if (!oneToOne || (!merge && !working_.plainRgb())) {
    working_.copyRect(target, scratch_, square);
    return;
  }
  const Rect from = intersection(drawn, square);
  if (!isEmpty(from)) {
    working_.copyRect({target.left + from.left, target.top + from.top, target.left + from.right,
                       target.top + from.bottom},
                      scratch_, from);
  }
}

}  // namespace velmo
