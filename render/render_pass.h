#pragma once

#include "paint/canvas.h"

namespace velmo {

// Makes the whole working canvas white with a WHITENESS block copy, which reads no source
// pixels. The copy mode stays WHITENESS; every later copy onto the working canvas sets its
// own mode first.
void wipeWorkingCanvas(Canvas& working);

}  // namespace velmo
