#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

// The design rules a seal is checked against, in millimetres, and the rule sets a workshop
// starts from: a state seal's standard (GOST R 51511-2001), photopolymer makers' advice and
// cautious laser-engraving rubber shops.
namespace velmo {

enum class Rule {
  Diameter,      // across the seal's ink
  RimWidth,      // the outer rim, the frame band's ink
  LetterHeight,  // the tallest letter of each ring line
  LineWidth,     // black lines and strokes
  GapWidth,      // white lines and gaps between ink
  TextMargin,    // from the ring letters to the rim and the border line
  RingOverfull,  // a ring whose letters overlap one another
};
inline constexpr int kRuleCount = 7;
inline constexpr std::array<Rule, kRuleCount> kRules = {
    Rule::Diameter, Rule::RimWidth,   Rule::LetterHeight, Rule::LineWidth,
    Rule::GapWidth, Rule::TextMargin, Rule::RingOverfull};

// The rule's name in rules files, findings and JSON: "diameter", "rim-width" ...
std::string_view ruleName(Rule rule);

// What a rule allows; a rule without a minimum or maximum is not checked on that side.
struct Limits {
  std::optional<double> min;
  std::optional<double> max;
  bool round = false;  // the diameter's: only a circle will do
};

struct RuleSet {
  std::string name;  // the built-in set's name or the rules file's
  std::array<std::optional<Limits>, kRuleCount> limits;  // nothing: the rule is not checked

  const std::optional<Limits>& operator[](Rule rule) const {
    return limits[static_cast<int>(rule)];
  }
  std::optional<Limits>& operator[](Rule rule) { return limits[static_cast<int>(rule)]; }
};

// "gost", "polymer" or "rubber"; nothing for any other name.
std::optional<RuleSet> builtInRules(std::string_view name);
// The names of the built-in sets, in the order a list offers them.
inline constexpr std::array<std::string_view, 3> kBuiltInRules = {"gost", "polymer", "rubber"};

// A workshop's own limits, as JSON with the rules' names as keys: a number is a minimum,
// {"min": .., "max": ..} either side ("diameter" also takes "round": true), false or null
// leaves the rule out, and "ring-overfull" takes true. The message, in Windows-1251, says what is
// wrong in the text.
Result<RuleSet> rulesFromJson(std::string_view text, std::string name);

// A built-in set by its name, or else the rules file of that name; the failure names the file.
Result<RuleSet> loadRules(const std::string& nameOrFile);

}  // namespace velmo
