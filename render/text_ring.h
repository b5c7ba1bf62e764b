#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "outline/outline_model.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/geometry.h"
#include "platform/progress.h"
#include "render/glyphs.h"
#include "render/ring_state.h"
#include "render/seal_settings.h"

namespace velmo {

// One line of a ring: its Windows-1251 text, font family, size in points and style byte
// (bit 0 bold, bit 1 italic).
struct RingLine {
  std::string_view text;
  std::string_view font;
  std::int32_t size = 0;
  std::uint8_t style = 0;
};

// The glyph that stands for every "*" of a ring text: one character in its own family.
struct RingStar {
  std::string_view font;
  char character = '*';
};

// The options every ring reads when it runs, and where it reports its progress.
struct RingOptions {
  bool upsideDownStars = false;  // stars turned half round against their line
  bool cornerStars = false;      // stars at the corners of a polygonal ring
  std::int32_t textIndent = 0;   // model pixels inside the frame band before ring 1
  // The seal is drawn scale times finer: its centre is (384 scale, 384 scale), the gap after
  // each ring is scale pixels and dot lines are made of 2 scale x 2 scale blocks.
  int scale = 1;
  ProgressSink& progress;
};

// What the rings draw with, read and move, all held by reference: the outline, the ring
// state, the glyph painter, the working canvas (Image5), the canvas whose font measures the
// glyphs (Image9, the scratch canvas) and the ink colour.
struct RingContext {
  OutlineModel& outline;
  RingState& state;
  GlyphPainter& glyphs;
  Canvas& working;
  const Canvas& measuring;
  const Color& inkColor;
  RingStar star;
  RingOptions options;
};

// Where a glyph centred on an outline sample stands: the anchor on the working canvas (the
// midpoint of the cell's edge that touches the ring's inner boundary) and the outline's
// angle there, in quarter-degrees counter-clockwise from upright.
struct GlyphPlace {
  Point anchor;
  std::int32_t angle = 0;
};

// Places glyphs on a ring's inner boundary. A circle and a polygonal outline take the
// boundary point opposite the sample and the sample's own angle. An ellipse walks its inner
// boundary by length instead, so that glyphs keep even gaps where the curve is flat, and
// turns each glyph to the boundary's tangent there.
class GlyphPlacement {
 public:
  static constexpr int kArcPoints = 1440;

  // The boundary at innerOffset from the outline; on a polygonal outline it is the offset
  // line the outline holds when place() is called. Needs outLast > 0. centre: the canvas
  // pixel of the seal centre on both axes.
  GlyphPlacement(const OutlineModel& outline, std::int32_t innerOffset, std::int32_t centre = 384);

  // The place of a glyph centred on sample h, 0 <= h <= outLast.
  GlyphPlace place(std::int32_t h) const;

 private:
  GlyphPlace onArc(std::int32_t h) const;

  const OutlineModel& outline_;
  std::int32_t offset_;
  std::int32_t centre_;
  bool walksArc_;
  // The ellipse's points from the bottom clockwise on the screen, and the length of the
  // polyline through them up to each point, all in single precision.
  std::array<float, kArcPoints> arcX_{};
  std::array<float, kArcPoints> arcY_{};
  std::array<float, kArcPoints> arcLen_{};
  float arcTotal_ = 0;
};

// Lays one text ring just inside ringOffset: both lines measured, ringOffset moved inward
// by the tallest glyph plus one pixel, the clockwise line over the top and the
// counter-clockwise line centred on the bottom, sharing the whole outline in proportion to
// their widths; with the band of an inverted ring first, the corner stars of a polygonal
// ring next and the underline last. Two empty texts lay nothing. Texts that measure no width
// at all, and an outline with fewer than two samples, have nothing to spread and lay nothing
// either, like empty texts: ringOffset keeps its value after the indent.
void cirstring(const RingContext& ring, const RingLine& clockwise, const RingLine& counterClockwise,
               bool underline, bool inverted);

}  // namespace velmo
