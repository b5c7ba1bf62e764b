#pragma once

#include "params/design_record.h"

namespace velmo {

// The design a freshly started program holds, as its parameter file stores it: the default
// texts, "Arial" everywhere, a circle of semi-axes 350 with no vertices, star 1, blue ink.
DesignRecord defaultDesign();

}  // namespace velmo
