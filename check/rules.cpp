#include "check/rules.h"

#include <nlohmann/json.hpp>

#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/regular_file.h"

namespace velmo {

namespace {

constexpr std::array<std::string_view, kRuleCount> kRuleNames = {
    "diameter",  "rim-width",   "letter-height", "line-width",
    "gap-width", "text-margin", "ring-overfull"};

// A rules file is a few lines; a larger one is not a rules file.
constexpr std::size_t kLargestRulesFile = 1 << 20;

constexpr std::u8string_view kLoadRules = u8"Не удалось загрузить правила проверки из файла";

Limits atLeast(double min) {
  return {min, std::nullopt};
}
Limits between(double min, double max) {
  return {min, max};
}

std::optional<Rule> ruleNamed(std::string_view name) {
  for (Rule rule : kRules) {
    if (ruleName(rule) == name) {
      return rule;
    }
  }
  return std::nullopt;
}

std::string utf8Text(std::u8string_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

Error badRules(std::string_view key, std::u8string_view why) {
  return Error{utf8ToCp1251("«" + std::string(key) + "»: " + utf8Text(why))};
}

std::optional<double> limitValue(const nlohmann::json& value) {
  if (value.is_number()) {
    return value.get<double>();
  }
  return std::nullopt;
}

}  // namespace

std::string_view ruleName(Rule rule) {
  return kRuleNames[static_cast<int>(rule)];
}

std::optional<RuleSet> builtInRules(std::string_view name) {
  RuleSet rules;
  rules.name = std::string(name);
  rules[Rule::RingOverfull] = Limits{};
  if (name == "gost") {
    // Seals with the state emblem: 40 to 50 mm round, a rim of 1.3 (+0.1) mm, letters of at
    // least 1.5 mm with strokes of at least 0.1 mm, and no letter on the rim.
    rules[Rule::Diameter] = between(40, 50);
    rules[Rule::Diameter]->round = true;
    rules[Rule::RimWidth] = between(1.3, 1.4);
    rules[Rule::LetterHeight] = atLeast(1.5);
    rules[Rule::LineWidth] = atLeast(0.1);
    rules[Rule::TextMargin] = atLeast(0);
  } else if (name == "polymer") {
    // Photopolymer and flash makers: office seals of 38 to 42 mm, capitals of 2.35 mm, black
    // lines of 0.1 mm, white gaps of 0.4 mm and 0.5 mm from the letters to the edge.
    rules[Rule::Diameter] = between(38, 42);
    rules[Rule::LetterHeight] = atLeast(2.35);
    rules[Rule::LineWidth] = atLeast(0.1);
    rules[Rule::GapWidth] = atLeast(0.4);
    rules[Rule::TextMargin] = atLeast(0.5);
  } else if (name == "rubber") {
    // Cautious laser-engraving shops: fonts of 14 pt or more (capitals of 3.5 mm in Arial)
    // and lines of 1 mm.
    rules[Rule::LetterHeight] = atLeast(3.5);
    rules[Rule::LineWidth] = atLeast(1.0);
    rules[Rule::TextMargin] = atLeast(0);
  } else {
    return std::nullopt;
  }
  return rules;
}

Result<RuleSet> rulesFromJson(std::string_view text, std::string name) {
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    return Error{utf8ToCp1251(utf8Text(u8"Это не JSON-объект с правилами."))};
  }
  RuleSet rules;
  rules.name = std::move(name);
  for (const auto& [key, value] : document.items()) {
    const std::optional<Rule> rule = ruleNamed(key);
    if (!rule) {
      return badRules(key, u8"такого правила нет.");
    }
    if (value.is_null() || value == false) {
      continue;
    }
    Limits limits;
    if (*rule == Rule::RingOverfull) {
      if (value != true) {
        return badRules(key, u8"ожидается true или false.");
      }
    } else if (value.is_number()) {
      limits.min = value.get<double>();
    } else if (value.is_object()) {
      for (const auto& [side, number] : value.items()) {
        if (*rule == Rule::Diameter && side == "round" && number.is_boolean()) {
          limits.round = number.get<bool>();
          continue;
        }
        if ((side != "min" && side != "max") || !limitValue(number)) {
          return badRules(key, u8"ожидается {\"min\": число, \"max\": число}.");
        }
        (side == "min" ? limits.min : limits.max) = limitValue(number);
      }
    } else {
      return badRules(key, u8"ожидается число в миллиметрах или {\"min\": .., \"max\": ..}.");
    }
    rules[*rule] = limits;
  }
  return rules;
}

Result<RuleSet> loadRules(const std::string& nameOrFile) {
  if (std::optional<RuleSet> rules = builtInRules(nameOrFile)) {
    return *std::move(rules);
  }
  const std::string shown = shownFileName(nameOrFile);
  Result<RegularFile> file = RegularFile::open(nameOrFile);
  if (!file) {
    return Error{failureMessage(kLoadRules, shown, file.error())};
  }
  const Result<std::vector<std::uint8_t>> bytes = file.value().readUpTo(kLargestRulesFile);
  if (!bytes) {
    return Error{failureMessage(kLoadRules, shown, bytes.error())};
  }
  const std::string text(bytes.value().begin(), bytes.value().end());
  Result<RuleSet> rules = rulesFromJson(text, nameOrFile);
  if (!rules) {
    return Error{failureMessage(kLoadRules, shown, rules.error())};
  }
  return rules;
}

}  // namespace velmo
