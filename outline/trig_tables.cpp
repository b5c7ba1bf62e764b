#include "outline/trig_tables.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "paint/arith.h"

namespace velmo {

namespace {

enum class Function { Sine, Cosine };

// Round(1000 f(i pi / 720)) in extended precision, the way the tables are defined.
std::int32_t exactEntry(Function f, int i) {
  const Real x = static_cast<Real>(i) * (1.0L / 720.0L) * std::numbers::pi_v<Real>;
  return roundHalfEven((f == Function::Sine ? std::sin(x) : std::cos(x)) * 1000.0L);
}

// Double precision is off from extended by far less than a millionth, so it decides the
// rounding everywhere except near a half, where the extended value is taken.
std::int32_t entry(Function f, int i) {
  const double x = static_cast<double>(i) * (std::numbers::pi / 720.0);
  const double value = (f == Function::Sine ? std::sin(x) : std::cos(x)) * 1000.0;
  if (std::fabs(value - std::floor(value) - 0.5) < 1e-6) {
    return exactEntry(f, i);
  }
  return static_cast<std::int32_t>(std::floor(value + 0.5));
}

}  // namespace

void TrigTables::initcs() {
  for (int i = 0; i < kSize; ++i) {
    sintab[i] = entry(Function::Sine, i);
    costab[i] = entry(Function::Cosine, i);
  }
}

}  // namespace velmo
