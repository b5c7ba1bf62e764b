// The text rings as the form runs them: each handler takes the ring settings from the
// controls at this moment (app/settings_from_form.cpp) and hands them to the ring renderers.
#include "app/main_window.h"
#include "app/settings_from_form.h"
#include "render/ring_decorations.h"
#include "render/ring_layout.h"
#include "render/text_ring.h"

namespace velmo {

namespace {

// Joins the form's lasting state, its canvases, glyphs and ink colour, with the star and layout
// options of one settings reading. Callers that also pass settings to the renderer should use the
// same object for both, so that the two agree.
RingContext ringContextOf(TForm1& form, const RingLayoutSettings& settings) {
  return {form.outline,
          form.ringState,
          form.glyphs,
          form.Image5.canvas,
          form.Image9.canvas,
          form.inkColor,
          {settings.star.font, settings.star.character},
          {.upsideDownStars = settings.upsideDownStars,
           .cornerStars = settings.cornerStars,
           .textIndent = settings.textIndent,
           .scale = settings.scale,
           .progress = form.Gauge2}};
}

}  // namespace

// One reading serves both the context and the layout, so a single run cannot mix two states of the
// controls.
void TForm1::cirall() {
  const RingLayoutSettings settings = ringLayoutSettingsOf(*this);
  velmo::cirall(ringContextOf(*this, settings), settings);
}

// The texts, fonts, sizes and styles come from the caller, clockwise first; the controls supply
// only what the context needs, such as indent, scale and stars.
void TForm1::cirstring(std::string_view cwText, std::string_view ccwText, std::string_view cwFont,
                       std::string_view ccwFont, std::int32_t cwSize, std::int32_t ccwSize,
                       std::uint8_t cwStyle, std::uint8_t ccwStyle, bool underline, bool inverted) {
  const RingLayoutSettings settings = ringLayoutSettingsOf(*this);
  velmo::cirstring(ringContextOf(*this, settings), {cwText, cwFont, cwSize, cwStyle},
                   {ccwText, ccwFont, ccwSize, ccwStyle}, underline, inverted);
}

void TForm1::ringband() {
  const RingLayoutSettings settings = ringLayoutSettingsOf(*this);
  velmo::ringband(ringContextOf(*this, settings));
}

// Size, style and merge are the caller's, while the star's font and character reach the renderer
// through the context.
void TForm1::cornerstars(std::int32_t size, std::uint8_t style, bool merge) {
  const RingLayoutSettings settings = ringLayoutSettingsOf(*this);
  velmo::cornerstars(ringContextOf(*this, settings), size, style, merge);
}

void TForm1::ringuline(bool inverted) {
  const RingLayoutSettings settings = ringLayoutSettingsOf(*this);
  velmo::ringuline(ringContextOf(*this, settings), inverted);
}

}  // namespace velmo
