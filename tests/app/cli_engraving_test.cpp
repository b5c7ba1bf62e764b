// Protects velmo-cli's options for files an engraver burns: --ink black in every format,
// --negative-margin (a millimetre round the seal unless told, "square" for the whole square),
// EPS by its name and by --format, and their bad values refused as bad usage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "params/default_design.h"
#include "tests/app/cli_fixture.h"

namespace velmo {
namespace {

using CliEngravingTest = CliTest;

// The ink pixels of a two-colour BMP the tool wrote: palette index 0, read bottom-up.
bool bmpInkAt(const std::string& bmp, int side, int x, int y) {
  const std::size_t at = 1078 + static_cast<std::size_t>(side - 1 - y) * side + x;
  return bmp.at(at) == 0;
}

TEST_F(CliEngravingTest, BlackInkAndTheNegativesMargin) {
  ASSERT_EQ(run({"render", "-o", folder.file("blue.bmp")}).status, 0);
  ASSERT_EQ(run({"render", "-o", folder.file("black.bmp"), "--ink", "black"}).status, 0);
  const std::string blue = readBytes(folder.file("blue.bmp"));
  const std::string black = readBytes(folder.file("black.bmp"));
  EXPECT_NE(blue.substr(54, 3), std::string(3, '\0'));
  EXPECT_EQ(black.substr(54, 3), std::string(3, '\0'));
  EXPECT_EQ(black.substr(1078), blue.substr(1078));

  ASSERT_EQ(run({"render", "-o", folder.file("margin.bmp"), "--negative"}).status, 0);
  ASSERT_EQ(run({"render", "-o", folder.file("wide.bmp"), "--negative", "--negative-margin", "3,5"})
                .status,
            0);
  ASSERT_EQ(
      run({"render", "-o", folder.file("square.bmp"), "--negative", "--negative-margin", "square"})
          .status,
      0);
  const std::string margin = readBytes(folder.file("margin.bmp"));
  const std::string wide = readBytes(folder.file("wide.bmp"));
  const std::string square = readBytes(folder.file("square.bmp"));
  // The start design's rim ends 19.08 mm (350 pixels) from the centre, a millimetre is 18.3
  // pixels; the square's corner is paper unless the whole square is inverted.
  for (const auto& [x, y, inMargin, inWide] :
       {std::tuple{384, 384 - 350 - 10, true, true}, std::tuple{384, 384 - 350 - 25, false, true},
        std::tuple{384, 2, false, true}, std::tuple{2, 2, false, false}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_EQ(bmpInkAt(margin, 768, x, y), inMargin);
    EXPECT_EQ(bmpInkAt(wide, 768, x, y), inWide);
    EXPECT_TRUE(bmpInkAt(square, 768, x, y));
  }
  // Inside the seal all three agree: the negative of the plain seal.
  EXPECT_EQ(bmpInkAt(margin, 768, 384, 384), !bmpInkAt(blue, 768, 384, 384));
  EXPECT_EQ(bmpInkAt(square, 768, 384, 384), bmpInkAt(margin, 768, 384, 384));
}

TEST_F(CliEngravingTest, EpsByNameAndByFormat) {
  ASSERT_EQ(run({"render", "-o", folder.file("seal.EPS")}).status, 0);
  EXPECT_EQ(readBytes(folder.file("seal.EPS")).rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
  const std::string design = designFile(defaultDesign(), "office.v61");
  const CliRun batch = run({"render", design, "-o", folder.file("out/"), "--format", "eps"});
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(readBytes(folder.file("out/office.eps")).rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
}

TEST_F(CliEngravingTest, BadValuesAreBadUsage) {
  for (const std::vector<std::string>& options : {std::vector<std::string>{"--ink", "red"},
                                                  {"--ink"},
                                                  {"--negative-margin", "-1"},
                                                  {"--negative-margin", "wide"},
                                                  {"--negative-margin", "11"},
                                                  {"--negative-margin"}}) {
    std::vector<std::string> args = {"render", "-o", folder.file("x.png")};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(run(args).status, 1) << options.front();
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("x.png")));
}

}  // namespace
}  // namespace velmo
