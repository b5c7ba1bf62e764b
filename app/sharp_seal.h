#pragma once

#include "app/main_window.h"
#include "paint/bitmap.h"

namespace velmo {

// The window's seal (the design as "Создать!" drew it and the effects applied since) drawn
// scale (1..8) times finer on a 768 scale square: every length scale times larger, glyphs
// and pictures scale times finer, the ageing lines the same lines scale times longer and
// scale pixels wide. Scale 1 gives Image5's pixels.
Bitmap sharpSeal(TForm1& form, int scale);

// The same from a seal record, with the fonts to draw its glyphs in.
Bitmap drawSealRecord(const SealRecord& record, const FontEngine& fonts, int scale);

}  // namespace velmo
