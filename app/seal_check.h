#pragma once

#include <string>
#include <vector>

#include "app/main_window.h"
#include "check/finding.h"
#include "check/finding_text.h"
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

}  // namespace velmo
