// The form's seal handed to the checks: drawn once four times finer for the ink, its record
// for what the design knows.
#include "app/seal_check.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/sharp_seal.h"
#include "check/seal_checks.h"

namespace velmo {

namespace {

// Both public checks come through here. A record with no drawn seal gives an empty list before the
// outline pointer is followed, so an empty result means either no seal or no findings.
std::vector<Finding> checkRecord(TForm1& form, const RuleSet& rules, bool withInk) {
  const SealRecord& record = form.sealRecord;
  if (!record.drawn || !record.outline) {
    return {};
  }
  // At scale 4 this is a 3072 x 3072 bitmap, so the rings-only path passes an empty one instead of
  // drawing.
  const Bitmap ink = withInk ? sharpSeal(form, kCheckScale) : Bitmap();
  const CheckedSeal seal{record.settings, record.outline->model, form.fonts(), ink, kCheckScale};
  return withInk ? checkSeal(seal, rules) : checkRings(seal, rules);
}

// The result is still in millimetres, rounded to three decimals: 0.09996 becomes 99.96, then 100,
// then 0.1.
double micrometres(double millimetres) {
  return std::round(millimetres * 1000) / 1000;
}

}  // namespace

std::vector<Finding> checkFormSeal(TForm1& form, const RuleSet& rules) {
  return checkRecord(form, rules, true);
}

std::vector<Finding> checkFormRings(TForm1& form, const RuleSet& rules) {
  return checkRecord(form, rules, false);
}

std::string findingsJson(const std::string& rulesName, const std::vector<Finding>& findings) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Finding& finding : findings) {
    // Each inner pair starts with a string, so the library reads the braces as one object, not as
    // nested arrays.
    list.push_back({{"rule", std::string(ruleName(finding.rule))},
                    {"measured_mm", micrometres(finding.measured)},
                    {"limit_mm", micrometres(finding.limit)},
                    {"x_mm", micrometres(finding.x)},
                    {"y_mm", micrometres(finding.y)},
                    {"text", finding.text}});
  }
  // ordered_json keeps insertion order, so "rules" stays ahead of "findings".
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["rules"] = rulesName;
  document["findings"] = std::move(list);
  return document.dump(2) + "\n";
}

std::string findingLine(const Finding& finding) {
  return finding.text + " (x " + millimetres(finding.x) + " мм, y " + millimetres(finding.y) +
         " мм)";
}

}  // namespace velmo
