// Protects the excerpts of values that messages show: a bounded number of characters, one line,
// always UTF-8, whatever the value held.
#include "params/excerpt.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp1251.h"

namespace velmo {
namespace {

TEST(Excerpt, ValuesAreShownShortOnOneLineInUtf8) {
  const std::string forty(kExcerptCharacters, 'x');
  const std::string fortyLetters = [] {
    std::string text;
    for (std::size_t i = 0; i < kExcerptCharacters; ++i) {
      text += "ж";
    }
    return text;
  }();
  const struct {
    std::string value;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"ИНН 7701", "ИНН 7701"},
      {forty, forty},
      {forty + "y", forty + "…"},
      {fortyLetters + "ж", fortyLetters + "…"},
      {"two\nlines\r\tand\x01", "two\\nlines\\r\\tand?"},
      {"\xD0", "?"},                                                           // cut short
      {"a\xCF\xF0\xE8z", "a???z"},                                             // Windows-1251 bytes
      {std::string(100, '\x8F'), std::string(kExcerptCharacters, '?') + "…"},  // continuations
      {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},  // a character of four bytes
  };
  for (const auto& c : cases) {
    const std::string shown = excerpt(c.value);
    EXPECT_EQ(shown, c.shown) << c.value.substr(0, 20);
    EXPECT_TRUE(isUtf8(shown));
  }
}

}  // namespace
}  // namespace velmo
