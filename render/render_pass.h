#pragma once

#include <functional>

#include "paint/canvas.h"
#include "paint/color.h"
#include "render/preview.h"

namespace velmo {

// The drawing stages of a render pass, in the order the pass runs them. Each reads the
// design where it lives; a stage not given is skipped.
struct RenderStages {
  std::function<void()> frameBand;  // circleramka: the frame pictures along the outline
  std::function<void()> rings;      // cirall: the text rings and the border line
  std::function<void()> centre;     // makecen: the centre picture or the centre lines
};

// The surfaces a pass draws on and shows.
struct RenderSurfaces {
  Canvas& working;           // Image5
  const Canvas& wipeSource;  // any canvas: WHITENESS ignores its pixels
  Canvas& preview;           // Image6
  PreviewWindow previewWindow;
};

// Makes the whole working canvas white with a WHITENESS block copy. The copy mode stays
// WHITENESS; every later copy onto the working canvas sets its own mode first.
void wipeWorkingCanvas(Canvas& working, const Canvas& source);

// One render pass: wipe, frame band, ink into the pen and brush, rings, centre, preview. The
// preview changes only at the end.
void renderPass(const RenderSurfaces& surfaces, Color inkColor, const RenderStages& stages);

}  // namespace velmo
