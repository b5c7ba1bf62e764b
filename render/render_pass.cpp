/*
 * Whitens the working canvas by copying it onto itself; WHITENESS reads no source pixels.
 */
#include "render/render_pass.h"

namespace velmo {

void wipeWorkingCanvas(Canvas& working) {
  working.copyMode = CopyMode::Whiteness;
  const Rect whole{0, 0, working.width(), working.height()};
  working.copyRect(whole, working, whole);
}

}  // namespace velmo
