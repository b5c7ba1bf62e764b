// Protects the rule sets: the built-in limits, and a workshop's rules file read with the
// same keys, its mistakes named.
#include "check/rules.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"

namespace velmo {
namespace {

TEST(Rules, BuiltInSets) {
  const std::optional<RuleSet> gost = builtInRules("gost");
  // ASSERT rather than EXPECT, because the lines below dereference the optional and must not run
  // when it is empty.
  ASSERT_TRUE(gost);
  EXPECT_EQ((*gost)[Rule::Diameter]->min, 40);
  EXPECT_EQ((*gost)[Rule::Diameter]->max, 50);
  EXPECT_TRUE((*gost)[Rule::Diameter]->round);
  EXPECT_FALSE((*builtInRules("polymer"))[Rule::Diameter]->round);
  EXPECT_EQ((*gost)[Rule::RimWidth]->min, 1.3);
  EXPECT_EQ((*gost)[Rule::LetterHeight]->min, 1.5);
  // Tests whether a limit is present, not its value: a rule the set does not check has an empty
  // entry, not a limit of zero.
  EXPECT_FALSE((*gost)[Rule::GapWidth]);
  const std::optional<RuleSet> polymer = builtInRules("polymer");
  ASSERT_TRUE(polymer);
  EXPECT_EQ((*polymer)[Rule::GapWidth]->min, 0.4);
  EXPECT_EQ((*polymer)[Rule::TextMargin]->min, 0.5);
  const std::optional<RuleSet> rubber = builtInRules("rubber");
  ASSERT_TRUE(rubber);
  EXPECT_EQ((*rubber)[Rule::LineWidth]->min, 1.0);
  EXPECT_FALSE((*rubber)[Rule::Diameter]);
  for (const std::string_view name : kBuiltInRules) {
    EXPECT_TRUE((*builtInRules(name))[Rule::RingOverfull]) << name;
  }
  // Names match by exact case: "gost" is found above, "GOST" gives an empty optional.
  EXPECT_FALSE(builtInRules("GOST"));
}

TEST(Rules, RulesFileTakesTheSameKeys) {
  // Covers the forms a value may take: an object with some of its fields, a bare number, null, and
  // a plain boolean for ring-overfull.
  const Result<RuleSet> rules = rulesFromJson(
      R"({"diameter": {"min": 38, "max": 42, "round": true}, "line-width": 0.2, "gap-width": null,
          "ring-overfull": false, "letter-height": {"max": 9}})",
      "shop");
  ASSERT_TRUE(rules) << rules.error();
  EXPECT_EQ(rules.value().name, "shop");
  EXPECT_EQ(rules.value()[Rule::Diameter]->min, 38);
  EXPECT_EQ(rules.value()[Rule::Diameter]->max, 42);
  EXPECT_TRUE(rules.value()[Rule::Diameter]->round);
  // A bare number is read as the minimum alone, so 0.2 sets min and leaves max empty.
  EXPECT_EQ(rules.value()[Rule::LineWidth]->min, 0.2);
  EXPECT_FALSE(rules.value()[Rule::LineWidth]->max);
  EXPECT_FALSE(rules.value()[Rule::LetterHeight]->min);
  EXPECT_EQ(rules.value()[Rule::LetterHeight]->max, 9);
  // Null, false and a key left out all end as an empty entry. RimWidth is not in the text and
  // stays empty, so nothing is filled in from a built-in set such as gost with its 1.3.
  EXPECT_FALSE(rules.value()[Rule::GapWidth]);
  EXPECT_FALSE(rules.value()[Rule::RingOverfull]);
  EXPECT_FALSE(rules.value()[Rule::RimWidth]);
}

TEST(Rules, MistakesInARulesFileAreNamed) {
  struct Case {
    const char* text;
    const char* named;
  };
  // In the first five cases the message must name the offending key. The last two, an array at the
  // top level and a text cut short, have no key to name, so it must mention JSON.
  const Case cases[] = {
      {R"({"line-widht": 0.1})", "line-widht"},
      {R"({"line-width": "0.1"})", "line-width"},
      {R"({"diameter": {"least": 40}})", "diameter"},
      {R"({"line-width": {"round": true}})", "line-width"},
      {R"({"ring-overfull": 1})", "ring-overfull"},
      {"[1, 2]", "JSON"},
      {"{", "JSON"},
  };
  for (const Case& c : cases) {
    const Result<RuleSet> rules = rulesFromJson(c.text, "shop");
    ASSERT_FALSE(rules) << c.text;
    EXPECT_NE(cp1251ToUtf8(rules.error()).find(c.named), std::string::npos)
        << c.text << ": " << cp1251ToUtf8(rules.error());
  }
}

TEST(Rules, AMissingRulesFileIsNamed) {
  const Result<RuleSet> rules = loadRules("/nonexistent/shop-rules.json");
  ASSERT_FALSE(rules);
  // Looks for the file name alone, so the message may give the whole path or just its last part.
  EXPECT_NE(cp1251ToUtf8(rules.error()).find("shop-rules.json"), std::string::npos);
}

}  // namespace
}  // namespace velmo
