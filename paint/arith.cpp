#include "paint/arith.h"

#include <cfenv>
#include <cmath>

namespace velmo {

std::int32_t roundHalfEven(Real value) {
  if (!std::isfinite(value)) {
    return 0;
  }
  // rint rounds in the current mode, which the program never changes from to-nearest-even
  // (nearbyint gives the same result but saves and restores the floating-point environment).
  const Real rounded = std::rint(value);
  const Real limit = 9.2e18L;
  if (rounded >= limit || rounded <= -limit) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(
        std::fmod(rounded, 4294967296.0L) < 0 ? std::fmod(rounded, 4294967296.0L) + 4294967296.0L
                                              : std::fmod(rounded, 4294967296.0L)));
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
}

}  // namespace velmo
