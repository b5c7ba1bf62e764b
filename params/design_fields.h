#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "params/design_record.h"

// The one list of a design's fields, in file order, each under the name it has everywhere
// outside the program (the JSON form, velmo-cli --set, table columns): the design file's
// writer and reader walk it, and so do the JSON form and the field setters, so none of them
// can drift from the others.
namespace velmo {

// A field's name, for a few the words that the design file's messages use for it (a text is
// otherwise "Текст поля <name>"), and what it sets on the seal, for people (velmo-cli fields).
struct DesignField {
  std::string_view name;
  std::u8string_view words;
  std::u8string_view meaning;

  constexpr DesignField(std::string_view fieldName) : name(fieldName) {}
  constexpr DesignField(std::string_view fieldName, std::u8string_view ownWords,
                        std::u8string_view whatItSets)
      : name(fieldName), words(ownWords), meaning(whatItSets) {}
};

// What the numbered fields set, in the order of their names (kLineEditNames, kUpDownNames ...).
inline constexpr std::array<std::u8string_view, kLineCount> kLineMeanings = {
    u8"кольцо 1, по часовой стрелке",
    u8"кольцо 2, по часовой стрелке",
    u8"кольцо 3, по часовой стрелке",
    u8"кольцо 4, по часовой стрелке",
    u8"кольцо 1, против часовой стрелки",
    u8"кольцо 2, против часовой стрелки",
    u8"кольцо 3, против часовой стрелки",
    u8"кольцо 4, против часовой стрелки",
    u8"строка 1 в центре",
    u8"строка 2 в центре",
    u8"строка 3 в центре",
    u8"строка 4 в центре",
    u8"строка 5 в центре",
    u8"строка 6 в центре"};
inline constexpr std::array<std::u8string_view, kLineCount> kFontMeanings = {
    u8"шрифт: кольцо 1, по часовой",     u8"шрифт: кольцо 2, по часовой",
    u8"шрифт: кольцо 3, по часовой",     u8"шрифт: кольцо 4, по часовой",
    u8"шрифт: кольцо 1, против часовой", u8"шрифт: кольцо 2, против часовой",
    u8"шрифт: кольцо 3, против часовой", u8"шрифт: кольцо 4, против часовой",
    u8"шрифт: строка 1 в центре",        u8"шрифт: строка 2 в центре",
    u8"шрифт: строка 3 в центре",        u8"шрифт: строка 4 в центре",
    u8"шрифт: строка 5 в центре",        u8"шрифт: строка 6 в центре"};
inline constexpr std::array<std::u8string_view, kUpDownCount> kUpDownMeanings = {
    u8"кнопки номера звезды",           u8"кнопки толщины рамки",   u8"кнопки номера рисунка рамки",
    u8"кнопки отступа текста от рамки", u8"кнопки высоты картинки", u8"кнопки ширины картинки",
    u8"кнопки обоих размеров картинки"};
inline constexpr std::array<std::u8string_view, kTrackBarCount> kTrackBarMeanings = {
    u8"яркость картинки в центре", u8"краска: красный", u8"краска: зелёный", u8"краска: синий"};
inline constexpr std::array<std::u8string_view, kSpinEditCount> kSpinEditMeanings = {
    u8"размер шрифта: кольцо 1, по часовой",
    u8"размер шрифта: кольцо 2, по часовой",
    u8"размер шрифта: кольцо 3, по часовой",
    u8"размер шрифта: кольцо 4, по часовой",
    u8"размер шрифта: кольцо 1, против часовой",
    u8"размер шрифта: кольцо 2, против часовой",
    u8"размер шрифта: кольцо 3, против часовой",
    u8"размер шрифта: кольцо 4, против часовой",
    u8"число сторон многоугольника",
    u8"размер шрифта: строка 1 в центре",
    u8"размер шрифта: строка 2 в центре",
    u8"размер шрифта: строка 3 в центре",
    u8"размер шрифта: строка 4 в центре",
    u8"размер шрифта: строка 5 в центре",
    u8"размер шрифта: строка 6 в центре",
    u8"число рамок",
    u8"точек на дюйм при печати",
    u8"число линий старения",
    u8"допуск старения"};
inline constexpr std::array<std::u8string_view, kDisplayTextCount> kDisplayMeanings = {
    u8"поле номера звезды", u8"показ толщины рамки", u8"показ отступа текста",
    u8"показ высоты картинки", u8"показ ширины картинки"};
// In kCheckBoxNumbers' order.
inline constexpr std::array<std::u8string_view, kCheckFlagCount> kCheckBoxMeanings = {
    u8"жирный: кольцо 1, по часовой",
    u8"курсив: кольцо 1, по часовой",
    u8"жирный: кольцо 2, по часовой",
    u8"курсив: кольцо 2, по часовой",
    u8"жирный: кольцо 3, по часовой",
    u8"курсив: кольцо 3, по часовой",
    u8"жирный: кольцо 4, по часовой",
    u8"курсив: кольцо 4, по часовой",
    u8"жирный: кольцо 1, против часовой",
    u8"курсив: кольцо 1, против часовой",
    u8"жирный: кольцо 2, против часовой",
    u8"курсив: кольцо 2, против часовой",
    u8"жирный: кольцо 3, против часовой",
    u8"курсив: кольцо 3, против часовой",
    u8"жирный: кольцо 4, против часовой",
    u8"курсив: кольцо 4, против часовой",
    u8"перевёрнутый текст: кольцо 1",
    u8"перевёрнутый текст: кольцо 2",
    u8"перевёрнутый текст: кольцо 3",
    u8"перевёрнутый текст: кольцо 4",
    u8"звезда: «Обвод» (линия каймы)",
    u8"подчёркнуто: кольцо 1",
    u8"подчёркнуто: кольцо 2",
    u8"подчёркнуто: кольцо 3",
    u8"подчёркнуто: кольцо 4",
    u8"жирный: строка 1 в центре",
    u8"жирный: строка 2 в центре",
    u8"жирный: строка 3 в центре",
    u8"жирный: строка 4 в центре",
    u8"жирный: строка 5 в центре",
    u8"жирный: строка 6 в центре",
    u8"курсив: строка 1 в центре",
    u8"курсив: строка 2 в центре",
    u8"курсив: строка 3 в центре",
    u8"курсив: строка 4 в центре",
    u8"курсив: строка 5 в центре",
    u8"курсив: строка 6 в центре",
    u8"«Картинка в центре» вместо строк",
    u8"картинка в центре чёрно-белая",
    u8"выпуклость контура",
    u8"рисунки рамки перпендикулярно контуру",
    u8"звезда «Перевёрнутая»"};

// A range that a stored value must lie in, so that a saved design always loads again.
struct FieldRange {
  std::u8string_view name;  // begins the design file's message: "Номер звезды"
  std::int32_t low;
  std::int32_t high;

