#pragma once

#include <cstdint>
#include <string>

#include "paint/color.h"

namespace velmo {

// Style bits as the toolkit's font style set has them; the byte handed to the glyph
// primitives uses the same bits (bit 0 bold, bit 1 italic).
enum FontStyleBit : std::uint8_t {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};

// A font as a canvas or an edit box carries it. The family name is Windows-1251 bytes, as
// every text of the program; a size of 0 asks for the face's default height.
struct Font {
  std::string name = "Arial";
  int size = 8;  // points; the pixel em height is round(size * 96 / 72) times scale
  std::uint8_t style = 0;
  Color color = clBlack;
  // A seal drawn K times finer draws its glyphs with K times the em of the plain seal's.
  int scale = 1;

  bool bold() const { return (style & fsBold) != 0; }
  bool italic() const { return (style & fsItalic) != 0; }
  bool underline() const { return (style & fsUnderline) != 0; }

  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace velmo
