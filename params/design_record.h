#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "paint/geometry.h"

// Everything a design file holds, field for field in file order, as plain values. Texts are
// the Windows-1251 bytes the controls hold. The record knows nothing of the form: saving
// fills it from the controls, restoring applies it to them.
namespace velmo {

// The look of one text edit box: its colours (plain 0x00BBGGRR or a system colour code
// with the top bit set, kept as the signed value the file stores), font family and style.
struct LineLook {
  std::int32_t boxColor = 0;
  std::int32_t fontColor = 0;
  std::string fontName;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  friend bool operator==(const LineLook&, const LineLook&) = default;
};

inline constexpr int kLineCount = 14;
inline constexpr int kUpDownCount = 7;
inline constexpr int kTrackBarCount = 4;
inline constexpr int kSpinEditCount = 19;
inline constexpr int kDisplayTextCount = 5;
inline constexpr int kCheckFlagCount = 42;
// The outline model's vertex tables hold at most this many vertices.
inline constexpr int kMaxVertexCount = 997;

// The fourteen text lines in file order: the ring lines, then the centre lines.
inline constexpr std::array<const char*, kLineCount> kLineEditNames = {
    "Edit1", "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",
    "Edit8", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15"};
// Their font combo boxes, in the same order (the first one is spelt with a capital N).
inline constexpr std::array<const char*, kLineCount> kFontBoxNames = {
    "FontName1",  "Fontname2",  "Fontname3",  "Fontname4",  "Fontname5",
    "Fontname6",  "Fontname7",  "Fontname8",  "Fontname10", "Fontname11",
    "Fontname12", "Fontname13", "Fontname14", "Fontname15"};
// The star box and the four read-only boxes that show up-down positions.
inline constexpr std::array<const char*, kDisplayTextCount> kDisplayEditNames = {
    "Edit9", "Edit16", "Edit17", "Edit18", "Edit19"};
// checkFlags[i] is the state of CheckBox<kCheckBoxNumbers[i]>. CheckBox22 is stored apart,
// after the vertices.
inline constexpr std::array<int, kCheckFlagCount> kCheckBoxNumbers = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    25, 26, 27, 28, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 50};

// The index in checkFlags of CheckBox<number>, or -1 when that box is not among the flags.
constexpr int checkFlagIndex(int number) {
  for (int i = 0; i < kCheckFlagCount; ++i) {
    if (kCheckBoxNumbers[i] == number) {
      return i;
    }
  }
  return -1;
}

struct DesignRecord {
  std::array<std::string, kLineCount> texts;                     // kLineEditNames
  std::array<std::string, kLineCount> fontNames;                 // kFontBoxNames
  std::array<LineLook, kLineCount> looks;                        // kLineEditNames
  std::uint8_t starIndex = 1;                                    // 1..17
  std::array<std::int32_t, kUpDownCount> upDownPositions{};      // UpDown1..UpDown7
  std::array<std::int32_t, kTrackBarCount> trackBarPositions{};  // TrackBar1..TrackBar4
  std::int32_t shape2Left = 0;
  std::int32_t shape2Top = 0;
  std::uint8_t shapeKind = 0;                                 // 0..5
  std::array<std::int32_t, kSpinEditCount> spinEditValues{};  // SpinEdit1..SpinEdit19
  std::array<std::string, kDisplayTextCount> displayTexts;    // kDisplayEditNames
  std::array<bool, kCheckFlagCount> checkFlags{};             // kCheckBoxNumbers
  std::string centrePicFile;
  std::int32_t releaseX = 0;
  std::int32_t releaseY = 0;
  std::int32_t vertCount = 0;  // 0..kMaxVertexCount, always vertices.size()
  std::int32_t semiA = 0;
  std::int32_t semiB = 0;
  std::vector<Point> vertices;  // vertX[i], vertY[i] for i = 1..vertCount
  bool checkBox22 = false;
  std::string framePicFile;

  friend bool operator==(const DesignRecord&, const DesignRecord&) = default;
};

}  // namespace velmo
