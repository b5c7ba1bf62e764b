// Protects the decimal read-outs: fixed notation with two decimals and four significant
// digits, the shortest general form, and the separator taken from the locale.
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace velmo {
namespace {

struct FormatCase {
  Real value;
  const char* expected;
};

// Fixed notation rounds once, at the coarser of the fourth significant digit and the second
// decimal, half away from zero on the value's decimal digits.
TEST(NumberFormatTest, FixedKeepsTwoDecimalsAndFourSignificantDigits) {
  const FormatCase cases[] = {
      {70 * 1.9L / 70, "1,90"},  // the start radius in millimetres
      {1.9L, "1,90"},
      {0, "0,00"},
      {-0.0L, "0,00"},
      {2, "2,00"},
      {-57 * 1.9L / 70, "-1,55"},  // -1.5471...
      {0.005L, "0,01"},
      {0.0049L, "0,00"},
      {-0.004L, "0,00"},  // rounds to zero: no sign
      {0.995L, "1,00"},
      {12.3456L, "12,35"},
      {123.456L, "123,50"},  // four significant digits, then zeros
      {1234.56L, "1235,00"},
      {9999.4L, "9999,00"},
      {0.12345L, "0,12"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(formatFixed(c.value, 4, 2, ','), c.expected) << static_cast<double>(c.value);
  }
}

// A value whose integer part needs more than the precision falls back to the general form.
TEST(NumberFormatTest, FixedFallsBackToTheGeneralFormForLargeValues) {
  EXPECT_EQ(formatFixed(12345, 4, 2, ','), "1,235E4");
  EXPECT_EQ(formatFixed(9999.5L, 4, 2, ','), "1E4");
  EXPECT_EQ(formatFixed(-123456, 4, 2, ','), "-1,235E5");
}

// The separator is the one passed in, and the other parameters are honoured.
TEST(NumberFormatTest, FixedUsesTheGivenSeparatorAndParameters) {
  EXPECT_EQ(formatFixed(1.9L, 4, 2, '.'), "1.90");
  EXPECT_EQ(formatFixed(2.5L, 4, 0, ','), "3");
  EXPECT_EQ(formatFixed(3.14159L, 6, 4, ','), "3,1416");
  EXPECT_EQ(formatFixed(std::numeric_limits<Real>::quiet_NaN(), 4, 2, ','), "NAN");
  EXPECT_EQ(formatFixed(-std::numeric_limits<Real>::infinity(), 4, 2, ','), "-INF");
}

// The general form is the shortest: no trailing zeros, no separator for whole values, an
// exponent only for very small or very large values.
TEST(NumberFormatTest, GeneralIsTheShortestForm) {
  const FormatCase cases[] = {
      {1, "1"},
      {3 / 10.0L, "0,3"},
      {15 / 10.0L, "1,5"},
      {-2.25L, "-2,25"},
      {0, "0"},
      {-0.0L, "0"},
      {1 / 3.0L, "0,333333333333333"},
      {2 / 3.0L, "0,666666666666667"},
      {0.0001L, "0,0001"},
      {0.00001L, "1E-5"},
      {0.000015L, "1,5E-5"},
      {123456789012345.0L, "123456789012345"},
      {1e15L, "1E15"},
      {1.5e20L, "1,5E20"},
      {100, "100"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(formatGeneral(c.value, ','), c.expected) << static_cast<double>(c.value);
  }
  EXPECT_EQ(formatGeneral(0.5L, '.'), "0.5");
}

// The C locale's numeric settings never leak into the digits.
TEST(NumberFormatTest, FormattingIgnoresTheLocale) {
  const std::string kept = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      EXPECT_EQ(formatFixed(1.9L, 4, 2, '#'), "1#90") << name;
      EXPECT_EQ(formatGeneral(1.5L, '#'), "1#5") << name;
    }
  }
  std::setlocale(LC_NUMERIC, kept.c_str());
}

// Protects the separator rule: a configured locale gives its own point, an unconfigured one
// (C, POSIX, C.UTF-8) the Russian comma of the program's read-outs.
TEST(NumberFormatTest, SeparatorFollowsTheLocale) {
  struct Case {
    const char* name;
    const char* point;
    char expected;
  };
  const Case cases[] = {{"ru_RU.UTF-8", ",", ','},    {"en_US.UTF-8", ".", '.'},
                        {"de_DE.UTF-8", ",", ','},    {"C", ".", ','},
                        {"POSIX", ".", ','},          {"C.UTF-8", ".", ','},
                        {nullptr, ".", ','},          {"xx_XX.UTF-8", "\xD9\xAB", '.'},
                        {"en_US.UTF-8", nullptr, '.'}};
  for (const Case& c : cases) {
    EXPECT_EQ(decimalSeparatorFor(c.name, c.point), c.expected) << (c.name ? c.name : "null");
  }
}

}  // namespace
}  // namespace velmo
