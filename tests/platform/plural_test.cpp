// Protects the Russian count forms: the last digit decides, except for the teens.
#include "platform/plural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace velmo {
namespace {

TEST(PluralRu, FormFollowsTheLastDigitsOfTheCount) {
  const struct {
    std::uint64_t n;
    std::string_view form;
  } cases[] = {
      {0, "печатей"},   {1, "печать"},
      {2, "печати"},    {4, "печати"},
      {5, "печатей"},   {10, "печатей"},
      {11, "печатей"},  {12, "печатей"},
      {14, "печатей"},  {15, "печатей"},
      {20, "печатей"},  {21, "печать"},
      {22, "печати"},   {25, "печатей"},
      {100, "печатей"}, {101, "печать"},
      {111, "печатей"}, {112, "печатей"},
      {1001, "печать"}, {1011, "печатей"},
      {1022, "печати"}, {1'000'000'000'003, "печати"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pluralRu(c.n, "печать", "печати", "печатей"), c.form) << c.n;
  }
}

}  // namespace
}  // namespace velmo
