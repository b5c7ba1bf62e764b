#include "render/render_pass.h"

namespace velmo {

void wipeWorkingCanvas(Canvas& working, const Canvas& source) {
  working.copyMode = CopyMode::Whiteness;
  const Rect whole{0, 0, working.width(), working.height()};
  working.copyRect(whole, source, whole);
}

}  // namespace velmo
