// Protects the names of the seals one run makes: a table's values never choose a folder, a
// hidden name or an empty one, and a pattern that would give every row the same file, or
// names its places badly, is refused.
#include "app/output_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace velmo {
namespace {

std::string filled(const OutputPattern& pattern, const std::map<std::string, std::string>& row) {
  return pattern.fill([&row](const std::string& column) { return row.at(column); });
}

// Protects the places: each filled from its column, the values made safe.
TEST(OutputNames, PatternsFillFromTheRowSafely) {
  const Result<OutputPattern> pattern = OutputPattern::parse("out/seals/{town}-{file}.PNG");
  ASSERT_TRUE(pattern.ok()) << pattern.error();
  EXPECT_EQ(pattern.value().format(), SealFormat::Png);
  EXPECT_EQ(pattern.value().columns(), (std::vector<std::string>{"town", "file"}));
  const struct {
    const char* town;
    const char* file;
    const char* path;
  } cases[] = {
      {"Тверь", "ООО Ромашка", "out/seals/Тверь-ООО Ромашка.PNG"},
      {"..", "/etc/passwd", "out/seals/__-_etc_passwd.PNG"},
      {" a ", "b\\c\nd", "out/seals/a-b_c_d.PNG"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(filled(pattern.value(), {{"town", c.town}, {"file", c.file}}), c.path);
  }

  const Result<OutputPattern> alone = OutputPattern::parse("{file}.bmp");
  ASSERT_TRUE(alone.ok()) << alone.error();
  EXPECT_EQ(alone.value().format(), SealFormat::Bmp);
  EXPECT_EQ(filled(alone.value(), {{"file", ""}}), "_.bmp");
  EXPECT_EQ(filled(alone.value(), {{"file", "   "}}), "_.bmp");
  EXPECT_EQ(filled(alone.value(), {{"file", ".hidden"}}), "_hidden.bmp");
  EXPECT_EQ(filled(alone.value(), {{"file", "../../x"}}), "___.._x.bmp");
  EXPECT_EQ(filled(alone.value(), {{"file", "a.b"}}), "a.b.bmp");
}

// Protects the refusals of patterns.
TEST(OutputNames, BadPatternsAreRefused) {
  const struct {
    const char* pattern;
    const char* message;
  } cases[] = {
      {"out/seal.png",
       "в образце имени «out/seal.png» нет ни одного {столбца}: все печати получили бы одно имя"},
      {"out/{town}/{file}.png",
       "в образце имени «out/{town}/{file}.png» {столбец} стоит в имени папки: значения таблицы "
       "выбирают только имя файла"},
      {"{file}.gif",
       "образец имени «{file}.gif» должен кончаться на .png, .bmp, .svg, .pdf или .eps"},
      {"{file}", "образец имени «{file}» должен кончаться на .png, .bmp, .svg, .pdf или .eps"},
      {"{file.png", "в образце имени «{file.png» скобки {} не парные или пустые"},
      {"{}x.png", "в образце имени «{}x.png» скобки {} не парные или пустые"},
      {"a}{b}.png", "в образце имени «a}{b}.png» скобки {} не парные или пустые"},
      {"{a{b}}.png", "в образце имени «{a{b}}.png» скобки {} не парные или пустые"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    const Result<OutputPattern> pattern = OutputPattern::parse(c.pattern);
    ASSERT_FALSE(pattern.ok());
    EXPECT_EQ(pattern.error(), c.message);
  }
}

// Protects the formats' names, whatever their case.
TEST(OutputNames, FormatsAreKnownByExtension) {
  EXPECT_EQ(sealFormatOf("svg"), SealFormat::Svg);
  EXPECT_EQ(sealFormatOf(".PDF"), SealFormat::Pdf);
  EXPECT_EQ(sealFormatOf("Bmp"), SealFormat::Bmp);
  EXPECT_FALSE(sealFormatOf("jpeg"));
  EXPECT_FALSE(sealFormatOf(""));
}

}  // namespace
}  // namespace velmo
