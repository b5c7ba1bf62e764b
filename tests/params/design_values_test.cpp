// Protects fields set by name (velmo-cli --set, table columns): each name reaches its own
// field with the value read as that field's kind, and refusals name the field.
#include "params/design_values.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "params/default_design.h"

namespace velmo {
namespace {

// Protects the names: each field once, in file order, the looks in six parts.
TEST(DesignValues, FieldNamesAreUniqueAndInFileOrder) {
  const std::vector<std::string> names = designFieldNames();
  // 14 texts, 14 font names, 14 looks of 6 parts, star, 7 + 4 positions, 2 marker places,
  // kind, 19 spin edits, 5 display texts, 42 flags, 2 picture names, 2 + 3 numbers, the
  // vertices, CheckBox22.
  EXPECT_EQ(names.size(),
            14u + 14u + 84u + 1u + 11u + 2u + 1u + 19u + 5u + 42u + 2u + 5u + 1u + 1u);
  // A set drops repeats, so equal sizes, 202 here, mean that no name occurs twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names.front(), "Edit1");
  // Edit9 is not among the 14 texts, it names the first display text, so index 8 is already Edit10
  // and the texts end with Edit15 at index 13.
  EXPECT_EQ(names[8], "Edit10");
  EXPECT_EQ(names[14], "FontName1");
  EXPECT_EQ(names[28], "Edit1.Color");
  // The looks start at 28, after 14 texts and 14 font names. Each look lists its six parts
  // together, so Edit1 takes 28 to 33 and this is its last part.
  EXPECT_EQ(names[33], "Edit1.Font.Underline");
  // The sum above groups names by kind and does not give their order: the picture name comes last,
  // as it does in the JSON form.
  EXPECT_EQ(names.back(), "framePicFile");
}

// Protects each kind of field against the record changed by hand.
TEST(DesignValues, SettingsReachTheirFields) {
  // Values arrive as UTF-8 and are stored as Windows-1251, so the ten characters of the first row
  // become ten bytes, with № as 0xB9. Numbers may carry a plus sign or outer spaces. The
  // hexadecimal colour keeps its 32 bits and so becomes negative, -2147483643. Numbers in names
  // are not indexes: CheckBox50 is flag 41, and CheckBox22 has a member of its own.
  const struct {
    const char* name;
    const char* value;
    // Makes the same change directly on the record, so the expected result does not depend on the
    // name lookup.
    void (*expect)(DesignRecord&);
  } cases[] = {
      {"Edit1", "Печать № 1",
       [](DesignRecord& d) { d.texts[0] = "\xCF\xE5\xF7\xE0\xF2\xFC \xB9 1"; }},
      {"Edit15", "", [](DesignRecord& d) { d.texts[13] = ""; }},
      {"Fontname10", "DejaVu Serif", [](DesignRecord& d) { d.fontNames[8] = "DejaVu Serif"; }},
      {"Edit3.Font.Bold", "true", [](DesignRecord& d) { d.looks[2].bold = true; }},
      {"Edit4.Color", "0x80000005",
       [](DesignRecord& d) { d.looks[3].boxColor = static_cast<std::int32_t>(0x80000005); }},
      {"starIndex", "17", [](DesignRecord& d) { d.starIndex = 17; }},
      {"UpDown2", "-5", [](DesignRecord& d) { d.upDownPositions[1] = -5; }},
      {"TrackBar4", " 200 ", [](DesignRecord& d) { d.trackBarPositions[3] = 200; }},
      {"Shape2.Top", "+3", [](DesignRecord& d) { d.shape2Top = 3; }},
      {"shapeKind", "0", [](DesignRecord& d) { d.shapeKind = 0; }},
      {"SpinEdit19", "-2147483648", [](DesignRecord& d) { d.spinEditValues[18] = INT32_MIN; }},
      {"Edit9", "*", [](DesignRecord& d) { d.displayTexts[0] = "*"; }},
      {"CheckBox50", "1", [](DesignRecord& d) { d.checkFlags[41] = true; }},
      {"CheckBox45", "false", [](DesignRecord& d) { d.checkFlags[37] = false; }},
      {"CheckBox22", "true", [](DesignRecord& d) { d.checkBox22 = true; }},
      {"centrePicFile", "герб.png",
       [](DesignRecord& d) { d.centrePicFile = "\xE3\xE5\xF0\xE1.png"; }},
      {"semiB", "100", [](DesignRecord& d) { d.semiB = 100; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DesignRecord set = defaultDesign();
    const std::optional<FieldRefusal> refusal = setDesignField(set, c.name, c.value);
    // The message is read only when the check fails, which is when a refusal exists to read it
    // from.
    EXPECT_FALSE(refusal) << refusal->message;
    DesignRecord expected = defaultDesign();
    c.expect(expected);
    // Comparing whole records also catches a setting that reaches a second field. A row proves
    // something only if its value differs from the default, as false does for CheckBox45.
    EXPECT_EQ(set, expected);
  }
}

// Protects the refusals: unknown names apart from refused values, each naming the field, and
// the design unchanged.
TEST(DesignValues, RefusalsNameTheField) {
  // The flag is also true for vertices and vertCount, which exist but cannot be set alone. Whole
  // numbers too big for 64 bits are still reported as out of range, not as malformed, and overlong
  // input is quoted only by its start.
  const struct {
    std::string name;
    std::string value;
    bool unknownField;
    const char* message;
  } cases[] = {
      {"Edit9000", "x", true, "неизвестное поле Edit9000"},
      {"edit1", "x", true, "неизвестное поле edit1 (может быть, Edit1?)"},
      {"Edit 5", "x", true, "неизвестное поле Edit 5 (может быть, Edit5?)"},
      {"star_index", "1", true, "неизвестное поле star_index (может быть, starIndex?)"},
      {"edit1.font.italic", "1", true,
       "неизвестное поле edit1.font.italic (может быть, Edit1.Font.Italic?)"},
      {"vertcount", "0", true, "неизвестное поле vertcount"},
      {std::string(5000, 'z'), "x", true,
       "неизвестное поле zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz…"},
      {"vertices", "1", true,
       "поле vertices задаётся только вместе с вершинами: файлом макета или JSON"},
      {"vertCount", "0", true,
       "поле vertCount задаётся только вместе с вершинами: файлом макета или JSON"},
      {"starIndex", "18", false, "поле starIndex: 18 вне пределов 1..17"},
      {"starIndex", "0", false, "поле starIndex: 0 вне пределов 1..17"},
      {"shapeKind", "6", false, "поле shapeKind: 6 вне пределов 0..5"},
      {"SpinEdit1", "abc", false, "поле SpinEdit1: «abc» не целое число"},
      {"SpinEdit1", "", false, "поле SpinEdit1: «» не целое число"},
      {"SpinEdit1", "1.5", false, "поле SpinEdit1: «1.5» не целое число"},
      {"starIndex", "99999999999999999999", false,
       "поле starIndex: 99999999999999999999 вне пределов 1..17"},
      {"SpinEdit1", "-99999999999999999999", false,
       "поле SpinEdit1: -99999999999999999999 вне пределов -2147483648..2147483647"},
      {"SpinEdit1", std::string(10'000, '7'), false,
       "поле SpinEdit1: 7777777777777777777777777777777777777777… вне пределов "
       "-2147483648..2147483647"},
      {"SpinEdit1", std::string(10'000, 'x'), false,
       "поле SpinEdit1: «xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…» не целое число"},
      {"UpDown1", "2147483648", false,
       "поле UpDown1: 2147483648 вне пределов -2147483648..2147483647"},
      {"CheckBox1", "yes", false, "поле CheckBox1: «yes» не флажок (нужно 1, 0, true или false)"},
      {"Edit2", "日本", false, "поле Edit2: знак «日» не входит в кодировку Windows-1251"},
      {"Edit2", "\xD0", false, "поле Edit2: знак «\xD0» не входит в кодировку Windows-1251"},
      {"Edit2", std::string(256, 'a'), false,
       "поле Edit2: 256 знаков, а текст вмещает не больше 255"},
  };
  for (const auto& c : cases) {
    // Some rows hold thousands of characters, so the trace shows only the start of each.
    SCOPED_TRACE(c.name.substr(0, 20) + "=" + c.value.substr(0, 10));
    DesignRecord design = defaultDesign();
    const std::optional<FieldRefusal> refusal = setDesignField(design, c.name, c.value);
    // Stops the test here, because the lines below read through the refusal.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->unknownField, c.unknownField);
    EXPECT_EQ(refusal->message, c.message);
    // A value stored before its range check, such as 18 for starIndex, would show up here.
    EXPECT_EQ(design, defaultDesign());
  }
  // This check needs no value: it accepts a part of a look, and turns down both a name that is no
  // field and one that setDesignField refuses whatever the value.
  EXPECT_TRUE(isSettableField("Edit1.Font.Italic"));
  EXPECT_FALSE(isSettableField("file"));
  EXPECT_FALSE(isSettableField("vertices"));
}

}  // namespace
}  // namespace velmo
