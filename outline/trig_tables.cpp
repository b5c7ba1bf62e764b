#include "outline/trig_tables.h"

#include <cmath>
#include <numbers>

#include "platform/arith.h"

namespace velmo {

void TrigTables::initcs() {
  for (int i = 0; i < kSize; ++i) {
    const Real x = static_cast<Real>(i) * (1.0L / 720.0L) * std::numbers::pi_v<Real>;
    sintab[i] = roundHalfEven(std::sin(x) * 1000.0L);
    costab[i] = roundHalfEven(std::cos(x) * 1000.0L);
  }
}

}  // namespace velmo
