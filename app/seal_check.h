#pragma once

#include <string>
#include <vector>

#include "app/main_window.h"
#include "check/finding.h"
#include "check/rules.h"

namespace velmo {

// The seal is checked drawn four times finer: a pixel is then 13.6 micrometres, a seventh of
// the finest line a workshop makes.
inline constexpr int kCheckScale = 4;

// The form's seal (as "Создать!" drew it, with the effects since) checked against the rules;
// nothing when no seal was made yet.
std::vector<Finding> checkFormSeal(TForm1& form, const RuleSet& rules);

// The same for the rules the design alone answers (the rings), without drawing the seal.
std::vector<Finding> checkFormRings(TForm1& form, const RuleSet& rules);

// The findings as velmo-cli --json writes them:
// {"rules": "...", "findings": [{"rule": "...", "measured_mm": ..., "limit_mm": ..., "x_mm": ...,
// "y_mm": ..., "text": "..."}]}, lengths to the micrometre.
std::string findingsJson(const std::string& rulesName, const std::vector<Finding>& findings);

// One finding as a line of text: its sentence and its place ("... (x 0,00 мм, y 19,05 мм)").
std::string findingLine(const Finding& finding);

}  // namespace velmo
