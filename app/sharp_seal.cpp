// The window's seal drawn again from its record at any scale.
#include "app/sharp_seal.h"

#include <algorithm>
#include <utility>

#include "outline/scaled_outline.h"
#include "picture/ageing.h"
#include "picture/ink_colour.h"
#include "platform/progress.h"
#include "render/seal_drawing.h"

namespace velmo {

namespace {

// Everything comes from the effect itself: the recorded colours, not the sliders' present ones,
// and the recorded lines, so no random numbers are drawn.
void replay(Canvas& working, const SealEffect& effect, int scale) {
  NoProgress none;
  if (effect.kind == SealEffect::Kind::Ink) {
    recolourInk(working.bitmap(), effect.from, effect.to, none);
    return;
  }
  for (const AgePassRecord& pass : effect.passes) {
    drawAgeLines(working, *pass.lines, pass.pass, scale, none);
  }
}

}  // namespace

Bitmap drawSealRecord(const SealRecord& record, const FontEngine& fonts, int scale) {
  // A scale out of range is brought to the nearest limit, so 0 draws as 1; the side is computed
  // only afterwards.
  scale = std::clamp(scale, 1, OutlineModel::kMaxScale);
  const int side = kCanvasSide * scale;
  Canvas working(side, side, &fonts);
  if (record.drawn && record.outline) {
    Canvas scratch(side, side, &fonts);
    Font templateFont;
    RingState rings;
    // A snapshot of its own for this drawing, so that the outline shared by copies of the record
    // stays unchanged.
    OutlineSnapshot fine;
    fine.model.scale = scale;
    if (scale == 1) {
      fine.model.copyModelFrom(record.outline->model);
    } else {
      buildScaledOutline(record.outline->model, fine.model);
    }
    NoProgress none;
    drawSeal(fine.model, record.settings, {working, scratch, templateFont, rings}, none);
  }
  // The order matters, since each recolouring starts from the colour the one before it left: red
  // to blue, then blue to green.
  for (const SealEffect& effect : record.effects) {
    replay(working, effect, scale);
  }
  // Moved out, not copied: at K = 8 the seal alone takes 150 MB.
  return std::move(working.bitmap());
}

Bitmap sharpSeal(TForm1& form, int scale) {
  return drawSealRecord(form.sealRecord, form.fonts(), scale);
}

}  // namespace velmo
