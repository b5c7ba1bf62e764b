// Protects velmo-cli check and the checks of render and merge: the start design's diameter
// and rim under gost, a ring that overfills, letters under 1.5 mm, the JSON and the statuses
// (0 nothing found, 3 something found, 2 failure, 1 bad usage), a merge row's overfull ring
// told without --check, and --check-strict holding a seal back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "params/default_design.h"
#include "tests/app/cli_fixture.h"

namespace velmo {
namespace {

using CliCheckTest = CliTest;

// Far more letters than a ring of the start design holds.
const std::string kOverfull = "Edit1=" + std::string(12, ' ') +
                              "Общество с ограниченной ответственностью Ромашка и партнёры "
                              "Общество с ограниченной ответственностью";

// With exceptions turned off, output that is not JSON comes back as a discarded value, which a
// test can check with is_discarded() before it reads any field.
nlohmann::json findingsOf(const CliRun& result) {
  return nlohmann::json::parse(result.out, nullptr, false);
}

// Returns copies in report order, so the result outlives the report. Callers can therefore pass
// findingsOf(...) straight in as a temporary.
std::vector<nlohmann::json> ofRule(const nlohmann::json& report, const std::string& rule) {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& finding : report["findings"]) {
    if (finding["rule"] == rule) {
      found.push_back(finding);
    }
  }
  return found;
}

TEST_F(CliCheckTest, StartDesignUnderGostIsTooSmallWithANarrowRim) {
  const CliRun result = run({"check", "--rules", "gost", "--json"});
  ASSERT_EQ(result.status, 3) << result.err;
  const nlohmann::json report = findingsOf(result);
  // Must stop the test here: indexing a discarded value by key below would throw instead of
  // showing the output that failed to parse.
  ASSERT_FALSE(report.is_discarded()) << result.out;
  EXPECT_EQ(report["rules"], "gost");
  const std::vector<nlohmann::json> diameter = ofRule(report, "diameter");
  ASSERT_EQ(diameter.size(), 1u);
  // A finding carries the measured value beside the limit it broke: about 38.15 mm against the
  // least allowed 40. The measurement gets a tolerance, while the limit is compared exactly.
  EXPECT_NEAR(diameter[0]["measured_mm"].get<double>(), 38.15, 0.1);
  EXPECT_EQ(diameter[0]["limit_mm"].get<double>(), 40);
  const std::vector<nlohmann::json> rim = ofRule(report, "rim-width");
  ASSERT_EQ(rim.size(), 1u);
  EXPECT_NEAR(rim[0]["measured_mm"].get<double>(), 0.35, 0.03);
  EXPECT_EQ(rim[0]["limit_mm"].get<double>(), 1.3);
  // The rim lies at the seal's edge.
  EXPECT_NEAR(std::hypot(rim[0]["x_mm"].get<double>(), rim[0]["y_mm"].get<double>()), 19, 0.3);
  // The ring capitals are 1.5 mm: not under the limit.
  EXPECT_TRUE(ofRule(report, "letter-height").empty());
  EXPECT_TRUE(ofRule(report, "ring-overfull").empty());
  for (const nlohmann::json& finding : report["findings"]) {
    // The six fields are rule, text, measured_mm, limit_mm, x_mm and y_mm. Adding one to the JSON
    // fails here, so a change of format has to be deliberate.
    EXPECT_EQ(finding.size(), 6u);
    EXPECT_TRUE(finding["text"].is_string());
  }
  // The same as lines of text.
  const CliRun lines = run({"check"});
  // This run names no rules, yet the gost findings are expected again, so it also pins the
  // default.
  EXPECT_EQ(lines.status, 3);
  // Text output writes a decimal comma, unlike the JSON. The match stops after the first decimal,
  // leaving further digits free.
  EXPECT_NE(lines.out.find("Печать 38,1"), std::string::npos) << lines.out;
  EXPECT_NE(lines.out.find("Ободок шириной"), std::string::npos) << lines.out;
  // Each line names its rule by the key a rules file sets it with.
  EXPECT_NE(lines.out.find(" мм; diameter)\n"), std::string::npos) << lines.out;
  EXPECT_NE(lines.out.find(" мм; rim-width)\n"), std::string::npos) << lines.out;
}

TEST_F(CliCheckTest, AnOverfullRingAndSmallLettersAreFound) {
  const CliRun overfull = run({"check", "--set", kOverfull, "--json"});
  ASSERT_EQ(overfull.status, 3) << overfull.err;
  const std::vector<nlohmann::json> rings = ofRule(findingsOf(overfull), "ring-overfull");
  ASSERT_EQ(rings.size(), 1u);
  // This rule has an upper limit, so the measured value lies above it; for letter height and rim
  // width a finding lies below.
  EXPECT_GT(rings[0]["measured_mm"].get<double>(), rings[0]["limit_mm"].get<double>());
  EXPECT_NE(rings[0]["text"].get<std::string>().find("Кольцо 1"), std::string::npos);

  // Shrinks the ring's letters from the start design's 1.5 mm, which just passes, to under 1 mm.
  const CliRun small = run({"check", "--set", "SpinEdit1=12", "--json"});
  ASSERT_EQ(small.status, 3) << small.err;
  const std::vector<nlohmann::json> letters = ofRule(findingsOf(small), "letter-height");
  ASSERT_FALSE(letters.empty());
  EXPECT_LT(letters[0]["measured_mm"].get<double>(), 1.0);
  EXPECT_EQ(letters[0]["limit_mm"].get<double>(), 1.5);
  // Ring 1's clockwise line runs over the top.
  EXPECT_GT(letters[0]["y_mm"].get<double>(), 10);
}

// The state seal is round only: an ellipse is found, with how much its axes differ; the
// photopolymer rules take any shape.
TEST_F(CliCheckTest, AnEllipseIsNoStateSeal) {
  // Kept apart so both rule sets judge the same shape. The start design's radius of 350 pixels is
  // 19.08 mm, so semiB=300 is about 16.35 mm, an axis of 32.7 mm against 38.16.
  const std::vector<std::string> ellipse = {"--set", "shapeKind=4", "--set", "semiB=300"};
  std::vector<std::string> gost = {"check", "--json"};
  gost.insert(gost.end(), ellipse.begin(), ellipse.end());
  const CliRun result = run(gost);
  ASSERT_EQ(result.status, 3) << result.err;
  bool found = false;
  // The same rule also reports a seal that is too small, as 38 mm is under gost, so the shape
  // finding is picked out by how its text opens and not by position.
  for (const nlohmann::json& finding : ofRule(findingsOf(result), "diameter")) {
    if (finding["text"].get<std::string>().starts_with("Печать не круглая")) {
      found = true;
      EXPECT_NEAR(finding["measured_mm"].get<double>(), 38.16 - 32.7, 0.1);
      // A limit of zero: the measured value is the difference between the axes, about 5.46 mm
      // here, and a round seal has none.
      EXPECT_EQ(finding["limit_mm"].get<double>(), 0);
    }
  }
  EXPECT_TRUE(found) << result.out;
  std::vector<std::string> polymer = {"check", "--rules", "polymer"};
  polymer.insert(polymer.end(), ellipse.begin(), ellipse.end());
  // Looks only for the wording about roundness, so other polymer findings on this ellipse do not
  // matter.
  EXPECT_EQ(run(polymer).out.find("не круглая"), std::string::npos);
}

// Without the text indent the first ring's letters come within half a millimetre of the rim.
TEST_F(CliCheckTest, LettersTooCloseToTheRim) {
  // The baseline: with its usual indent the start design has no margin finding, so the one below
  // comes from UpDown4=0 alone.
  const CliRun indented = run({"check", "--rules", "polymer", "--json"});
  EXPECT_TRUE(ofRule(findingsOf(indented), "text-margin").empty()) << indented.out;
  const CliRun close = run({"check", "--rules", "polymer", "--set", "UpDown4=0", "--json"});
  ASSERT_EQ(close.status, 3) << close.err;
  const std::vector<nlohmann::json> margins = ofRule(findingsOf(close), "text-margin");
  ASSERT_EQ(margins.size(), 1u);
  // Above zero as well as under the limit: the letters come near the rim but do not touch it.
  EXPECT_GT(margins[0]["measured_mm"].get<double>(), 0);
  EXPECT_LT(margins[0]["measured_mm"].get<double>(), 0.5);
  EXPECT_EQ(margins[0]["limit_mm"].get<double>(), 0.5);
  EXPECT_GT(margins[0]["y_mm"].get<double>(), 15);
}

TEST_F(CliCheckTest, ARulesFileSetsTheLimitsAndNothingFoundIsZero) {
  const std::string rules = folder.file("shop.json");
  // A limit is either a range or a single number. The start design's 38.15 mm lies within 30 to 45
  // and its 1.5 mm letters exceed 1.0. The 0.35 mm rim that gost reports goes unmentioned, as this
  // file sets no rim-width.
  writeBytes(rules, R"({"diameter": {"min": 30, "max": 45}, "letter-height": 1.0})");
  const CliRun result = run({"check", "--rules", rules, "--json"});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_EQ(findingsOf(result)["findings"].size(), 0u);
  // The report repeats the --rules argument as given, here a path, as it does the name gost.
  EXPECT_EQ(findingsOf(result)["rules"], rules);
}

TEST_F(CliCheckTest, FailuresAndBadUsage) {
  const CliRun missing = run({"check", "--rules", folder.file("none.json")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.json"), std::string::npos) << missing.err;
  const std::string broken = folder.file("broken.json");
  // The key is misspelt on purpose: an unknown rule must fail the run and be named in the message,
  // not be skipped.
  writeBytes(broken, R"({"line-widht": 0.1})");
  const CliRun mistake = run({"check", "--rules", broken});
  EXPECT_EQ(mistake.status, 2);
  EXPECT_NE(mistake.err.find("line-widht"), std::string::npos) << mistake.err;
  // A well-formed command whose file cannot be read is a failure, 2; the command lines below are
  // wrong in themselves and give 1.
  EXPECT_EQ(run({"check", folder.file("absent.v61")}).status, 2);
  EXPECT_EQ(run({"check", "--rules"}).status, 1);
  EXPECT_EQ(run({"check", "a.v61", "b.v61"}).status, 1);
  EXPECT_EQ(run({"check", "--frobnicate"}).status, 1);
  // --check-strict needs --check beside it.
  EXPECT_EQ(run({"render", "-o", folder.file("x.png"), "--check-strict"}).status, 1);
}

TEST_F(CliCheckTest, RenderTellsItsFindingsAndStrictHoldsTheSealBack) {
  const CliRun told = run({"render", "-o", folder.file("told.png"), "--check", "gost"});
  // Without --check-strict findings are only told on the error stream: the status stays 0 and the
  // picture is written.
  EXPECT_EQ(told.status, 0) << told.err;
  EXPECT_TRUE(std::filesystem::exists(folder.file("told.png")));
  EXPECT_NE(told.err.find("проверка gost: Печать 38,1"), std::string::npos) << told.err;

  const CliRun strict =
      run({"render", "-o", folder.file("held.png"), "--check", "gost", "--check-strict"});
  EXPECT_EQ(strict.status, 3) << strict.err;
  EXPECT_FALSE(std::filesystem::exists(folder.file("held.png")));
}

TEST_F(CliCheckTest, MergeTellsEachRowsOverfullRing) {
  const std::string templ = designFile(defaultDesign(), "template.v61");
  const std::string table = folder.file("table.csv");
  writeBytes(table, "file,Edit1\nshort,Ромашка\nlong," + kOverfull.substr(6) + "\n");
  const CliRun result = run({"merge", templ, table, "-o", folder.file("seals/{file}.bmp")});
  // An overfull ring is a warning here: the merge still succeeds and writes that row's seal.
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(folder.file("seals/long.bmp")));
  EXPECT_EQ(result.err.find("строка 2"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("строка 3: предупреждение: Кольцо 1: буквы налезают"),
            std::string::npos)
      << result.err;

  const CliRun checked = run({"merge", templ, table, "-o", folder.file("checked/{file}.bmp"),
                              "--check", "polymer", "--check-strict"});
  EXPECT_EQ(checked.status, 3) << checked.err;
  // Row 2's ring is not overfull, as the first merge showed, so this finding comes from the
  // polymer rules.
  EXPECT_NE(checked.err.find("строка 2: проверка polymer: "), std::string::npos) << checked.err;
}

}  // namespace
}  // namespace velmo
