// The offset line: a polygonal outline moved toward or away from the centre, edge by edge.
#include <cmath>

#include "outline/outline_model.h"
#include "paint/arith.h"

namespace velmo {

BuildResult OutlineModel::liningt2(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                   std::int32_t y2, std::int32_t steps) {
  if (steps <= 0) {
    return BuildResult::Ok;
  }
  const std::int32_t dx = wrapSub(x2, x1);
  const std::int32_t dy = wrapSub(y2, y1);
  for (std::int32_t m = 0; m <= steps; ++m) {
    if (lineLast < -1 || lineLast >= lineCapacity() - 1) {
      return BuildResult::OffsetLineFull;
    }
    ++lineLast;
    lineX[lineLast] = wrapAdd(x1, wrapMul(dx, m) / steps);
    lineY[lineLast] = wrapAdd(y1, wrapMul(dy, m) / steps);
  }
  return BuildResult::Ok;
}

SlopeLine OutlineModel::getuline(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 std::int32_t px, std::int32_t py) {
  const std::int32_t rise = wrapSub(y2, y1);
  SlopeLine line;
  // A vertical direction gets twice its rise as a finite stand-in for the infinite slope.
  line.k = x2 == x1 ? toSingle(wrapMul(rise, 2))
                    : toSingle(static_cast<Real>(rise) / static_cast<Real>(wrapSub(x2, x1)));
  line.b = toSingle(static_cast<Real>(py) - static_cast<Real>(px) * line.k);
  return line;
}

Point OutlineModel::getsline(SlopeLine first, SlopeLine second) {
  const Real slopeGap = static_cast<Real>(first.k) - static_cast<Real>(second.k);
  const Real interceptGap = static_cast<Real>(second.b) - static_cast<Real>(first.b);
  // Parallel lines are taken to cross far out, where nothing is drawn.
  const float u =
      slopeGap == 0 ? toSingle(interceptGap * 100000.0L) : toSingle(interceptGap / slopeGap);
  const float v = toSingle(static_cast<Real>(first.k) * u + static_cast<Real>(first.b));
  return {roundHalfEven(u), roundHalfEven(v)};
}

void OutlineModel::copyEntry(int to, int from) {
  vertX[to] = vertX[from];
  vertY[to] = vertY[from];
  edgeSteps[to] = edgeSteps[from];
  edgeFootX[to] = edgeFootX[from];
  edgeFootY[to] = edgeFootY[from];
}

BuildResult OutlineModel::wrapoutline() {
  const std::int32_t n = vertCount;
  if (n < 0 || n > kMaxVertices) {
    return BuildResult::VertexCountOutOfRange;
  }
  if (shapeKind == 2) {
    // Vertex 0 is the last vertex and edge 0 the closing edge.
    copyEntry(0, n);
    copyEntry(n + 1, 1);
    copyEntry(n + 2, 2);
    copyEntry(n + 3, 3);
  } else {
    // Vertex n repeats vertex 1, so the vertex before vertex 1 is vertex n - 1.
    copyEntry(0, n - 1);
    copyEntry(n, 1);
    copyEntry(n + 1, 2);
    copyEntry(n + 2, 3);
  }
  return BuildResult::Ok;
}

namespace {

// The sides of the outline as the offset line meets them at its corners. A segment of length
// 0 (a vertex repeated) has no direction: the corner at it is where the sides before and after
// it meet, so it is passed over in both directions. The wrapped tables repeat with the
// outline's period (vertCount - 1 segments for a closed polygon, vertCount for a free
// polyline), so a search past either end continues at the other.
class OutlineSides {
 public:
  explicit OutlineSides(const OutlineModel& outline)
      : outline_(outline),
        last_(outline.vertCount + 1),
        period_(outline.shapeKind == 2 ? outline.vertCount : outline.vertCount - 1) {}

