// Protects the JSON form of designs: every design comes back byte for byte, the byte 0x98 is
// written as an escape, texts are UTF-8, and a bad form is refused naming its line and field.
#include "params/design_json.h"
#include "params/excerpt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/default_design.h"
#include "params/design_file.h"
#include "params/design_values.h"

namespace velmo {
namespace {

// Every byte from 0x20 to 0xFF, 224 of them, in one text.
std::string everyPrintableByte() {
  std::string bytes;
  for (int b = 0x20; b <= 0xFF; ++b) {
    bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

std::vector<DesignRecord> designTable() {
  std::vector<DesignRecord> designs;
  designs.push_back(defaultDesign());

  DesignRecord bytes = defaultDesign();
  bytes.texts[0] = everyPrintableByte();
  bytes.fontNames[13] = std::string("\x98\x98", 2);
  bytes.looks[4].fontName = "\xD2\xE5\xF1\xF2";  // "Тест"
  bytes.displayTexts[0] = std::string(1, '\0') + "\t\n\x7F";
  bytes.centrePicFile = "\xCF\xE5\xF7\xE0\xF2\xFC.bmp";
  bytes.framePicFile = std::string(255, '\xFF');
  designs.push_back(bytes);

  DesignRecord extremes = defaultDesign();
  extremes.starIndex = 17;
  extremes.shapeKind = 0;
  extremes.upDownPositions = {-32768, 32767, 0, -1, 1, 2, 3};
  extremes.trackBarPositions = {-384, 0, 255, 128};
  extremes.looks[0] = {static_cast<std::int32_t>(0x80000005), INT32_MIN, "", true, false, true};
  extremes.spinEditValues[0] = INT32_MAX;
  extremes.spinEditValues[18] = INT32_MIN;
  extremes.checkFlags.fill(true);
  extremes.checkBox22 = true;
  extremes.vertices = {{-200, -150}, {200, -150}, {INT32_MAX, INT32_MIN}, {-200, -150}};
  extremes.vertCount = 4;
  extremes.semiA = -1;
  extremes.releaseY = 77;
  designs.push_back(extremes);

  DesignRecord longest = defaultDesign();
  longest.vertices.assign(kMaxVertexCount, Point{3, -4});
  longest.vertCount = kMaxVertexCount;
  designs.push_back(longest);
  return designs;
}

// Protects the round trip: JSON and back gives the very bytes of the design file.
TEST(DesignJson, EveryDesignComesBackByteForByte) {
  for (const DesignRecord& design : designTable()) {
    const std::string json = designToJson(design);
    const Result<DesignRecord> back = designFromJson(json);
    ASSERT_TRUE(back.ok()) << back.error() << "\n" << json;
    EXPECT_EQ(encodeDesign(back.value()).value(), encodeDesign(design).value());
    EXPECT_EQ(back.value(), design);
  }
}

// Protects what the form looks like to a reader: UTF-8 texts under the field names, 0x98 as
// the escape \u0098, flags as true and false, vertices as pairs.
TEST(DesignJson, FieldsAreNamedAndTextsAreUtf8) {
  DesignRecord design = defaultDesign();
  design.texts[0] = "\xCF\xE5\xF7\xE0\xF2\xFC \x98";  // "Печать " and the undefined byte
  design.vertices = {{1, -2}};
  design.vertCount = 1;
  const std::string json = designToJson(design);
  EXPECT_NE(json.find("\"Edit1\": \"Печать \\u0098\",\n"), std::string::npos) << json;
  EXPECT_EQ(json.find("\xC2\x98"), std::string::npos);
  EXPECT_NE(json.find("\"Edit1.Font.Name\": \"Arial\",\n"), std::string::npos);
  EXPECT_NE(json.find("\"starIndex\": 1,\n"), std::string::npos);
  EXPECT_NE(json.find("\"CheckBox45\": true,\n"), std::string::npos);
  EXPECT_NE(json.find("\"vertices\": [\n    [1, -2]\n  ],\n"), std::string::npos);
  EXPECT_TRUE(json.starts_with("{\n  \"Edit1\": "));
  EXPECT_TRUE(json.ends_with("\"framePicFile\": \"r1.bmp\"\n}\n"));
}

// Changes one member of the default design's JSON: the line holding `from` gets `to`.
std::string withMember(const std::string& from, const std::string& to) {
  std::string json = designToJson(defaultDesign());
  const std::size_t at = json.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? json : json.replace(at, from.size(), to);
}

std::size_t lineOf(const std::string& json, const std::string& text) {
  const std::size_t at = json.find(text);
  return 1 + static_cast<std::size_t>(std::count(json.begin(), json.begin() + at, '\n'));
}

// Protects the refusals: each names the line and the field (or what is wrong with the text).
TEST(DesignJson, BadFormsAreRefusedNamingLineAndField) {
  const std::string plain = designToJson(defaultDesign());
  const std::string star = "\"starIndex\": 1";
  const std::size_t starLine = lineOf(plain, star);
  const std::string atStar = "строка " + std::to_string(starLine) + ": ";
  const struct {
    const char* what;
    std::string json;
    std::string message;
  } cases[] = {
      {"star out of range", withMember(star, "\"starIndex\": 18"),
       atStar + "поле starIndex: 18 вне пределов 1..17"},
      {"star as text", withMember(star, "\"starIndex\": \"1\""),
       atStar + "поле starIndex: нужно целое число"},
      {"fraction", withMember(star, "\"starIndex\": 1.5"),
       atStar + "поле starIndex: нужно целое число"},
      {"unknown field", withMember(star, "\"starIndx\": 1"), atStar + "неизвестное поле starIndx"},
      {"field in another case", withMember(star, "\"starindex\": 1"),
       atStar + "неизвестное поле starindex (может быть, starIndex?)"},
      {"flag as number", withMember("\"CheckBox45\": true", "\"CheckBox45\": 1"),
       "строка " + std::to_string(lineOf(plain, "\"CheckBox45\"")) +
           ": поле CheckBox45: нужно true или false"},
      {"number beyond 32 bits", withMember("\"SpinEdit1\": 30", "\"SpinEdit1\": 2147483648"),
       "строка " + std::to_string(lineOf(plain, "\"SpinEdit1\"")) +
           ": поле SpinEdit1: 2147483648 вне пределов -2147483648..2147483647"},
      {"text Windows-1251 cannot hold",
       withMember("\"Edit2\": \"*  Строка 2  *\"", "\"Edit2\": \"☃\""),
       "строка 3: поле Edit2: знак «☃» не входит в кодировку Windows-1251"},
      {"text too long",
       withMember("\"Edit2\": \"*  Строка 2  *\"", "\"Edit2\": \"" + std::string(256, 'x') + "\""),
       "строка 3: поле Edit2: 256 знаков, а текст вмещает не больше 255"},
      {"vertex count and vertices disagree", withMember("\"vertCount\": 0", "\"vertCount\": 1"),
       "строка " + std::to_string(lineOf(plain, "\"vertices\"")) +
           ": поле vertices: 0 вершин, а vertCount 1"},
      {"missing field", withMember("\"semiB\": 350,\n", ""),
       "строка " + std::to_string(lineOf(plain, "}") - 1) + ": нет поля semiB"},
      {"repeated field", withMember(star, star + ",\n  " + star),
       "строка " + std::to_string(starLine + 1) + ": поле starIndex записано второй раз"},
      {"not an object", "[1, 2]", "строка 1: нужен объект JSON с полями макета"},
      {"integer beyond 64 bits", withMember(star, "\"starIndex\": 99999999999999999999"),
       atStar + "поле starIndex: 99999999999999999999 вне пределов 1..17"},
      {"number beyond a double", withMember(star, "\"starIndex\": 1e999"),
       atStar + "поле starIndex: число 1e999 слишком велико"},
      {"vertex with a fraction",
       withMember("\"vertices\": []", "\"vertices\": [\n    [1, 2],\n    [3, 4.5]\n  ]"),
       "строка " + std::to_string(lineOf(plain, "\"vertices\"")) +
           ": поле vertices: вершина [3, 4.5] не пара целых чисел [x, y]"},
      {"vertex as a number", withMember("\"vertices\": []", "\"vertices\": [7]"),
       "строка " + std::to_string(lineOf(plain, "\"vertices\"")) +
           ": поле vertices: вершина 7 не пара целых чисел [x, y]"},
      {"vertex deeply nested",
       withMember("\"vertices\": []",
                  "\"vertices\": " + std::string(70'000, '[') + std::string(70'000, ']')),
       "строка " + std::to_string(lineOf(plain, "\"vertices\"")) + ": поле vertices: вершина " +
           std::string(kExcerptCharacters, '[') + "… не пара целых чисел [x, y]"},
      {"text deeply nested",
       withMember("\"Edit2\": \"*  Строка 2  *\"",
                  "\"Edit2\": " + std::string(70'000, '[') + std::string(70'000, ']')),
       "строка 3: поле Edit2: нужен текст в кавычках"},
      {"unknown field with a long name",
       withMember(star, "\"" + std::string(10'000, 'q') + "\": 1"),
       atStar + "неизвестное поле " + std::string(kExcerptCharacters, 'q') + "…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<DesignRecord> result = designFromJson(c.json);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.message);
  }
}

// Protects syntax errors: the line and the character where the text stops being JSON.
TEST(DesignJson, SyntaxErrorsNameTheirLine) {
  std::string json = designToJson(defaultDesign());
  json.replace(json.find("\"Edit3\""), 1, "");  // line 4 loses its opening quote
  const Result<DesignRecord> result = designFromJson(json);
  ASSERT_FALSE(result.ok());
  EXPECT_TRUE(result.error().starts_with("строка 4, знак 3: это не JSON")) << result.error();

  const Result<DesignRecord> cut = designFromJson("{\n  \"Edit1\": \"x\",\n");
  ASSERT_FALSE(cut.ok());
  EXPECT_EQ(cut.error(), "строка 3, знак 1: это не JSON: текст оборвался раньше, чем закрылся");

  // A long bad token is shown as its start only.
  const Result<DesignRecord> junk = designFromJson("{\"Edit1\": " + std::string(5000, 'x') + "}");
  ASSERT_FALSE(junk.ok());
  EXPECT_LT(junk.error().size(), 200u) << junk.error();
  EXPECT_TRUE(junk.error().starts_with("строка 1, знак 11: это не JSON: неожиданное «x"))
      << junk.error();
}

// Protects the line numbers of many members: each is counted as the text is read, and the
// line a member stands on is named whatever came before it.
TEST(DesignJson, LinesOfManyMembersAreTheirOwn) {
  std::string json = designToJson(defaultDesign());
  std::string filler;
  for (int i = 0; i < 3000; ++i) {
    filler += "\n  \"Edit1\": \"x\",";
  }
  json.insert(1, filler);
  const Result<DesignRecord> result = designFromJson(json);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "строка " + std::to_string(lineOf(json, "\"Edit1\"") + 1) +
                                ": поле Edit1 записано второй раз");
}

}  // namespace
}  // namespace velmo