  constexpr bool holds(std::int64_t value) const { return value >= low && value <= high; }
};

inline constexpr FieldRange kStarIndexRange{u8"Номер звезды", 1, 17};
inline constexpr FieldRange kShapeKindRange{u8"Вид контура", 0, 5};
inline constexpr FieldRange kVertexCountRange{u8"Число вершин", 0, kMaxVertexCount};

// Names made of a prefix and a number ("UpDown3", "CheckBox25"), kept in the program's image
// so that walking the fields allocates nothing.
template <std::size_t Count>
class NumberedNames {
 public:
  constexpr NumberedNames(std::string_view prefix, const std::array<int, Count>& numbers) {
    for (std::size_t i = 0; i < Count; ++i) {
      std::size_t at = 0;
      for (char c : prefix) {
        names_[i][at++] = c;
      }
      char digits[8] = {};
      int length = 0;
      for (int n = numbers[i]; n > 0; n /= 10) {
        digits[length++] = static_cast<char>('0' + n % 10);
      }
      while (length > 0) {
        names_[i][at++] = digits[--length];
      }
      lengths_[i] = at;
    }
  }
  constexpr std::string_view operator[](std::size_t i) const {
    return std::string_view(names_[i].data(), lengths_[i]);
  }

 private:
  std::array<std::array<char, 24>, Count> names_{};
  std::array<std::size_t, Count> lengths_{};
};

template <std::size_t Count>
constexpr std::array<int, Count> oneToCount() {
  std::array<int, Count> numbers{};
  for (std::size_t i = 0; i < Count; ++i) {
    numbers[i] = static_cast<int>(i + 1);
  }
  return numbers;
}

inline constexpr NumberedNames<kUpDownCount> kUpDownNames{"UpDown", oneToCount<kUpDownCount>()};
inline constexpr NumberedNames<kTrackBarCount> kTrackBarNames{"TrackBar",
                                                              oneToCount<kTrackBarCount>()};
inline constexpr NumberedNames<kSpinEditCount> kSpinEditNames{"SpinEdit",
                                                              oneToCount<kSpinEditCount>()};
inline constexpr NumberedNames<kCheckFlagCount> kCheckBoxNames{"CheckBox", kCheckBoxNumbers};

// The parts of a look, each a field of its own outside the program: "Edit1.Color",
// "Edit1.Font.Color", "Edit1.Font.Name", "Edit1.Font.Bold", "Edit1.Font.Italic",
// "Edit1.Font.Underline".
inline constexpr std::string_view kLookBoxColor = ".Color";
inline constexpr std::string_view kLookFontColor = ".Font.Color";
inline constexpr std::string_view kLookFontName = ".Font.Name";
inline constexpr std::string_view kLookBold = ".Font.Bold";
inline constexpr std::string_view kLookItalic = ".Font.Italic";
inline constexpr std::string_view kLookUnderline = ".Font.Underline";

// Calls the visitor for every field of the design in file order:
//   text(DesignField, std::string&)       a text of at most kMaxTextBytes bytes
//   look(DesignField, LineLook&)          the look of an edit box (named after the box)
//   byte(DesignField, std::uint8_t&, const FieldRange&)
//   int32(DesignField, std::int32_t&)
//   count(DesignField, std::int32_t&, const FieldRange&)   the vertex count
//   vertices(DesignField, std::vector<Point>&, std::int32_t count)  the vertex pairs
//   flag(DesignField, bool&)
// Record is DesignRecord or const DesignRecord.
template <class Record, class Visitor>
void forEachDesignField(Record& design, Visitor&& visit) {
  for (int i = 0; i < kLineCount; ++i) {
    visit.text(DesignField(kLineEditNames[i], {}, kLineMeanings[i]), design.texts[i]);
  }
  for (int i = 0; i < kLineCount; ++i) {
    visit.text(DesignField(kFontBoxNames[i], {}, kFontMeanings[i]), design.fontNames[i]);
  }
  for (int i = 0; i < kLineCount; ++i) {
    visit.look(DesignField(kLineEditNames[i], {}, kLineMeanings[i]), design.looks[i]);
  }
  visit.byte(DesignField("starIndex", {}, u8"звезда между концами колец"), design.starIndex,
             kStarIndexRange);
  for (int i = 0; i < kUpDownCount; ++i) {
    visit.int32(DesignField(kUpDownNames[i], {}, kUpDownMeanings[i]), design.upDownPositions[i]);
  }
  for (int i = 0; i < kTrackBarCount; ++i) {
    visit.int32(DesignField(kTrackBarNames[i], {}, kTrackBarMeanings[i]),
                design.trackBarPositions[i]);
  }
  visit.int32(DesignField("Shape2.Left", {}, u8"место печати на листе A4: слева"),
              design.shape2Left);
  visit.int32(DesignField("Shape2.Top", {}, u8"место печати на листе A4: сверху"),
              design.shape2Top);
  visit.byte(
      DesignField(
          "shapeKind", {},
          u8"вид контура: 0 нет, 1 многоугольник, 2 ломаная, 3 прямоугольник, 4 эллипс, 5 круг"),
      design.shapeKind, kShapeKindRange);
  for (int i = 0; i < kSpinEditCount; ++i) {
    visit.int32(DesignField(kSpinEditNames[i], {}, kSpinEditMeanings[i]), design.spinEditValues[i]);
  }
  for (int i = 0; i < kDisplayTextCount; ++i) {
    visit.text(DesignField(kDisplayEditNames[i], {}, kDisplayMeanings[i]), design.displayTexts[i]);
  }
  for (int i = 0; i < kCheckFlagCount; ++i) {
    visit.flag(DesignField(kCheckBoxNames[i], {}, kCheckBoxMeanings[i]), design.checkFlags[i]);
  }
  visit.text(DesignField("centrePicFile", u8"Имя картинки для центра", u8"файл картинки в центре"),
             design.centrePicFile);
  visit.int32(DesignField("releaseX", {}, u8"последний щелчок в настройке формы: x"),
              design.releaseX);
  visit.int32(DesignField("releaseY", {}, u8"последний щелчок в настройке формы: y"),
              design.releaseY);
  visit.count(DesignField("vertCount", {}, u8"число вершин контура (только в файле и JSON)"),
              design.vertCount, kVertexCountRange);
  visit.int32(DesignField("semiA", {}, u8"полуось контура по горизонтали"), design.semiA);
  visit.int32(DesignField("semiB", {}, u8"полуось контура по вертикали"), design.semiB);
  visit.vertices(DesignField("vertices", {}, u8"вершины контура [x, y] (только в файле и JSON)"),
                 design.vertices, design.vertCount);
  visit.flag(DesignField("CheckBox22", {}, u8"звёзды в углах"), design.checkBox22);
  visit.text(DesignField("framePicFile", u8"Имя рамки", u8"файл рисунка рамки"),
             design.framePicFile);
}

// The same for the six parts of one look, each under its own name (the box's name and the
// part's suffix): int32 for the colours, text for the family, flag for the styles.
template <class Look, class Visitor>
void forEachLookPart(std::string_view box, Look& look, Visitor&& visit) {
  std::string name;
  const auto named = [&name, box](std::string_view part, std::u8string_view meaning) {
    name.assign(box).append(part);
    return DesignField(name, {}, meaning);
  };
  visit.int32(named(kLookBoxColor, u8"цвет поля ввода"), look.boxColor);
  visit.int32(named(kLookFontColor, u8"цвет шрифта поля ввода"), look.fontColor);
  visit.text(named(kLookFontName, u8"шрифт поля ввода"), look.fontName);
  visit.flag(named(kLookBold, u8"жирный шрифт поля ввода"), look.bold);
  visit.flag(named(kLookItalic, u8"курсив поля ввода"), look.italic);
  visit.flag(named(kLookUnderline, u8"подчёркнутый шрифт поля ввода"), look.underline);
}

}  // namespace velmo
