#include "platform/plural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace velmo {
namespace {

// Protects the Russian plural: the last digit decides, but 11..14 always take the many form.
TEST(PluralTest, TheLastDigitsChooseTheForm) {
  const struct {
    std::uint64_t n;
    std::string_view form;
  } cases[] = {{0, "печатей"},    {1, "печать"},   {2, "печати"},    {4, "печати"},
               {5, "печатей"},    {11, "печатей"}, {12, "печатей"},  {14, "печатей"},
               {21, "печать"},    {22, "печати"},  {111, "печатей"}, {101, "печать"},
               {1000, "печатей"}, {1004, "печати"}};
  for (const auto& c : cases) {
    EXPECT_EQ(pluralRu(c.n, "печать", "печати", "печатей"), c.form) << c.n;
  }
}

}  // namespace
}  // namespace velmo