  // The side the corner at vertex v is reached along: segment v - 1, or the nearest segment
  // before it that has a length.
  std::int32_t sideBefore(std::int32_t v) const { return nearestWithLength(v - 1, -1); }
  // The side that leaves the corner at vertex v: segment v, or the nearest one after it that
  // has a length.
  std::int32_t sideFrom(std::int32_t v) const { return nearestWithLength(v, 1); }

 private:
  bool hasLength(std::int32_t j) const {
    return outline_.vertX[j] != outline_.vertX[j + 1] || outline_.vertY[j] != outline_.vertY[j + 1];
  }

  // The segment j itself when it has a length or when no segment of the period has one (the
  // outline is a single point), else the first one that has, stepping by `step`.
  std::int32_t nearestWithLength(std::int32_t j, std::int32_t step) const {
    if (period_ <= 0 || hasLength(j)) {
      return j;
    }
    std::int32_t k = j;
    for (std::int32_t tried = 1; tried < period_; ++tried) {
      k += step;
      if (k < 0) {
        k += period_;
      } else if (k > last_) {
        k -= period_;
      }
      if (hasLength(k)) {
        return k;
      }
    }
    return j;
  }

  const OutlineModel& outline_;
  std::int32_t last_;    // the last segment the wrapped tables hold
  std::int32_t period_;  // segments before the outline repeats
};

}  // namespace

BuildResult OutlineModel::offsetline(std::int32_t d) {
  lineLast = -1;
  if (const BuildResult wrapped = wrapoutline(); wrapped != BuildResult::Ok) {
    return wrapped;
  }
  const std::int32_t n = vertCount;
  for (std::int32_t j = 0; j <= n + 1; ++j) {
    const std::int32_t footX = edgeFootX[j];
    const std::int32_t footY = edgeFootY[j];
    const std::int32_t footSquared = wrapAdd(wrapMul(footX, footX), wrapMul(footY, footY));
    Real normalX = footX;
    Real normalY = footY;
    Real length = std::sqrt(static_cast<Real>(footSquared));
    if (footSquared == 0) {
      // The edge's line runs through the centre: move along the edge's own normal instead.
      const std::int32_t dx = wrapSub(vertX[j + 1], vertX[j]);
      const std::int32_t dy = wrapSub(vertY[j + 1], vertY[j]);
      const std::int32_t edgeSquared = wrapAdd(wrapMul(dx, dx), wrapMul(dy, dy));
      normalX = dy;
      normalY = -static_cast<Real>(dx);
      length = std::sqrt(static_cast<Real>(edgeSquared));
      if (edgeSquared == 0) {
        offX[j] = footX;
        offY[j] = footY;
        continue;
      }
    }
    const float f = toSingle(static_cast<Real>(d) / length);
    const float ax = toSingle(normalX * f);
    const float ay = toSingle(normalY * f);
    offX[j] = roundHalfEven(static_cast<Real>(footX) + ax);
    offY[j] = roundHalfEven(static_cast<Real>(footY) + ay);
  }

  // Segment j runs from vertex j to vertex j + 1 and is moved through (offX[j], offY[j]).
  const auto moved = [this](std::int32_t j) {
    return getuline(vertX[j], vertY[j], vertX[j + 1], vertY[j + 1], offX[j], offY[j]);
  };
  const OutlineSides sides(*this);
  for (std::int32_t i = 0; i <= n - 1; ++i) {
    // The offset corners at both ends of segment i + 1, each where the moved sides meeting
    // there cross.
    const Point from = getsline(moved(sides.sideBefore(i + 1)), moved(sides.sideFrom(i + 1)));
    const Point to = getsline(moved(sides.sideBefore(i + 2)), moved(sides.sideFrom(i + 2)));
    if (const BuildResult added = liningt2(from.x, from.y, to.x, to.y, edgeSteps[i + 1]);
        added != BuildResult::Ok) {
      return added;
    }
  }
  return BuildResult::Ok;
}

}  // namespace velmo
