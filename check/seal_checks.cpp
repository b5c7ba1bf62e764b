#include "check/seal_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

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

namespace {

// A seal that must be round and is drawn on an ellipse or a polygon: how much its widest and
// narrowest extent across differ, from the outline, against none allowed.
std::optional<Finding> notRound(const CheckedSeal& seal, const RuleSet& rules) {
  const std::optional<Limits>& limits = rules[Rule::Diameter];
  const OutlineModel& outline = seal.outline;
  if (!limits || !limits->round || (outline.isRound && outline.semiA == outline.semiB) ||
      outline.outLast < 0) {
    return std::nullopt;
  }
  std::int32_t left = 0, right = 0, top = 0, bottom = 0;
  for (std::int32_t h = 0; h <= outline.outLast; ++h) {
    left = std::min(left, outline.outX[h]);
    right = std::max(right, outline.outX[h]);
    top = std::min(top, outline.outY[h]);
    bottom = std::max(bottom, outline.outY[h]);
  }
  const double mm = millimetresPerPixel(1);
  const double across = (right - left) * mm;
  const double down = (bottom - top) * mm;
  return Finding{Rule::Diameter,
                 std::abs(across - down),
                 0,
                 0,
                 -top * mm,
                 "Печать не круглая (" + millimetres(across) + " x " + millimetres(down) +
                     " мм), допустима только круглая"};
}

}  // namespace

std::vector<Finding> checkSeal(const CheckedSeal& seal, const RuleSet& rules) {
  std::vector<Finding> found = checkInk(seal.ink, seal.scale, rules);
  if (const std::optional<Finding> round = notRound(seal, rules)) {
    found.push_back(*round);
  }
  std::vector<Finding> rings = checkRings(seal, rules);
  found.insert(found.end(), rings.begin(), rings.end());
  return found;
}

}  // namespace velmo
