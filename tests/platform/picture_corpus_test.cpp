// Protects the decoder against the fuzzing seeds: every file of the corpus decodes or is
// refused with a message, and nothing decoded breaks the size limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/picture_decoder.h"

namespace velmo {
namespace {

TEST(PictureCorpus, EverySeedDecodesOrIsRefused) {
  const std::filesystem::path corpus =
      std::filesystem::path(VELMO_SOURCE_ROOT) / "fuzz" / "corpus" / "picture";
  int seeds = 0;
  int decoded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const Result<Bitmap> picture = decodePicture(bytes);
    ++seeds;
    if (picture.ok()) {
      ++decoded;
      const Bitmap& bitmap = picture.value();
      EXPECT_GT(bitmap.width(), 0) << entry.path();
      EXPECT_GT(bitmap.height(), 0) << entry.path();
      EXPECT_LE(std::int64_t{bitmap.width()} * bitmap.height(), maxPicturePixels) << entry.path();
    } else {
      EXPECT_FALSE(picture.error().empty()) << entry.path();
    }
  }
  // The seeds are mostly good pictures, so that fuzzing starts from deep inside the decoders.
  EXPECT_GE(seeds, 10);
  EXPECT_GE(decoded * 2, seeds);
}

}  // namespace
}  // namespace velmo
