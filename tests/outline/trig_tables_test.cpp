// Protects the integer trigonometric tables that every outline angle is looked up in.
#include "outline/trig_tables.h"

#include <gtest/gtest.h>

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
