#pragma once

#include "paint/canvas.h"

namespace velmo {

// What the preview shows of the working canvas: the whole canvas reduced, or, zoomed, the
// window of the preview's own size whose top-left corner is (left, top).
struct PreviewWindow {
  bool zoomed = false;
  int left = 0;  // the horizontal scroll bar's position
  int top = 0;   // the vertical scroll bar's position
};

// Rewrites the whole preview from the working canvas. The copy goes through MERGECOPY with the
// preview's brush, which stays white, so colours arrive unchanged; the unzoomed reduction ANDs
// the dropped pixels into the kept one, so thin ink lines stay visible.
void showpreview(Canvas& preview, const Canvas& working, PreviewWindow window);

}  // namespace velmo
