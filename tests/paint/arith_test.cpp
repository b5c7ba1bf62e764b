// Protects the exact arithmetic: ties to even, truncating division, the tenths conversion.
#include "paint/arith.h"

#include <gtest/gtest.h>

namespace velmo {
namespace {

TEST(Arith, RoundHalfEvenTable) {
  struct Case {
    Real value;
    std::int32_t expected;
  };
  // Ties decide the rule: 4.5 goes down to 4 but 7.5 up to 8, which neither truncation nor
  // rounding halves away from zero would give.
  const Case cases[] = {{4.5L, 4},
                        {7.5L, 8},
                        {1.5L, 2},
                        {2.5L, 2},
                        {-2.5L, -2},
                        {-3.5L, -4},
                        {424.26L, 424},
                        {0.49999L, 0},
                        {-0.5L, 0},
                        {282.5L, 282},
                        {2147483647.0L, 2147483647}};
  for (const Case& c : cases) {
    EXPECT_EQ(roundHalfEven(c.value), c.expected) << static_cast<double>(c.value);
  }
}

TEST(Arith, RoundWrapsBeyondThirtyTwoBits) {
  // Only the low 32 bits survive: 2^32 + 5 leaves 5, and 2^31 becomes the lowest int.
  EXPECT_EQ(roundHalfEven(4294967296.0L + 5.0L), 5);
  EXPECT_EQ(roundHalfEven(2147483648.0L), -2147483647 - 1);
  EXPECT_EQ(roundHalfEven(1e30L), roundHalfEven(1e30L));  // deterministic, no trap
}

TEST(Arith, TruncatingDivisionAndTenths) {
  // Division drops the fraction toward zero (flooring would give -4), and the remainder takes the
  // dividend's sign.
  EXPECT_EQ(-7 / 2, -3);
  EXPECT_EQ(-7 % 2, -1);
  EXPECT_EQ(tenthsMmToPixels(10), 18);
  EXPECT_EQ(tenthsMmToPixels(5), 9);
  // 91 rather than 5 * 18 = 90: scaling must precede rounding to whole pixels.
  EXPECT_EQ(tenthsMmToPixels(50), 91);
  EXPECT_EQ(tenthsMmToPixels(0), 0);
}

TEST(Arith, SingleRoundsToFloat) {
  EXPECT_EQ(toSingle(0.1L), 0.1f);
  // Widening back does not recover the digits lost in the float.
  EXPECT_NE(static_cast<Real>(toSingle(0.1L)), 0.1L);
}

TEST(Arith, WrappingHelpers) {
  // The product is 2^32, whose low 32 bits are zero; plain signed arithmetic would overflow, which
  // is undefined.
  EXPECT_EQ(wrapMul(65536, 65536), 0);
  EXPECT_EQ(wrapAdd(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(wrapSub(-2147483647 - 1, 1), 2147483647);
}

}  // namespace
}  // namespace velmo
