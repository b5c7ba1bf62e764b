#pragma once

#include <vector>

#include "check/finding.h"
#include "check/rules.h"
#include "outline/outline_model.h"
#include "paint/bitmap.h"
#include "paint/font_engine.h"
#include "render/seal_settings.h"

namespace velmo {

// The seal the checks look at: its design (the plain seal's settings and outline, as
// "Создать!" drew it) and its ink drawn `scale` times finer.
struct CheckedSeal {
  const SealSettings& settings;
  const OutlineModel& outline;
  const FontEngine& fonts;
  const Bitmap& ink;  // 768 scale square, paper exactly white
  int scale = 1;
};

// Every rule of the set the seal breaks. What the design knows is measured from it (letter
// heights from the fonts, the rings' fill, the margins from the ring offsets and the band);
// the rest from the ink (diameter, rim, line and gap widths).
std::vector<Finding> checkSeal(const CheckedSeal& seal, const RuleSet& rules);

// The rings' part of it alone, which needs no ink: letter heights, margins and fill.
std::vector<Finding> checkRings(const CheckedSeal& seal, const RuleSet& rules);

}  // namespace velmo
