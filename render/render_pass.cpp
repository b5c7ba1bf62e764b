/*
 * Sequences one redraw: the stages build on a freshly whitened working canvas, and the preview is
 * copied from it last.
 */
#include "render/render_pass.h"

namespace velmo {

namespace {

// Calling an empty std::function would throw std::bad_function_call.
void run(const std::function<void()>& stage) {
  if (stage) {
    stage();
  }
}

}  // namespace

void wipeWorkingCanvas(Canvas& working, const Canvas& source) {
  working.copyMode = CopyMode::Whiteness;
  const Rect whole{0, 0, working.width(), working.height()};
  working.copyRect(whole, source, whole);
}

void renderPass(const RenderSurfaces& surfaces, Color inkColor, const RenderStages& stages) {
  wipeWorkingCanvas(surfaces.working, surfaces.wipeSource);
  run(stages.frameBand);
  // Must follow the band stage: drawFrameBand leaves its swatch colour in the working pen and
  // brush.
  surfaces.working.brush.color = inkColor;
  surfaces.working.pen.color = inkColor;
  run(stages.rings);
  run(stages.centre);
  showpreview(surfaces.preview, surfaces.working, surfaces.previewWindow);
}

}  // namespace velmo
