#pragma once

#include <string>

#include "check/rules.h"

namespace velmo {

// One thing found on a seal: the rule, what was measured against which limit (millimetres;
// for a ring's fill, the letters' length against the line's), where (millimetres from the
// seal's centre, x to the right, y upward) and a sentence for the user in Russian (UTF-8).
struct Finding {
  Rule rule = Rule::Diameter;
  double measured = 0;
  double limit = 0;
  double x = 0;
  double y = 0;
  std::string text;
};

// A length in millimetres as a sentence shows it: two decimals, a decimal comma ("0,33").
std::string millimetres(double value);

// A pixel of the seal drawn scale times finer is 1 / (18346 scale) of a metre.
double millimetresPerPixel(int scale);

}  // namespace velmo
