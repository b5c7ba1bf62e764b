#include <gtest/gtest.h>

#include <string>

#include "platform/cp1251.h"
#include "tests/app/form_fixture.h"

namespace velmo {
namespace {

class TextLinesTest : public ::testing::Test {
 protected:
  FormFixture fixture{{"Courier New", "Arial", "", std::string(40, 'F')}};
  TForm1& form = *fixture.form;
};

// Protects the star stepping: one step per click, held at 1 and 17 without wrapping, and the
// star box showing the table's font and code.
TEST_F(TextLinesTest, UpDown1StepsThroughTheStarTableWithoutWrapping) {
  struct Case {
    int nextClicks;
    int previousClicks;
    int index;
    const char* font;
    unsigned char code;
  };
  const Case cases[] = {
      {0, 1, 1, "Symbol", 0x2A},          {1, 0, 2, "wingdings", 0xAB},
      {4, 0, 5, "Arial", 0x95},           {5, 1, 5, "Arial", 0x95},
      {3, 0, 4, "Times New Roman", 0x2A}, {16, 0, 17, "Webdings", 0x3D},
      {20, 0, 17, "Webdings", 0x3D},      {20, 3, 14, "wingdings", 0xB2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nextClicks << " up, " << c.previousClicks << " down");
    FormFixture fresh;
    TForm1& f = *fresh.form;
    for (int i = 0; i < c.nextClicks; ++i) {
      f.UpDown1.click(UpDownButton::Next);
    }
    for (int i = 0; i < c.previousClicks; ++i) {
      f.UpDown1.click(UpDownButton::Previous);
    }
    EXPECT_EQ(f.starIndex, c.index);
    EXPECT_EQ(f.Edit9.font.name, c.font);
    EXPECT_EQ(f.Edit9.text, std::string(1, static_cast<char>(c.code)));
  }
}

// Protects the star index against the up-down's own position: the position runs on to 20
// while the index stays at 17.
TEST_F(TextLinesTest, StarIndexIgnoresTheUpDownPosition) {
  for (int i = 0; i < 20; ++i) {
    form.UpDown1.click(UpDownButton::Next);
  }
  EXPECT_EQ(form.UpDown1.position, 20);
  EXPECT_EQ(form.starIndex, 17);
}

// Protects the style rule for every line: its bold and italic boxes add and remove their own
// style on its own edit box and on no other.
TEST_F(TextLinesTest, BoldAndItalicBoxesStyleTheirOwnLine) {
  struct Case {
    const char* bold;
    const char* italic;
    const char* edit;
  };
  const Case cases[] = {
      {"CheckBox1", "CheckBox2", "Edit1"},    {"CheckBox3", "CheckBox4", "Edit2"},
      {"CheckBox5", "CheckBox6", "Edit3"},    {"CheckBox7", "CheckBox8", "Edit4"},
      {"CheckBox9", "CheckBox10", "Edit5"},   {"CheckBox11", "CheckBox12", "Edit6"},
      {"CheckBox13", "CheckBox14", "Edit7"},  {"CheckBox15", "CheckBox16", "Edit8"},
      {"CheckBox33", "CheckBox39", "Edit10"}, {"CheckBox34", "CheckBox40", "Edit11"},
      {"CheckBox35", "CheckBox41", "Edit12"}, {"CheckBox36", "CheckBox42", "Edit13"},
      {"CheckBox37", "CheckBox43", "Edit14"}, {"CheckBox38", "CheckBox44", "Edit15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    FormFixture fresh;
    TForm1& f = *fresh.form;
    auto& bold = controlNamed<CheckBox>(f, c.bold);
    auto& italic = controlNamed<CheckBox>(f, c.italic);
    const Edit& edit = controlNamed<Edit>(f, c.edit);
    bold.click();
    EXPECT_EQ(edit.font.style, fsBold);
    italic.click();
    EXPECT_EQ(edit.font.style, fsBold | fsItalic);
    bold.click();
    EXPECT_EQ(edit.font.style, fsItalic);
    bold.click();
    int styledBoxes = 0;
    for (const TextLineControls& line : f.textLines) {
      styledBoxes += line.text.font.style != 0;
    }
    EXPECT_EQ(styledBoxes, 1);
  }
}

// Protects the ring options: underline and invert act on the ring's two boxes together.
TEST_F(TextLinesTest, RingOptionsActOnBothLinesOfTheRing) {
  struct Case {
    const char* underline;
    const char* invert;
    const char* clockwise;
    const char* counterClockwise;
  };
  const Case cases[] = {{"CheckBox25", "CheckBox17", "Edit1", "Edit5"},
                        {"CheckBox26", "CheckBox18", "Edit2", "Edit6"},
                        {"CheckBox27", "CheckBox19", "Edit3", "Edit7"},
                        {"CheckBox28", "CheckBox20", "Edit4", "Edit8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.underline);
    FormFixture fresh;
    TForm1& f = *fresh.form;
    const Edit& first = controlNamed<Edit>(f, c.clockwise);
    const Edit& second = controlNamed<Edit>(f, c.counterClockwise);
    controlNamed<CheckBox>(f, c.underline).click();
    EXPECT_TRUE(first.font.underline());
    EXPECT_TRUE(second.font.underline());
    int underlined = 0;
    for (const TextLineControls& line : f.textLines) {
      underlined += line.text.font.underline();
    }
    EXPECT_EQ(underlined, 2);
    controlNamed<CheckBox>(f, c.invert).click();
    for (const Edit* edit : {&first, &second}) {
      EXPECT_EQ(edit->color, clBlack);
      EXPECT_EQ(edit->font.color, clWhite);
    }
    controlNamed<CheckBox>(f, c.underline).click();
    EXPECT_FALSE(first.font.underline() || second.font.underline());
  }
}

// Protects inverting on and off: the boxes end white with black text, not in the system
// colours they started with, and the other rings keep theirs.
TEST_F(TextLinesTest, InvertOnAndOffLeavesPlainWhiteAndBlack) {
  form.CheckBox18.click();
  form.CheckBox18.click();
  for (const Edit* edit : {&form.Edit2, &form.Edit6}) {
    EXPECT_EQ(edit->color, clWhite);
    EXPECT_EQ(edit->font.color, clBlack);
  }
  EXPECT_EQ(form.Edit3.color, clWindow);
  EXPECT_EQ(form.Edit3.font.color, clWindowText);
}

// Protects the font rule: the box takes the selected entry's family; a typed name or an
// empty entry leaves the box's font alone; a long name is cut to 31 bytes.
TEST_F(TextLinesTest, FontBoxFollowsTheSelectedEntryOnly) {
  const std::vector<std::string>& items = form.Fontname6.items;
  ASSERT_EQ(items, (std::vector<std::string>{"", "Arial", "Courier New", std::string(31, 'F')}));
  form.Fontname6.select(2);
  EXPECT_EQ(form.Edit6.font.name, "Courier New");
  EXPECT_EQ(form.Edit5.font.name, "Arial");
  form.Fontname6.type("Times New Roman");
  EXPECT_EQ(form.Edit6.font.name, "Courier New");
  EXPECT_EQ(form.Fontname6.text, "Times New Roman");
  form.Fontname6.select(0);
  EXPECT_EQ(form.Edit6.font.name, "Courier New");
  form.Fontname6.select(3);
  EXPECT_EQ(form.Edit6.font.name, std::string(31, 'F'));
}

// Protects each combo box serving the edit box of its own line.
TEST_F(TextLinesTest, EachFontBoxServesItsOwnLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"FontName1", "Edit1"},   {"Fontname2", "Edit2"},   {"Fontname3", "Edit3"},
      {"Fontname4", "Edit4"},   {"Fontname5", "Edit5"},   {"Fontname6", "Edit6"},
      {"Fontname7", "Edit7"},   {"Fontname8", "Edit8"},   {"Fontname10", "Edit10"},
      {"Fontname11", "Edit11"}, {"Fontname12", "Edit12"}, {"Fontname13", "Edit13"},
      {"Fontname14", "Edit14"}, {"Fontname15", "Edit15"}};
  for (const auto& [combo, edit] : cases) {
    FormFixture fresh({"Arial", "Courier New"});
    controlNamed<ComboBox>(*fresh.form, combo).select(1);
    int changed = 0;
    for (const TextLineControls& line : fresh.form->textLines) {
      changed += line.text.font.name == "Courier New";
    }
    EXPECT_EQ(controlNamed<Edit>(*fresh.form, edit).font.name, "Courier New") << combo;
    EXPECT_EQ(changed, 1) << combo;
  }
}

// Protects "Отчистка": all fourteen lines emptied, their looks kept, the star box and the
// read-only displays untouched.
TEST_F(TextLinesTest, ClearingEmptiesTheFourteenLinesOnly) {
  form.CheckBox1.click();
  form.Button1.click();
  for (const TextLineControls& line : form.textLines) {
    EXPECT_EQ(line.text.text, "") << line.text.name;
  }
  EXPECT_TRUE(form.Edit1.font.bold());
  EXPECT_EQ(form.Edit9.text, "\x2A");
  EXPECT_EQ(form.Edit16.text, cp1251(u8"1 мм"));
  EXPECT_EQ(form.Edit17.text, cp1251(u8"0,5 мм"));
  EXPECT_EQ(form.Edit18.text, "90%");
  EXPECT_EQ(form.Edit19.text, "90%");
}

}  // namespace
}  // namespace velmo
