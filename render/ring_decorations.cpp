/*
 * Draws a ring's filled band, the stars at its corners and the line along its inner edge. The
 * current and previous ring offsets and offset lines must be set beforehand: round outlines
 * compute boundary points from the offsets, others read the stored lines. The band walks both
 * boundaries together, while the line and the stars need only the current one.
 */
#include "render/ring_decorations.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "paint/arith.h"
#include "render/lines.h"

namespace velmo {

Point RingBoundary::point(std::int32_t j) const {
  if (!outline.isRound) {
    return {wrapAdd(lineX[j], centre), wrapAdd(lineY[j], centre)};
  }
  // Spreads samples 0 to outLast over 1440 quarter-degrees: with outLast 720, sample 180 gives q =
  // 360 and sample 720 gives 1440, so the tables must reach index 1800. The drawing functions
  // return early on outLast 0, which would divide by zero here.
  const std::int32_t q = j * 1440 / outline.outLast;
  const auto& sintab = outline.trig.sintab;
  const auto& costab = outline.trig.costab;
  const std::int32_t x = wrapMul(costab[360 + q], wrapAdd(outline.semiA, offset)) / 1000;
  const std::int32_t y = wrapMul(sintab[360 + q], wrapAdd(outline.semiB, offset)) / 1000;
  return {wrapAdd(x, centre), wrapAdd(y, centre)};
}

RingBoundary innerBoundary(const RingContext& ring) {
  return {ring.outline, ring.state.ringOffset, ring.outline.lineX, ring.outline.lineY,
          kCanvasCentre * ring.outline.scale};
}

RingBoundary outerBoundary(const RingContext& ring) {
  return {ring.outline, ring.state.prevRingOffset, ring.state.prevLineX, ring.state.prevLineY,
          kCanvasCentre * ring.outline.scale};
}

// Adding outLast keeps the remainder from going negative. With outLast 4, samples 0 and 4 both get
// 3, so sample outLast is never a predecessor.
std::int32_t previousSample(std::int32_t j, std::int32_t outLast) {
  return (j - 1 + outLast) % outLast;
}

std::array<Point, 4> bandQuadrilateral(const RingBoundary& inner, const RingBoundary& outer,
                                       std::int32_t j) {
  const std::int32_t before = previousSample(j, inner.outline.outLast);
  // Corners go round the perimeter; swapping the last two would make the quadrilateral cross
  // itself.
  return {inner.point(before), outer.point(before), outer.point(j), inner.point(j)};
}

void drawBoundaryLine(Canvas& working, const RingBoundary& boundary, Color color, int scale) {
  const std::int32_t outLast = boundary.outline.outLast;
  if (outLast <= 0) {
    return;
  }
  working.pen.color = color;
  PlotlineBatch lines(working, 2 * scale);
  for (std::int32_t j = 0; j <= outLast; ++j) {
    const Point from = boundary.point(previousSample(j, outLast));
    const Point to = boundary.point(j);
    lines.plotline(from.x, from.y, to.x, to.y);
  }
  // Long lines may still be held in the batch, so without this they would be missing.
  lines.finish();
}

std::vector<CornerStar> findCornerStars(OutlineModel& outline, std::int32_t centre) {
  const std::int32_t last = outline.outLast;
  // The entry after the last sample takes a copy of sample 0; an outline that fills the
  // sample table has no such entry and is compared with sample 0 itself.
  std::int32_t afterLast = 0;
  if (last + 1 >= 0 && last + 1 < outline.sampleCapacity()) {
    afterLast = last + 1;
    outline.outX[afterLast] = outline.outX[0];
    outline.outY[afterLast] = outline.outY[0];
    outline.outNX[afterLast] = outline.outNX[0];
    outline.outNY[afterLast] = outline.outNY[0];
  }
  std::vector<CornerStar> corners;
  for (std::int32_t k = 0; k <= last; ++k) {
    const std::int32_t next = k < last ? k + 1 : afterLast;
    // A corner is stored as two neighbouring samples at one position with different normals; a
    // repeated sample with the same normal gives no star.
    const bool samePoint =
        outline.outX[k] == outline.outX[next] && outline.outY[k] == outline.outY[next];
    const bool otherEdge =
        outline.outNX[k] != outline.outNX[next] || outline.outNY[k] != outline.outNY[next];
    if (samePoint && otherEdge) {
      const std::int32_t a = OutlineModel::angleOfDirection(outline.outX[k], outline.outY[k]);
      // The added half turn may carry the angle past 1439, which rotchar reduces again.
      corners.push_back(
          {k, a + 720, {wrapAdd(outline.lineX[k], centre), wrapAdd(outline.lineY[k], centre)}});
    }
  }
  return corners;
}

void ringband(const RingContext& ring) {
  Canvas& working = ring.working;
  // Pen and brush take the ink colour even when the outline is empty and no band follows.
  working.pen.color = ring.inkColor;
  working.brush.color = ring.inkColor;
  if (ring.outline.outLast <= 0) {
    return;
  }
  const RingBoundary inner = innerBoundary(ring);
  const RingBoundary outer = outerBoundary(ring);
  for (std::int32_t j = 0; j <= ring.outline.outLast; ++j) {
    const std::array<Point, 4> corners = bandQuadrilateral(inner, outer, j);
    working.polygon(corners);
  }
}

void cornerstars(const RingContext& ring, std::int32_t size, std::uint8_t style, bool merge) {
  const std::string_view star(&ring.star.character, 1);
  for (const CornerStar& corner :
       findCornerStars(ring.outline, kCanvasCentre * ring.outline.scale)) {
    ring.glyphs.setsf(size, ring.star.font, style);
    ring.glyphs.rotchar(star, corner.angle, corner.anchor.x, corner.anchor.y,
                        ring.options.upsideDownStars, merge);
  }
}

void ringuline(const RingContext& ring, bool inverted) {
  drawBoundaryLine(ring.working, innerBoundary(ring), inverted ? clWhite : ring.inkColor,
                   ring.outline.scale);
}

}  // namespace velmo
