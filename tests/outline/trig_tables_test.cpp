// Protects the integer trigonometric tables that every outline angle is looked up in.
#include "outline/trig_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "paint/arith.h"

namespace velmo {
namespace {

TEST(TrigTables, KnownEntries) {
  TrigTables t;
  t.initcs();
  struct Case {
    int index;
    int sine;
    int cosine;
  };
  const Case cases[] = {{0, 0, 1000},    {1, 4, 1000},     {120, 500, 866}, {360, 1000, 0},
                        {720, 0, -1000}, {1080, -1000, 0}, {1440, 0, 1000}, {2880, 0, 1000}};
  for (const Case& c : cases) {
    EXPECT_EQ(t.sintab[c.index], c.sine) << c.index;
    EXPECT_EQ(t.costab[c.index], c.cosine) << c.index;
  }
}

TEST(TrigTables, EveryEntryIsTheExtendedPrecisionRounding) {
  // The tables are filled the quick way; each entry must still be Round(1000 f(i pi / 720))
  // taken in extended precision with halves to even.
  TrigTables t;
  t.initcs();
  for (int i = 0; i < TrigTables::kSize; ++i) {
    const Real x = static_cast<Real>(i) * (1.0L / 720.0L) * std::numbers::pi_v<Real>;
    ASSERT_EQ(t.sintab[i], roundHalfEven(std::sin(x) * 1000.0L)) << i;
    ASSERT_EQ(t.costab[i], roundHalfEven(std::cos(x) * 1000.0L)) << i;
  }
}

TEST(TrigTables, OffsetIndexesServeAsCosineAndMinusSine) {
  TrigTables t;
  t.initcs();
  for (int i = 0; i < 1440; i += 37) {
    EXPECT_EQ(t.sintab[i + 360], t.costab[i]) << i;
    EXPECT_EQ(t.costab[i + 360], -t.sintab[i]) << i;
  }
}

}  // namespace
}  // namespace velmo
