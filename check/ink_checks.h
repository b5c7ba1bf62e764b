#pragma once

#include <vector>

#include "check/finding.h"
#include "check/rules.h"
#include "paint/bitmap.h"

namespace velmo {

// The rules only the ink can answer, on a seal drawn `scale` times finer (its centre in the
// middle of the square, paper exactly white): diameter, rim width, line and gap widths.
std::vector<Finding> checkInk(const Bitmap& ink, int scale, const RuleSet& rules);

}  // namespace velmo
