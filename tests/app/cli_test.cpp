#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "params/design_fields.h"
#include "params/design_file.h"
#include "params/design_values.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/safe_file.h"
#include "tests/app/cli_fixture.h"

// The command line tool as a whole process: its files, its messages and its exit status.
namespace velmo {
namespace {

// Protects render of the start design: the seal BMP of 590,902 bytes, or a PNG, silently.
TEST_F(CliTest, RenderWritesTheSealPicture) {
  const CliRun bmp = run({"render", "-o", folder.file("seal.bmp")});
  EXPECT_EQ(bmp.status, 0) << bmp.err;
  EXPECT_EQ(bmp.err, "");
  const std::string picture = readBytes(folder.file("seal.bmp"));
  EXPECT_EQ(picture.size(), 590902u);
  EXPECT_EQ(picture.substr(0, 2), "BM");

  const CliRun png = run({"render", "-o", folder.file("seal.png")});
  EXPECT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(readBytes(folder.file("seal.png")).substr(0, 4), "\x89PNG");
}

// Protects render of a given design with effects: a seed makes the run repeatable.
TEST_F(CliTest, RenderWithASeedIsRepeatable) {
  const std::string design = designFile(distinctDesign(), "design.v61");
  for (const char* name : {"one.bmp", "two.bmp"}) {
    const CliRun result = run({"render", design, "--smear", "--scratch", "--auto", "--seed", "7",
                               "-o", folder.file(name)});
    EXPECT_EQ(result.status, 0) << result.err;
  }
  const std::string one = readBytes(folder.file("one.bmp"));
  EXPECT_EQ(one.size(), 590902u);
  EXPECT_EQ(one, readBytes(folder.file("two.bmp")));
}

// Protects the time a design of any size takes: semi-axes of 2,000,000,000 render within 5 s,
// and the seal is saved.
TEST_F(CliTest, HugeSemiAxesRenderWithinFiveSeconds) {
  DesignRecord design = defaultDesign();
  design.semiA = 2000000000;
  design.semiB = 2000000000;
  const CliRun result =
      run({"render", designFile(design, "huge.v61"), "-o", folder.file("seal.bmp")}, 5);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readBytes(folder.file("seal.bmp")).size(), 590902u);
}

// Protects the refusal of an outline that would wrap round (the design file fuzzer's find,
// which took minutes to draw): status 2 at once, the message naming the file.
TEST_F(CliTest, WrappingOutlineIsRefusedAtOnce) {
  const std::string design = VELMO_FIXTURES_DIR "/designs/wrapping-outline.v61";
  const CliRun result = run({"render", design, "-o", folder.file("seal.bmp")}, 5);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "velmo-cli: Не удалось загрузить параметры из файла «" + design +
                            "». Вершина контура (-2021916874; 2147463491) лежит дальше 16383 "
                            "точек от центра печати.\n");
  EXPECT_FALSE(std::filesystem::exists(folder.file("seal.bmp")));
}

// Protects resave: a design the program saved comes out byte for byte.
TEST_F(CliTest, ResaveReproducesItsInput) {
  for (const DesignRecord& design : {defaultDesign(), distinctDesign()}) {
    const std::string input = designFile(design, "in.v61");
    const std::string output = folder.file("out.v61");
    const CliRun result = run({"resave", input, output});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(output), readBytes(input));
  }
}

