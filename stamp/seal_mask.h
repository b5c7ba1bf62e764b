#pragma once

#include <string>

#include "paint/bitmap.h"
#include "paint/color.h"
#include "platform/result.h"

// An aged seal on a document as a 1-bit image mask instead of traced curves. The ageing
// effects leave thousands of specks and torn edges that the tracing turns into as many curves:
// for the default seal, smeared and scratched, the traced seal's PDF is 1.04 MB, the mask of
// the same seal four times finer (the pixels the tracing follows) 0.13 MB. The mask is filled
// in the ink and multiplied as the curves are, so it looks the same at print resolutions.
namespace velmo {

// The seal's own one-page PDF, 41.86 mm square, with the ink of `seal` (768 x scale pixels
// square, exactly white is paper) as an image mask filled in `ink`.
Result<std::string> sealMaskPdf(const Bitmap& seal, int scale, Color ink);

}  // namespace velmo
