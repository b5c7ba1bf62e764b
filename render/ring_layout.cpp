#include "render/ring_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "paint/arith.h"
#include "render/ring_decorations.h"

namespace velmo {

namespace {

constexpr std::uint8_t kFreePolyline = 2;
constexpr std::int32_t kBorderGap = 10;

std::int32_t squaredDistance(const OutlineModel& outline, std::int32_t k) {
  return wrapAdd(wrapMul(outline.outX[k], outline.outX[k]),
                 wrapMul(outline.outY[k], outline.outY[k]));
}

// A free polyline has no size of its own: it takes the distance from the centre to its
// nearest sample (the first of equals) as both semi-axes, the room the border checks.
void sizeFreePolyline(OutlineModel& outline) {
  std::int32_t nearest = squaredDistance(outline, 0);
  for (std::int32_t k = 1; k <= outline.outLast; ++k) {
    nearest = std::min(nearest, squaredDistance(outline, k));
  }
  outline.semiA = roundHalfEven(std::sqrt(static_cast<Real>(nearest)));
  outline.semiB = outline.semiA;
}

}  // namespace

RingLine ringLineOf(const TextLineSettings& line) {
  return {line.text, line.font, line.size, line.style};
}

void cirall(const RingContext& ring, const RingLayoutSettings& settings) {
  RingState& state = ring.state;
  OutlineModel& outline = ring.outline;
  state.firstRing = true;
  std::int32_t total = 0;
  for (const RingRowSettings& row : settings.rings) {
    total +=
        static_cast<std::int32_t>(row.clockwise.text.size() + row.counterClockwise.text.size());
  }
  state.ringTextTotal = total;
  state.ringProgress = 2 * total;
  ProgressSink& gauge = ring.options.progress;
  gauge.show(false);
  gauge.setMaxValue(4 * total);
  gauge.setProgress(state.ringProgress);
  gauge.show(true);

  for (const RingRowSettings& row : settings.rings) {
    cirstring(ring, ringLineOf(row.clockwise), ringLineOf(row.counterClockwise), row.underline,
              row.inverted);
  }

  state.ringOffset = wrapSub(state.ringOffset, kBorderGap * ring.options.scale);
  if (outline.shapeKind == kFreePolyline) {
    sizeFreePolyline(outline);
  }
  const bool roomInside =
      wrapAdd(outline.semiA, state.ringOffset) > 0 && wrapAdd(outline.semiB, state.ringOffset) > 0;
  if (!roomInside || !settings.border) {
    return;
  }
  if (!outline.isRound) {
    // An offset line that does not fit keeps the points that do; the border follows them.
    static_cast<void>(outline.offsetline(state.ringOffset));
  }
  drawBoundaryLine(ring.working, innerBoundary(ring), ring.inkColor, ring.options.scale);
}

}  // namespace velmo
