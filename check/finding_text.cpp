/*
 * Turns check findings into output for people, as one Russian line each, or for programs, as a
 * JSON document with numeric lengths.
 */
#include "check/finding_text.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace velmo {

namespace {

// Still returns millimetres, rounded to three decimals: 0.32714 becomes 327.14, then 327, then
// 0.327.
double micrometres(double millimetres) {
  return std::round(millimetres * 1000) / 1000;
}

}  // namespace

std::string findingsJson(const std::string& rulesName, const std::vector<Finding>& findings) {
  // Starts as an array so that no findings give [] rather than null; ordered_json keeps keys in
  // insertion order.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Finding& finding : findings) {
    list.push_back({{"rule", std::string(ruleName(finding.rule))},
                    {"measured_mm", micrometres(finding.measured)},
                    {"limit_mm", micrometres(finding.limit)},
                    {"x_mm", micrometres(finding.x)},
                    {"y_mm", micrometres(finding.y)},
                    {"text", finding.text}});
  }
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["rules"] = rulesName;
  document["findings"] = std::move(list);
  // dump throws if a string is not valid UTF-8.
  return document.dump(2) + "\n";
}

std::string findingLine(const Finding& finding) {
  return finding.text + " (x " + millimetres(finding.x) + " мм, y " + millimetres(finding.y) +
         " мм; " + std::string(ruleName(finding.rule)) + ")";
}

}  // namespace velmo
