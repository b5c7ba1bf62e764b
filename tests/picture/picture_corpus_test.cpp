// Protects the decoder against the fuzzing seeds: every file of the corpus decodes or is
// refused with a message, and nothing decoded breaks the size limits; and against JPEGs whose
// scan data ends early, which drive stb_image's bit reader to a shift by 32 (the sanitizer
// build runs these too).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "picture/picture_decoder.h"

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

// A JPEG the fuzzer found whose scan data ends early enough to drive stb_image's bit count
// below zero: under the sanitizer its next refill was a shift by 32 that stopped the program.
TEST(PictureCorpus, JpegWhoseScanEndsEarlyDecodes) {
  const std::filesystem::path path = std::filesystem::path(VELMO_SOURCE_ROOT) / "fuzz" / "corpus" /
                                     "picture" / "jpeg-scan-ends-early.jpg";
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 672u);
  const Result<Bitmap> picture = decodePicture(bytes);
  ASSERT_TRUE(picture.ok()) << picture.error();
  EXPECT_EQ(picture.value().width(), 7);
  EXPECT_EQ(picture.value().height(), 5);
}

// Every JPEG seed cut at each byte and closed with an end-of-image marker, so that its scan
// data ends early at a marker: each decodes or is refused with a message.
TEST(PictureCorpus, JpegsEndingEarlyDecodeOrAreRefused) {
  const std::filesystem::path corpus =
      std::filesystem::path(VELMO_SOURCE_ROOT) / "fuzz" / "corpus" / "picture";
  for (const char* name : {"jpeg-grey.jpg", "jpeg-rgb.jpg"}) {
    std::ifstream in(corpus / name, std::ios::binary);
    const std::vector<std::uint8_t> whole((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 100u) << name;
    for (std::size_t cut = 2; cut < whole.size(); ++cut) {
      std::vector<std::uint8_t> damaged(whole.begin(),
                                        whole.begin() + static_cast<std::ptrdiff_t>(cut));
      damaged.insert(damaged.end(), {0xFF, 0xD9});
      const Result<Bitmap> picture = decodePicture(damaged);
      EXPECT_TRUE(picture.ok() || !picture.error().empty()) << name << " cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace velmo
