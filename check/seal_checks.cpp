#include "check/seal_checks.h"

#include <cmath>
#include <cstdio>

#include "check/ink_checks.h"

namespace velmo {

std::string millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string shown(text);
  for (char& ch : shown) {
    if (ch == '.') {
      ch = ',';
    }
  }
  return shown;
}

// The working canvas holds 466 pixels to the inch, 18346 to the metre.
double millimetresPerPixel(int scale) {
  return 1000.0 / (18346.0 * scale);
}

std::vector<Finding> checkSeal(const CheckedSeal& seal, const RuleSet& rules) {
  std::vector<Finding> found = checkInk(seal.ink, seal.scale, rules);
  std::vector<Finding> rings = checkRings(seal, rules);
  found.insert(found.end(), rings.begin(), rings.end());
  return found;
}

}  // namespace velmo
