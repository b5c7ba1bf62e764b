#pragma once

#include "paint/bitmap.h"
#include "paint/color.h"
#include "platform/progress.h"

// The ink the seal is drawn in: composed from three sliders, and changed on a seal already
// drawn by replacing its old colour.
namespace velmo {

// The colour of the slider positions red, green, blue (0..255 each):
// blue * 65536 + green * 256 + red, so red 255 alone is 0x000000FF.
Color sliderColour(int red, int green, int blue);

// Turns every pixel of exactly `from` into `to`; any other colour stays. The gauge counts the
// pixels (maximum width x height) and is left shown for the caller to hide.
void recolourInk(Bitmap& working, Color from, Color to, ProgressSink& gauge);

}  // namespace velmo