// Protects the failures: status 2, the message on standard error, no output file.
TEST_F(CliTest, MissingOrBrokenFilesFailWithTheirMessage) {
  const std::string good = designFile(defaultDesign(), "good.v61");
  const std::string empty = folder.file("empty.v61");
  writeBytes(empty, "");
  const std::string missing = folder.file("missing.v61");
  const std::string output = folder.file("out");
  // The window's sentence, in UTF-8.
  const auto said = [](std::u8string_view what, const std::string& file,
                       const std::string& reason) {
    return "velmo-cli: " + cp1251ToUtf8(failureMessage(what, shownFileName(file), reason)) + "\n";
  };
  const std::string notFound = fileErrorMessage(ENOENT);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"render", missing, "-o", output}, said(whatFailed::loadDesign, missing, notFound)},
      {{"render", empty, "-o", output}, said(whatFailed::loadDesign, empty, kReadBeyondEndOfFile)},
      {{"render", "-o", folder.file("no folder/seal.bmp")},
       said(whatFailed::saveSeal, folder.file("no folder/seal.bmp"), notFound)},
      {{"resave", missing, output}, said(whatFailed::loadDesign, missing, notFound)},
      {{"resave", empty, output}, said(whatFailed::loadDesign, empty, kReadBeyondEndOfFile)},
      {{"resave", good, folder.file("no folder/out.v61")},
       said(whatFailed::saveDesign, folder.file("no folder/out.v61"), notFound)},
      {{"resave", folder.file(""), output},
       said(whatFailed::loadDesign, folder.file(""), fileErrorMessage(EISDIR))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const CliRun result = run(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, c.message);
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

// Protects usage errors: status 1 and the usage text, nothing done.
TEST_F(CliTest, BadUsageGivesTheUsage) {
  const std::string output = folder.file("out.bmp");
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"render"},
      {"render", "-o"},
      {"render", "a.v61", "b.v61", "-o", output},
      {"render", "--seed", "seven", "-o", output},
      {"render", "--sharpen", "-o", output},
      {"resave", "in.v61"},
      {"print"},
  };
  for (const auto& args : cases) {
    const CliRun result = run(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with("Использование: velmo-cli render")) << result.err;
    EXPECT_FALSE(std::filesystem::exists(output));
  }
  const CliRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Использование: velmo-cli render"));
}

// Protects the answers that need no work: --version and --help say what they are asked with
// status 0; the help names every command, the batch options and every exit status.
TEST_F(CliTest, VersionAndHelpAnswer) {
  const CliRun version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "velmo-cli " VELMO_VERSION "\n");
  const CliRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* word :
       {"render", "merge", "resave", "print", "dump", "build", "fields", "--jobs", "--keep",
        "--quiet", "--sheet", "Код завершения", "  0  ", "  1  ", "  2  "}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
}

// Protects the list of fields: one row for every name --set and tables take, in file order,
// each with its type and what it sets.
TEST_F(CliTest, FieldsListsEveryField) {
  const CliRun fields = run({"fields"});
  ASSERT_EQ(fields.status, 0) << fields.err;
  std::vector<std::string> listed;
  std::size_t at = fields.out.find("\n|---|---|---|\n");
  ASSERT_NE(at, std::string::npos);
  for (at = fields.out.find("| `", at); at != std::string::npos; at = fields.out.find("| `", at)) {
    const std::size_t end = fields.out.find('`', at + 3);
    listed.push_back(fields.out.substr(at + 3, end - at - 3));
    const std::size_t lineEnd = fields.out.find('\n', end);
    const std::string line = fields.out.substr(at, lineEnd - at);
    EXPECT_TRUE(line.ends_with(" |") && line.find(" |  |") == std::string::npos) << line;
    at = lineEnd;
  }
  EXPECT_EQ(listed.size(), 202u);  // 14 lines x (text, font, six look parts) + 90 others
  for (const std::string& name : listed) {
    EXPECT_TRUE(isSettableField(name) || name == "vertices" || name == "vertCount") << name;
  }
  EXPECT_EQ(listed.front(), "Edit1");
  EXPECT_EQ(listed.back(), "framePicFile");
  EXPECT_NE(fields.out.find("| `starIndex` | целое, 1..17 |"), std::string::npos);
  EXPECT_NE(fields.out.find("| `CheckBox45` | флажок"), std::string::npos);
}

}  // namespace
}  // namespace velmo
