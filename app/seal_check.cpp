// The form's seal handed to the checks: drawn once four times finer for the ink, its record
// for what the design knows.
#include "app/seal_check.h"

#include "app/sharp_seal.h"
#include "check/seal_checks.h"

namespace velmo {

namespace {

std::vector<Finding> checkRecord(TForm1& form, const RuleSet& rules, bool withInk) {
  const SealRecord& record = form.sealRecord;
  if (!record.drawn || !record.outline) {
    return {};
  }
  const Bitmap ink = withInk ? sharpSeal(form, kCheckScale) : Bitmap();
  const CheckedSeal seal{record.settings, record.outline->model, form.fonts(), ink, kCheckScale};
  return withInk ? checkSeal(seal, rules) : checkRings(seal, rules);
}

}  // namespace

std::vector<Finding> checkFormSeal(TForm1& form, const RuleSet& rules) {
  return checkRecord(form, rules, true);
}

std::vector<Finding> checkFormRings(TForm1& form, const RuleSet& rules) {
  return checkRecord(form, rules, false);
}

}  // namespace velmo
