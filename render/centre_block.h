#pragma once

#include <cstdint>

#include "outline/outline_model.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "platform/progress.h"
#include "render/glyphs.h"
#include "render/seal_settings.h"

namespace velmo {

// What the centre block draws on.
struct CentreBlockTargets {
  Canvas& working;        // Image5
  const Canvas& scratch;  // Image9: lines are measured in its font
  GlyphPainter& glyphs;   // draws on the working canvas through the scratch canvas
  ProgressSink& gauge;    // run from three quarters to full, then hidden
};

// Fills the room left inside the rings, the last drawing step of a render pass. With the
// picture: the centre picture stretched over a box of the given percentages of the room
// (semi-axis + ringOffset each way) round the seal centre, one ink pixel for every pixel
// darker than the brightness threshold; no room, a box 0 pixels wide or high, or no picture
// loaded draw nothing. Otherwise the six centre lines, each as tall as its tallest glyph
// (a star mark counts as tall as the star glyph), stacked and centred on the seal centre.
void drawCentreBlock(const OutlineModel& outline, std::int32_t ringOffset,
                     const CentreBlockSettings& settings, const CentreBlockTargets& targets);

}  // namespace velmo
