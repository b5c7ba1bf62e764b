#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "outline/outline_model.h"
#include "paint/canvas.h"
#include "paint/color.h"
#include "paint/geometry.h"
#include "render/text_ring.h"

namespace velmo {

// One boundary of a ring, point j lying opposite outline sample j: on a round outline the
// ellipse at `offset` from the outline, on a polygonal one the given offset line.
struct RingBoundary {
  const OutlineModel& outline;
  std::int32_t offset;
  const OutlineModel::LineTable& lineX;
  const OutlineModel::LineTable& lineY;
  std::int32_t centre = kCanvasCentre;  // the canvas pixel of the seal centre on both axes

  // Point j on the working canvas, 0 <= j <= outLast; a round outline needs outLast > 0.
  Point point(std::int32_t j) const;
};

// The current ring's inner boundary (ringOffset, the outline's offset line) and its outer
// boundary (prevRingOffset, the line as it stood when the ring began).
RingBoundary innerBoundary(const RingContext& ring);
RingBoundary outerBoundary(const RingContext& ring);

// The sample before j round the closed outline (outLast > 0): j - 1, and outLast - 1 before
// sample 0, since the last sample repeats the first.
std::int32_t previousSample(std::int32_t j, std::int32_t outLast);

// The band's piece between the boundary points before j and at j: inner, outer, outer,
// inner, in that order.
std::array<Point, 4> bandQuadrilateral(const RingBoundary& inner, const RingBoundary& outer,
                                       std::int32_t j);

// A closed line of 2 x 2 blocks (2 scale x 2 scale) in `color` through every point of the
// boundary, the colour set as the working canvas's pen before each piece. An outline with
// fewer than two samples has no line round it and draws nothing.
void drawBoundaryLine(Canvas& working, const RingBoundary& boundary, Color color, int scale = 1);

// A corner of a polygonal outline where a star stands: the sample, the angle handed to
// rotchar (the corner's radial direction turned to read like a clockwise glyph) and the
// anchor on the inner boundary's corner point.
struct CornerStar {
  std::int32_t sample = 0;
  std::int32_t angle = 0;
  Point anchor;
};

// The corners of the outline: consecutive samples at one point that belong to different
// edges, the last sample compared with the first. Sample 0 is copied into the entries after
// the last sample where the tables have room for it. centre: the canvas pixel of the seal
// centre on both axes.
std::vector<CornerStar> findCornerStars(OutlineModel& outline, std::int32_t centre = kCanvasCentre);

// Fills the ring between its outer and inner boundary with ink, one quadrilateral per
// sample; the ring's glyphs then cut white letters out of it.
void ringband(const RingContext& ring);

// The star glyph at every corner of a polygonal ring's inner boundary, in the clockwise
// line's size and style; merge as the ring's inverted flag. Leaves the star font set.
void cornerstars(const RingContext& ring, std::int32_t size, std::uint8_t style, bool merge);

// The ring's underline along its inner boundary: ink, or white on an inverted ring's band.
void ringuline(const RingContext& ring, bool inverted);

}  // namespace velmo
