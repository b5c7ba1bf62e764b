#pragma once

#include "outline/outline_model.h"

namespace velmo {

// Builds into `fine` (whose scale, 1..kMaxScale, is set) the outline of `plain` (a scale 1
// model) with every length scale times larger: the semi-axes and vertices are multiplied and
// the samples built afresh by the model's own rules, a round outline still of 1440 samples,
// a polygonal one with scale times the samples along its scale times longer edges.
void buildScaledOutline(const OutlineModel& plain, OutlineModel& fine);

}  // namespace velmo
