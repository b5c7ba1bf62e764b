#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "paint/bitmap.h"
#include "paint/color.h"

namespace velmo {

// The working canvas of the plain seal is 768 x 768 with the seal centre at (384, 384); a
// seal drawn K times finer is 768 K square with its centre at (384 K, 384 K).
inline constexpr std::int32_t kCanvasSide = 768;
inline constexpr std::int32_t kCanvasCentre = 384;

// What a render pass draws, as plain values: lengths in model pixels of the seal being drawn
// (already multiplied by its scale), fonts in points, texts in Windows-1251 bytes. The form
// builds it from its controls in one place; nothing here refers to a control. A seal drawn
// K times finer has every length K times larger and glyph em sizes K times larger (scale).

// The glyph that stands for every "*" of a ring or centre text: one character in its family.
struct StarSettings {
  std::string font;
  char character = '*';
};

// The frame band along the outline.
struct FrameBandSettings {
  int scale = 1;               // the seal's centre is (384 scale, 384 scale)
  std::int32_t thickness = 0;  // model pixels across the band
  bool convex = false;         // the band lies outside the outline
  int pictureCount = 1;        // pictures round the outline
  bool perpendicular = false;  // polygonal bands along the edges' normals
  // The frame picture, held where it was loaded: a picture may be large, and is not copied.
  const Bitmap* picture = nullptr;
  Color swatch;  // the ink colour the band is drawn in, kept as pickedColor
};

// One line of a ring or of the centre: text, font family, size in points, style byte
// (bit 0 bold, bit 1 italic).
struct TextLineSettings {
  std::string text;
  std::string font;
  std::int32_t size = 0;
  std::uint8_t style = 0;
};

// One ring: its clockwise and counter-clockwise line and the options of the whole ring.
struct RingRowSettings {
  TextLineSettings clockwise;
  TextLineSettings counterClockwise;
  bool underline = false;
  bool inverted = false;
};

// The four rings from the outside inward, the border line inside them and the options that
// act on every ring.
struct RingLayoutSettings {
  int scale = 1;  // gaps and dot lines are scale times larger, glyph ems scale times taller
  std::array<RingRowSettings, 4> rings;
  bool border = false;           // "Обвод"
  bool upsideDownStars = false;  // stars turned half round against their line
  bool cornerStars = false;      // stars at the corners of a polygonal ring
  std::int32_t textIndent = 0;   // model pixels inside the frame band before ring 1
  StarSettings star;
};

// The centre: the picture, or the six lines top to bottom.
struct CentreBlockSettings {
  int scale = 1;  // the seal's centre is (384 scale, 384 scale), glyph ems scale times taller
  bool pictureInCentre = false;
  // The loaded centre picture (may be empty), held where it was loaded, not copied.
  const Bitmap* picture = nullptr;
  std::int32_t widthPercent = 0;   // of the room across
  std::int32_t heightPercent = 0;  // of the room down
  int brightness = 0;
  std::array<TextLineSettings, 6> lines;
  StarSettings star;  // only counts in the heights of the lines
  Color inkColor;     // the picture's ink
};

// The whole design of one render pass.
struct SealSettings {
  int scale = 1;  // K: the seal is drawn on a 768 K square, every length K times larger
  Color inkColor;
  FrameBandSettings frameBand;
  RingLayoutSettings rings;
  CentreBlockSettings centre;
};

}  // namespace velmo
