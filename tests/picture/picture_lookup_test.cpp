// Protects where pictures are found: the current directory first, then the folder of the
// design being restored, then the program's asset folders in order; absolute names as given.
#include "picture/picture_lookup.h"
#include "tests/picture/picture_lookup_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace velmo {
namespace {

namespace fs = std::filesystem;

class PictureLookupTest : public PictureLookupFolders {
 protected:
  fs::path touch(const fs::path& path) {
    std::ofstream(root_ / path) << "x";
    return root_ / path;
  }
};

// Each place is tried in turn; the first that holds the file wins.
TEST_F(PictureLookupTest, TriesEachPlaceInOrder) {
  touch("assets2/r1.bmp");
  EXPECT_EQ(lookup.find("r1.bmp"), root_ / "assets2" / "r1.bmp");
  touch("assets1/r1.bmp");
  EXPECT_EQ(lookup.find("r1.bmp"), root_ / "assets1" / "r1.bmp");
  touch("designs/r1.bmp");
  EXPECT_EQ(lookup.find("r1.bmp"), root_ / "assets1" / "r1.bmp");  // not restoring
  {
    const auto restoring = lookup.restoring(root_ / "designs" / "seal.v61");
    EXPECT_EQ(lookup.find("r1.bmp"), root_ / "designs" / "r1.bmp");
    touch("work/r1.bmp");
    EXPECT_EQ(lookup.find("r1.bmp"), fs::path("r1.bmp"));
  }
  fs::remove(root_ / "work" / "r1.bmp");
  EXPECT_EQ(lookup.find("r1.bmp"), root_ / "assets1" / "r1.bmp");  // the design's folder is gone
}

// A name found nowhere, an empty name, a folder and an absolute name elsewhere are not found;
// resolve then gives the name as it is, for the loader's own message.
TEST_F(PictureLookupTest, NotFoundNames) {
  touch("assets1/rusgerb.bmp");
  fs::create_directories(root_ / "work" / "folder.bmp");
  fs::create_directories(root_ / "assets1" / "folder.bmp");
  EXPECT_EQ(lookup.find("missing.bmp"), std::nullopt);
  EXPECT_EQ(lookup.find(""), std::nullopt);
  EXPECT_EQ(lookup.find("folder.bmp"), std::nullopt);
  EXPECT_EQ(lookup.find((root_ / "designs" / "rusgerb.bmp").string()), std::nullopt);
  EXPECT_EQ(lookup.resolve("missing.bmp"), fs::path("missing.bmp"));
  EXPECT_EQ(lookup.resolve("rusgerb.bmp"), root_ / "assets1" / "rusgerb.bmp");
}

// Relative names with folders are looked up under each place as well.
TEST_F(PictureLookupTest, RelativeNamesWithFolders) {
  fs::create_directories(root_ / "assets2" / "frames");
  touch("assets2/frames/r2.bmp");
  EXPECT_EQ(lookup.find("frames/r2.bmp"), root_ / "assets2" / "frames" / "r2.bmp");
}

// Nested restores give back the folder of the outer one.
TEST_F(PictureLookupTest, RestoringNestsAndUnwinds) {
  fs::create_directories(root_ / "designs" / "inner");
  touch("designs/outer.bmp");
  const auto outer = lookup.restoring(root_ / "designs" / "a.v61");
  {
    const auto inner = lookup.restoring(root_ / "designs" / "inner" / "b.v61");
    EXPECT_EQ(lookup.find("outer.bmp"), std::nullopt);
  }
  EXPECT_EQ(lookup.find("outer.bmp"), root_ / "designs" / "outer.bmp");
}

// canOpenForReading: a file that opens, not one that is missing or a folder.
TEST_F(PictureLookupTest, CanOpenForReading) {
  EXPECT_TRUE(canOpenForReading(touch("work/a.bmp")));
  EXPECT_TRUE(canOpenForReading("a.bmp"));
  EXPECT_FALSE(canOpenForReading("b.bmp"));
  EXPECT_FALSE(canOpenForReading(root_ / "work"));
}

}  // namespace
}  // namespace velmo
