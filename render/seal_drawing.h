#pragma once

#include "outline/outline_model.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/font.h"
#include "platform/progress.h"
#include "render/ring_state.h"
#include "render/seal_settings.h"

namespace velmo {

// What a seal is drawn on: the working canvas (768 scale square), the scratch canvas on which
// turned glyphs are composed (as large), the template font of turned glyphs and the state the
// rings carry through the drawing (its tables are large: the window keeps one for every pass).
struct SealSurfaces {
  Canvas& working;
  Canvas& scratch;
  Font& templateFont;
  RingState& rings;
};

// The one drawing of a seal, for the window's canvas and for every finer output: the working
// canvas wiped white, the frame band, the ink into the pen and brush, the rings with their
// border line and the centre block. K, the scale, is the outline's: the seal is drawn K times
// finer (its centre at (384 K, 384 K), the band and the indent K times thicker, glyph ems K
// times taller) on surfaces 768 K square. Gives pickedColor, the colour the frame band was
// drawn in.
Color drawSeal(OutlineModel& outline, const SealSettings& settings, const SealSurfaces& surfaces,
               ProgressSink& progress);

}  // namespace velmo
