/*
 * Multiplies a seal's lengths for finer drawing and runs the drawing stages in order, a local
 * RingState carrying the ring offset from the frame band through the rings to the centre block.
 */
#include "render/seal_drawing.h"

#include "paint/arith.h"
#include "render/centre_block.h"
#include "render/frame_band.h"
#include "render/glyphs.h"
#include "render/render_pass.h"
#include "render/ring_layout.h"
#include "render/ring_state.h"

namespace velmo {

// Works on its own copy: thickness 5 at scale 3 becomes 15, while font sizes in points and
// percentages stay as they are. Scaling a result again would multiply its lengths twice but keep
// just the last scale.
SealSettings scaledSettings(SealSettings settings, int scale) {
  settings.scale = scale;
  settings.frameBand.scale = scale;
  settings.frameBand.thickness = wrapMul(settings.frameBand.thickness, scale);
  settings.rings.scale = scale;
  settings.rings.textIndent = wrapMul(settings.rings.textIndent, scale);
  settings.centre.scale = scale;
  return settings;
}

Color drawSeal(OutlineModel& outline, const SealSettings& settings, const SealSurfaces& surfaces,
               ProgressSink& progress) {
  Canvas& working = surfaces.working;
  wipeWorkingCanvas(working, working);
  RingState state;
  Color picked;
  drawFrameBand(outline, settings.frameBand, {working, progress, picked, state.ringOffset});
  working.brush.color = settings.inkColor;
  working.pen.color = settings.inkColor;
  const Color ink = settings.inkColor;
  GlyphPainter glyphs(working, surfaces.scratch, surfaces.templateFont, outline.trig, ink,
                      settings.scale);
  const RingLayoutSettings& rings = settings.rings;
  const RingContext ring{outline,
                         state,
                         glyphs,
                         working,
                         surfaces.scratch,
                         ink,
                         {rings.star.font, rings.star.character},
                         {.upsideDownStars = rings.upsideDownStars,
                          .cornerStars = rings.cornerStars,
                          .textIndent = rings.textIndent,
                          .scale = rings.scale,
                          .progress = progress}};
  // Has to run between its neighbours: it starts from the ringOffset the frame band set and moves
  // it inward, and the centre block is handed the value left afterwards.
  cirall(ring, rings);
  drawCentreBlock(outline, state.ringOffset, settings.centre,
                  {working, surfaces.scratch, glyphs, progress});
  return picked;
}

}  // namespace velmo
