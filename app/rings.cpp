// The text rings as the form runs them: each handler gathers the controls the rings read at
// this moment and hands them to the ring renderers.
#include "app/main_window.h"
#include "render/ring_decorations.h"
#include "render/ring_layout.h"
#include "render/text_ring.h"

namespace velmo {

namespace {

RingContext ringContextOf(TForm1& form) {
  const StarGlyph& star = starTable[form.starIndex - 1];
  return {form.outline,
          form.ringState,
          form.glyphs,
          form.Image5.canvas,
          form.Image9.canvas,
          form.inkColor,
          {star.font, static_cast<char>(star.code)},
          {form.CheckBox50, form.CheckBox22, form.UpDown4, form.Gauge2}};
}

RingLineControls ringLineControlsOf(const TextLineControls& line) {
  return {line.text, line.font, line.size, line.bold, line.italic};
}

RingRowControls ringRowOf(const TForm1& form, int ring) {
  const RingOptionControls& options = form.ringOptions[ring - 1];
  return {ringLineControlsOf(form.clockwiseLine(ring)),
          ringLineControlsOf(form.counterClockwiseLine(ring)), options.underlined,
          options.inverted};
}

}  // namespace

void TForm1::cirall() {
  const RingLayoutControls controls{
      {ringRowOf(*this, 1), ringRowOf(*this, 2), ringRowOf(*this, 3), ringRowOf(*this, 4)},
      CheckBox21};
  velmo::cirall(ringContextOf(*this), controls);
}

void TForm1::cirstring(std::string_view cwText, std::string_view ccwText, std::string_view cwFont,
                       std::string_view ccwFont, std::int32_t cwSize, std::int32_t ccwSize,
                       std::uint8_t cwStyle, std::uint8_t ccwStyle, bool underline, bool inverted) {
  velmo::cirstring(ringContextOf(*this), {cwText, cwFont, cwSize, cwStyle},
                   {ccwText, ccwFont, ccwSize, ccwStyle}, underline, inverted);
}

void TForm1::ringband() {
  velmo::ringband(ringContextOf(*this));
}

void TForm1::cornerstars(std::int32_t size, std::uint8_t style, bool merge) {
  velmo::cornerstars(ringContextOf(*this), size, style, merge);
}

void TForm1::ringuline(bool inverted) {
  velmo::ringuline(ringContextOf(*this), inverted);
}

}  // namespace velmo
