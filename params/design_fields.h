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

// A field's name, and for a few the words that the design file's messages use for it (a text
// is otherwise "Текст поля <name>").
struct DesignField {
  std::string_view name;
  std::u8string_view words;

  constexpr DesignField(std::string_view fieldName) : name(fieldName) {}
  constexpr DesignField(std::string_view fieldName, std::u8string_view ownWords)
      : name(fieldName), words(ownWords) {}
};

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
    visit.text(DesignField(kLineEditNames[i]), design.texts[i]);
  }
  for (int i = 0; i < kLineCount; ++i) {
    visit.text(DesignField(kFontBoxNames[i]), design.fontNames[i]);
  }
  for (int i = 0; i < kLineCount; ++i) {
    visit.look(DesignField(kLineEditNames[i]), design.looks[i]);
  }
  visit.byte(DesignField("starIndex"), design.starIndex, kStarIndexRange);
  for (int i = 0; i < kUpDownCount; ++i) {
    visit.int32(DesignField(kUpDownNames[i]), design.upDownPositions[i]);
  }
  for (int i = 0; i < kTrackBarCount; ++i) {
    visit.int32(DesignField(kTrackBarNames[i]), design.trackBarPositions[i]);
  }
  visit.int32(DesignField("Shape2.Left"), design.shape2Left);
  visit.int32(DesignField("Shape2.Top"), design.shape2Top);
  visit.byte(DesignField("shapeKind"), design.shapeKind, kShapeKindRange);
  for (int i = 0; i < kSpinEditCount; ++i) {
    visit.int32(DesignField(kSpinEditNames[i]), design.spinEditValues[i]);
  }
  for (int i = 0; i < kDisplayTextCount; ++i) {
    visit.text(DesignField(kDisplayEditNames[i]), design.displayTexts[i]);
  }
  for (int i = 0; i < kCheckFlagCount; ++i) {
    visit.flag(DesignField(kCheckBoxNames[i]), design.checkFlags[i]);
  }
  visit.text(DesignField("centrePicFile", u8"Имя картинки для центра"), design.centrePicFile);
  visit.int32(DesignField("releaseX"), design.releaseX);
  visit.int32(DesignField("releaseY"), design.releaseY);
  visit.count(DesignField("vertCount"), design.vertCount, kVertexCountRange);
  visit.int32(DesignField("semiA"), design.semiA);
  visit.int32(DesignField("semiB"), design.semiB);
  visit.vertices(DesignField("vertices"), design.vertices, design.vertCount);
  visit.flag(DesignField("CheckBox22"), design.checkBox22);
  visit.text(DesignField("framePicFile", u8"Имя рамки"), design.framePicFile);
}

// The same for the six parts of one look, each under its own name (the box's name and the
// part's suffix): int32 for the colours, text for the family, flag for the styles.
template <class Look, class Visitor>
void forEachLookPart(std::string_view box, Look& look, Visitor&& visit) {
  std::string name;
  const auto named = [&name, box](std::string_view part) {
    name.assign(box).append(part);
    return DesignField(name);
  };
  visit.int32(named(kLookBoxColor), look.boxColor);
  visit.int32(named(kLookFontColor), look.fontColor);
  visit.text(named(kLookFontName), look.fontName);
  visit.flag(named(kLookBold), look.bold);
  visit.flag(named(kLookItalic), look.italic);
  visit.flag(named(kLookUnderline), look.underline);
}

}  // namespace velmo
