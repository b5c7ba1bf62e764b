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
      // C1 controls and the bidirectional controls that make a name read backwards.
      {"\u0085x\u009F", "exe\u202Egnp", "out/seals/_x_-exe_gnp.PNG"},
      {"\u202A\u202B\u202C\u202D", "\u2066a\u2067\u2068\u2069", "out/seals/____-_a___.PNG"},
      // Neighbours of those kept: U+00A0, U+2029, U+202F, U+2065 is unassigned but harmless.
      {"\u00A0", "\u2029\u202F", "out/seals/\u00A0-\u2029\u202F.PNG"},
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

// Protects composed values: each {column} from the row, doubled braces written once.
TEST(OutputNames, ColumnTemplatesFillFromTheRow) {
  const struct {
    const char* text;
    std::vector<std::string> columns;
    const char* filled;
  } cases[] = {
      {"ИНН {inn}", {"inn"}, "ИНН 7701"},
      {"{inn}/{town}, {inn}", {"inn", "town"}, "7701/Тверь, 7701"},
      {"{{inn}} {{", {}, "{inn} {"},
      {"}}{town}{{", {"town"}, "}Тверь{"},
      {"", {}, ""},
  };
  const std::map<std::string, std::string> row{{"inn", "7701"}, {"town", "Тверь"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<ColumnTemplate> parsed = ColumnTemplate::parse(c.text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.value().columns(), c.columns);
    EXPECT_EQ(parsed.value().fill([&row](const std::string& column) { return row.at(column); }),
              c.filled);
  }
  for (const char* bad : {"{inn", "inn}", "{}", "{a{b}}", "a } b"}) {
    const Result<ColumnTemplate> parsed = ColumnTemplate::parse(bad);
    ASSERT_FALSE(parsed.ok()) << bad;
    EXPECT_EQ(parsed.error(), "скобки {} не парные или пустые");
  }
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
