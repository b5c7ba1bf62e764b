// Feeds arbitrary bytes to the picture decoder and reads the result the way the centre preview
// does. Beyond the sanitizers' own findings it stops on a refusal without a message, a picture
// outside the size limits, a pixel with bits above 0x00BBGGRR, or a preview sample that falls
// outside the picture.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "picture/picture_decoder.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "picture_decoder_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

// Every report stops the run except the known harmless faults of stb_image listed beside this
// file.
extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1:suppressions=" VELMO_UBSAN_SUPPRESSIONS;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const velmo::Result<velmo::Bitmap> picture = velmo::decodePicture({data, size});
  if (!picture.ok()) {
    if (picture.error().empty()) {
      fail("refused without a message");
    }
    return 0;
  }
  const velmo::Bitmap& bitmap = picture.value();
  const int width = bitmap.width();
  const int height = bitmap.height();
  if (width <= 0 || height <= 0 || width > velmo::maxPictureSide ||
      height > velmo::maxPictureSide || std::int64_t{width} * height > velmo::maxPicturePixels) {
    fail("picture outside the size limits");
  }
  for (std::uint32_t pixel : bitmap.pixels()) {
    if (pixel > 0x00FFFFFF) {
      fail("pixel is not 0x00BBGGRR");
    }
  }
  constexpr int previewSide = 137;
  for (int i = 0; i < previewSide; ++i) {
    for (int j = 0; j < previewSide; ++j) {
      if (bitmap.pixel(i * width / previewSide, j * height / previewSide) == velmo::clNone) {
        fail("preview sample outside the picture");
      }
    }
  }
  return 0;
}
