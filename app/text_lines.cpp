// The text-line controls: font lists, the edit boxes' looks following the fonts and styles,
// the star glyph, and emptying all lines.
#include <algorithm>

#include "app/main_window.h"

namespace velmo {

namespace {

// Carries the choices made for the text lines over to the edit boxes, whose fonts and colours then
// show them. The star arrows move starIndex, and changestar shows that star's glyph.
void setStyleBit(Font& font, FontStyleBit bit, bool on) {
  // Changes one bit alone: clearing bold in a bold italic font leaves italic.
  font.style = static_cast<std::uint8_t>(on ? (font.style | bit) : (font.style & ~bit));
}

}  // namespace

void TForm1::fillfontlists() {
  const std::vector<std::string> families = fonts_.families();
  for (const TextLineControls& line : textLines) {
    // Names are appended without emptying the list, so a second call would add them all again.
    for (const std::string& family : families) {
      line.font.items.push_back(family.substr(0, familyNameLimit));
    }
  }
  for (const TextLineControls& line : textLines) {
    line.font.setSorted(true);
  }
}

void TForm1::lineFontChange(const TextLineControls& line) {
  const int index = line.font.itemIndex;
  // With nothing selected the index is below 0, and the edit box keeps its font.
  if (index >= 0 && index < static_cast<int>(line.font.items.size())) {
    setFontFamily(line.text.font, line.font.items[index]);
  }
}

void TForm1::lineStyleClick(const CheckBox& box, Edit& edit, FontStyleBit bit) {
  setStyleBit(edit.font, bit, box.checked);
}

void TForm1::ringUnderlineClick(const RingOptionControls& ring) {
  for (Edit* edit : {&ring.clockwiseText, &ring.counterClockwiseText}) {
    setStyleBit(edit->font, fsUnderline, ring.underlined.checked);
  }
}

void TForm1::ringInvertClick(const RingOptionControls& ring) {
  const bool inverted = ring.inverted.checked;
  for (Edit* edit : {&ring.clockwiseText, &ring.counterClockwiseText}) {
    edit->color = inverted ? clBlack : clWhite;
    edit->font.color = inverted ? clWhite : clBlack;
  }
}

void TForm1::changestar(std::string_view fontName, std::uint8_t code) {
  setFontFamily(Edit9.font, fontName);
  // The code becomes a one-character text, which shows as the star only in the font set above.
  Edit9.setText(std::string(1, static_cast<char>(code)));
}

void TForm1::UpDown1Click(UpDownButton button) {
  const int step = button == UpDownButton::Next ? 1 : -1;
  // Stops at both ends without wrapping: Previous at star 1 gives 0, clamped back to 1.
  starIndex = static_cast<std::uint8_t>(std::clamp(starIndex + step, 1, starCount));
  const StarGlyph& star = starTable[starIndex - 1];
  changestar(star.font, star.code);
}

void TForm1::Button1Click() {
  // Empties the texts only; fonts and styles stay.
  for (const TextLineControls& line : textLines) {
    line.text.setText({});
  }
}

}  // namespace velmo
