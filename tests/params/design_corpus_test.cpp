// Protects the design reader against the fuzz corpus: every file replays through the fuzz
// target (which aborts on a broken round trip), and the seeds decode as they were made.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "params/default_design.h"
#include "params/design_file.h"
#include "platform/cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace velmo {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> corpus() {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(VELMO_DESIGN_CORPUS_DIR)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(DesignCorpus, EveryFileReplaysThroughTheFuzzTarget) {
  // No corpus file crashes the reader or breaks the save-and-read-back round trip.
  const std::map<std::string, std::string> files = corpus();
  ASSERT_GE(files.size(), 6u);
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    EXPECT_EQ(
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        0);
  }
}

TEST(DesignCorpus, SeedsDecodeAsMade) {
  // The seeds still mean what they were made for: the default, shapes, a stored 2, faults.
  const std::map<std::string, std::string> files = corpus();
  const Result<DesignRecord> fresh = decodeDesign(files.at("default.v61"));
  ASSERT_TRUE(fresh.ok()) << fresh.error();
  EXPECT_TRUE(fresh.value() == defaultDesign());
  const struct {
    const char* name;
    std::string message;  // empty: accepted
  } cases[] = {
      {"rectangle.v61", ""},
      {"polygon99.v61", ""},
      {"flag-two.v61", ""},
      {"cut.v61", std::string(kReadBeyondEndOfFile)},
      {"bad-star.v61", cp1251(u8"Номер звезды 18 вне пределов 1..17.")},
      {"bad-vertex-count.v61", cp1251(u8"Число вершин 998 вне пределов 0..997.")},
  };
  for (const auto& c : cases) {
    const Result<DesignRecord> design = decodeDesign(files.at(c.name));
    EXPECT_EQ(design.ok() ? std::string() : design.error(), c.message) << c.name;
  }
}

}  // namespace
}  // namespace velmo
