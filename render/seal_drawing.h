#pragma once

#include "outline/outline_model.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/font.h"
#include "platform/progress.h"
#include "render/seal_settings.h"

namespace velmo {

// The settings of the same seal drawn scale (1..8) times finer: every length of the layout
// scale times larger and the glyph ems scale times taller.
SealSettings scaledSettings(SealSettings settings, int scale);

// What a seal is drawn on: the working canvas (768 scale square), the scratch canvas on which
// turned glyphs are composed (as large) and the template font of turned glyphs.
struct SealSurfaces {
  Canvas& working;
  Canvas& scratch;
  Font& templateFont;
};

// The stages of a render pass on its own surfaces, as "Создать!" runs them: the working canvas
// wiped white, the frame band, the ink into the pen and brush, the rings with their border
// line and the centre block, on an outline of the settings' scale. Gives pickedColor, the
// colour the seal was drawn in.
Color drawSeal(OutlineModel& outline, const SealSettings& settings, const SealSurfaces& surfaces,
               ProgressSink& progress);

}  // namespace velmo
