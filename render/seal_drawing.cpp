#include "render/seal_drawing.h"

#include "paint/arith.h"
#include "render/centre_block.h"
#include "render/frame_band.h"
#include "render/glyphs.h"
#include "render/render_pass.h"
#include "render/ring_layout.h"
#include "render/ring_state.h"

namespace velmo {

Color drawSeal(OutlineModel& outline, const SealSettings& settings, const SealSurfaces& surfaces,
               ProgressSink& progress) {
  const int scale = outline.scale;
  Canvas& working = surfaces.working;
  wipeWorkingCanvas(working);
  RingState& state = surfaces.rings;
  Color picked;
  FrameBandSettings band = settings.frameBand;
  band.thickness = wrapMul(band.thickness, scale);
  drawFrameBand(outline, band, {working, progress, picked, state.ringOffset});
  working.brush.color = settings.inkColor;
  working.pen.color = settings.inkColor;
  const Color ink = settings.inkColor;
  GlyphPainter glyphs(working, surfaces.scratch, surfaces.templateFont, outline.trig, ink, scale);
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
                          .textIndent = wrapMul(rings.textIndent, scale),
                          .progress = progress}};
  cirall(ring, rings);
  drawCentreBlock(outline, state.ringOffset, settings.centre,
                  {working, surfaces.scratch, glyphs, progress});
  return picked;
}

}  // namespace velmo
