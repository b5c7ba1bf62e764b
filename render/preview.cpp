/*
 * Picks a source rectangle of the working canvas by zoom state and copies it over the full
 * preview.
 */
#include "render/preview.h"

namespace velmo {

void showpreview(Canvas& preview, const Canvas& working, PreviewWindow window) {
  preview.copyMode = CopyMode::MergeCopy;
  const Rect dest{0, 0, preview.width(), preview.height()};
  // Zoomed, source and destination have equal size, so pixels map one to one.
  const Rect from = window.zoomed ? Rect{window.left, window.top, window.left + preview.width(),
                                         window.top + preview.height()}
                                  : Rect{0, 0, working.width(), working.height()};
  preview.copyRect(dest, working, from);
}

}  // namespace velmo
