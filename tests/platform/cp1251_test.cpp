// Protects the Windows-1251 conversions: every byte's character, round trips through UTF-8,
// and '?' for what the code page cannot hold.
#include "platform/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

namespace velmo {
namespace {

// The system's own conversion of one byte, or nothing where it has none.
std::optional<std::string> iconvToUtf8(unsigned char byte) {
  iconv_t converter = iconv_open("UTF-8", "CP1251");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inAt = in;
  char* outAt = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t done = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  return std::string(out, outAt);
}

// The whole byte table, checked against the C library's own code page.
TEST(Cp1251, EveryByteAgreesWithTheSystemConversion) {
  // 0x98 is unassigned in the code page; it alone stands for itself (U+0098).
  for (int byte = 0; byte < 256; ++byte) {
    const std::string bytes(1, static_cast<char>(byte));
    if (byte == 0x98) {
      EXPECT_EQ(cp1251ToUnicode(0x98), U'\u0098');
      EXPECT_EQ(cp1251ToUtf8(bytes), "\xC2\x98");
      continue;
    }
    const std::optional<std::string> expected = iconvToUtf8(static_cast<unsigned char>(byte));
    ASSERT_TRUE(expected.has_value()) << byte;
    EXPECT_EQ(cp1251ToUtf8(bytes), *expected) << byte;
  }
}

// No two bytes share a character, so text survives a trip through Unicode.
TEST(Cp1251, EveryUpperByteRoundTrips) {
  std::set<char32_t> characters;
  for (int byte = 0x80; byte < 0x100; ++byte) {
    const std::string bytes(1, static_cast<char>(byte));
    EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(bytes)), bytes) << byte;
    const char32_t character = cp1251ToUnicode(static_cast<unsigned char>(byte));
    EXPECT_EQ(unicodeToCp1251(character), static_cast<unsigned char>(byte)) << byte;
    characters.insert(character);
  }
  EXPECT_EQ(characters.size(), 128u);
}

// The program's own Russian texts convert to the bytes it stores.
TEST(Cp1251, KnownTexts) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"Строка", "\xD1\xF2\xF0\xEE\xEA\xE0"},
      {"*  Строка 1  *", "*  \xD1\xF2\xF0\xEE\xEA\xE0 1  *"},
      {"Ёё№€«»", "\xA8\xB8\xB9\x88\xAB\xBB"},
      {"Создать!", "\xD1\xEE\xE7\xE4\xE0\xF2\xFC!"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8ToCp1251(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(cp1251ToUtf8(c.bytes), c.utf8) << c.utf8;
  }
}

// Foreign characters and broken UTF-8 become '?' without swallowing neighbours.
TEST(Cp1251, WhatTheCodePageCannotHoldBecomesQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"日本", "??"},             // characters outside the code page
      {"a\xE2\x98\x85z", "a?z"},  // U+2605, a star the symbol fonts have
      {"\xF0\x9F\x9F\x82", "?"},  // a character beyond the basic plane
      {"x\xD0", "x?"},            // a sequence cut short
      {"\xC0\xAF", "??"},         // an overlong form of '/'
      {"\xED\xA0\x80", "???"},    // a surrogate
      {"\xFF\xD0\x90", "?\xC0"},  // a stray byte, then "А"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8ToCp1251(c.utf8), c.bytes) << c.utf8;
  }
  EXPECT_EQ(unicodeToCp1251(U'\u2605'), std::nullopt);
}

// Protects the UTF-8 check a table's encoding is told by: well-formed text only.
TEST(Cp1251, Utf8IsCheckedStrictly) {
  const struct {
    const char* bytes;
    bool utf8;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"\xD0\x9F\xD1\x80\xD0\xB8", true},       // При
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", true},  // € and an emoji
      {"\xF4\x8F\xBF\xBF", true},               // U+10FFFF
      {"\xCF\xF0\xE8", false},                  // Windows-1251 "При"
      {"\xC0\xAF", false},                      // overlong '/'
      {"\xE0\x80\xAF", false},                  // overlong '/'
      {"\xED\xA0\x80", false},                  // a surrogate
      {"\xF4\x90\x80\x80", false},              // beyond U+10FFFF
      {"\xF7\xBA\x9B\x96", false},              // a lead no character takes
      {"\xD0", false},                          // cut short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isUtf8(c.bytes), c.utf8) << c.bytes;
  }
}

}  // namespace
}  // namespace velmo
