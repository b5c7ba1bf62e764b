#pragma once

#include <cstdint>

#include "outline/outline_model.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "platform/progress.h"
#include "render/seal_settings.h"

namespace velmo {

// What the frame band draws on and sets.
struct FrameBandTargets {
  Canvas& working;      // Image5, freshly wiped
  ProgressSink& gauge;  // run to half-way
  Color& pickedColor;
  std::int32_t& ringOffset;  // where the first ring starts
};

// Draws the frame band along the whole outline, the first step of a render pass: a band of
// the chosen thickness outside or inside the outline, patterned by the frame picture repeated
// round it. Picture columns map to runs of outline samples and picture rows to layers across
// the band, the picture's top edge facing away from the centre; every dark pixel becomes a
// small quadrilateral in the swatch colour. Ends with ringOffset at the band's inner edge.
// When there are more pictures than half the samples, no picture gets a sample: the band is
// left undrawn.
void drawFrameBand(OutlineModel& outline, const FrameBandSettings& settings,
                   const FrameBandTargets& targets);

}  // namespace velmo
