#pragma once

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/controls.h"

// The loaded centre and frame pictures and their small previews in the settings panel: the
// centre picture reduced to black and white by the brightness threshold, the frame picture
// in grey and white.
namespace velmo {

inline constexpr int centrePreviewSide = 137;  // Image3
inline constexpr int framePreviewWidth = 60;   // Image8
inline constexpr int framePreviewHeight = 40;


// The image takes the loaded picture and is sized to it.
void takePicture(Image& image, Bitmap picture);

// Rebuilds the 137 x 137 centre preview from the picture, sampling the nearest pixel of each
// square without keeping the aspect ratio. Black and white: black where the pixel is inked
// at this brightness, white elsewhere; otherwise the sampled colours. The gauge is shown
// while it works and runs from 0 to 100, which only the last pixel reaches. With no picture
// at all the preview is plain white.
void drawCentrePreview(const Bitmap& picture, int brightness, bool blackAndWhite, Canvas& preview,
                       Gauge& gauge);

// Rebuilds the 60 x 40 frame preview: grey where the sampled pixel's brightness sum is below
// 384, white elsewhere.
void drawFramePreview(const Bitmap& picture, Canvas& preview);

}  // namespace velmo
