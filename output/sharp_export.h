#pragma once

#include <string>

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/result.h"

namespace velmo {

// The seal drawn K times finer (a square of 768 K pixels) as the picture files of the plain
// seal, only larger: the two-colour 8-bit BMP (palette entry 0 `ink`, entry 1 white, rows
// bottom-up, 1 for paper and 0 for ink) or the PNG with transparent paper. A bitmap of 768
// pixels gives exactly the plain seal's files.
std::string encodeSharpSealBmp(const Bitmap& seal, Color ink);
Result<std::string> encodeSharpSealPng(const Bitmap& seal, Color ink);

// Saves it as `fileName` through a temporary file beside it, a PNG when the name ends in
// ".png" (in any case), otherwise the BMP.
Result<void> saveSharpSeal(const std::string& fileName, const Bitmap& seal, Color ink);

}  // namespace velmo
