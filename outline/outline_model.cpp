/*
 * Turns an outline, held as semi-axes or as a list of vertices, into a table of samples, and in
 * copy pen mode also draws it on the mock-up. rebuildIn chooses circling or one of the two
 * builders by shapeKind. The builders empty the table by setting outLast to -1, then hand edges to
 * liningt, which appends samples through nextSample. For each edge liningt also records a foot,
 * the point of the edge's line nearest the centre, which offsetline later shifts.
 */
#include "outline/outline_model.h"

#include <cmath>
#include <numbers>
#include <span>

#include "paint/arith.h"

namespace velmo {

namespace {

constexpr int kMockupCentre = 77;

// The first failure of a build is the one its caller hears of.
BuildResult firstFailure(BuildResult soFar, BuildResult next) {
  return soFar == BuildResult::Ok ? next : soFar;
}

// x + (delta * m) div steps: the m-th of steps equal steps from x along delta.
std::int32_t stepAlong(std::int32_t x, std::int32_t delta, std::int32_t m, std::int32_t steps) {
  // Multiplying before dividing keeps rounding from building up: x 10, delta 100, steps 150 gives
  // 60 at m = 75 and exactly 110 at m = 150. steps must not be 0.
  return wrapAdd(x, wrapMul(delta, m) / steps);
}

}  // namespace

// The canvas is not copied, so this model keeps drawing on the mock-up it already has. A field
// added to the model has to be added here by hand.
void OutlineModel::copyModelFrom(const OutlineModel& other) {
  trig = other.trig;
  scale = other.scale;
  shapeKind = other.shapeKind;
  isRound = other.isRound;
  semiA = other.semiA;
  semiB = other.semiB;
  vertCount = other.vertCount;
  vertX = other.vertX;
  vertY = other.vertY;
  vertPenUp = other.vertPenUp;
  edgeSteps = other.edgeSteps;
  edgeFootX = other.edgeFootX;
  edgeFootY = other.edgeFootY;
  outLast = other.outLast;
  outX = other.outX;
  outY = other.outY;
  outNX = other.outNX;
  outNY = other.outNY;
  outAng = other.outAng;
  offX = other.offX;
  offY = other.offY;
  lineLast = other.lineLast;
  lineX = other.lineX;
  lineY = other.lineY;
}

// outLast is the index of the last sample, -1 when there is none. On false it is unchanged, so the
// samples already stored stay valid.
bool OutlineModel::nextSample() {
  if (outLast < -1 || outLast >= sampleCapacity() - 1) {
    return false;
  }
  ++outLast;
  return true;
}

// Takes mock-up pixels and stores model units: a = 40 at scale 1 gives semiA 200. The whole sample
// table is replaced, not appended to.
void OutlineModel::circling(std::int32_t a, std::int32_t b) {
  if (mockup_.pen.mode == PenMode::Copy) {
    mockup_.ellipse(wrapSub(kMockupCentre, a), wrapSub(kMockupCentre, b), wrapAdd(kMockupCentre, a),
                    wrapAdd(kMockupCentre, b));
  }
  isRound = true;
  a = a < 0 ? wrapSub(0, a) : a;
  b = b < 0 ? wrapSub(0, b) : b;
  semiA = wrapMul(wrapMul(5, a), scale);
  semiB = wrapMul(wrapMul(5, b), scale);
  const std::int32_t scaledA = wrapMul(a, scale);
  const std::int32_t scaledB = wrapMul(b, scale);
  constexpr int samples = 1440;
  const std::span<std::int32_t> xs = outX.run(0, samples - 1);
  const std::span<std::int32_t> ys = outY.run(0, samples - 1);
  const std::span<std::int32_t> angles = outAng.run(0, samples - 1);
  for (int i = 0; i < samples; ++i) {
    xs[i] = wrapMul(scaledA, trig.costab[i + 360]) / 200;
    ys[i] = wrapMul(scaledB, trig.sintab[i + 360]) / 200;
    // Angles run against the sample index and stay in 0..1439: sample 0 has 0, sample 1 has 1439.
    angles[i] = (2880 - i) % 1440;
  }
  outLast = samples - 1;
}

// Works in quarter degrees, 1440 to a turn: the arctangent gives the first quadrant, and the two
// mirrorings extend it by the signs of the foot. (10, 10) gives 180, (-10, 0) gives 1080, and a
// foot at the centre gives 0.
std::int32_t OutlineModel::angleOfDirection(std::int32_t footX, std::int32_t footY) {
  std::int32_t a = 360;
  if (footX != 0) {
    const Real ratio = std::fabs(static_cast<Real>(footY) / static_cast<Real>(footX));
    a = roundHalfEven(std::atan(ratio) * 180.0L * (1.0L / std::numbers::pi_v<Real>)*4.0L);
  }
  if (footX < 0) {
    a = 720 - a;
  }
  if (footY < 0) {
    a = 1440 - a;
  }
  return (1800 - a) % 1440;
}

// One and a half steps per model unit of length: dx 30, dy 40 has length 50 and gets 75 steps.
std::int32_t OutlineModel::stepsForEdge(std::int32_t dx, std::int32_t dy) {
  const std::int32_t lengthSquared = wrapAdd(wrapMul(dx, dx), wrapMul(dy, dy));
  return roundHalfEven(std::sqrt(static_cast<Real>(lengthSquared)) * 1.5L);
}

BuildResult OutlineModel::liningt(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2, std::int32_t edge, bool addSamples) {
  if (!EdgeTable::holds(edge)) {
    return BuildResult::VertexCountOutOfRange;
  }
  isRound = false;
  if (mockup_.pen.mode == PenMode::Copy && addSamples) {
    mockup_.pen.color = clBlack;
    mockup_.moveTo(x1 / 5 + kMockupCentre, y1 / 5 + kMockupCentre);
    mockup_.lineTo(x2 / 5 + kMockupCentre, y2 / 5 + kMockupCentre);
  }

  const std::int32_t dx = wrapSub(x2, x1);
  const std::int32_t dy = wrapSub(y2, y1);
  const std::int32_t lengthSquared = wrapAdd(wrapMul(dx, dx), wrapMul(dy, dy));
  std::int32_t footX = x1;
  std::int32_t footY = y1;
  // A zero-length edge keeps its vertex as the foot instead of dividing 0 by 0.
  if (lengthSquared != 0) {
    // t places the foot along the edge, 0 at the first end and 1 at the second. From (-50, 100) to
    // (150, 100) it is 10000 / 40000 = 0.25, so the foot is (0, 100). It is not clamped, so the
    // foot may lie beyond either end.
    const std::int32_t along = wrapSub(wrapSub(0, wrapMul(x1, dx)), wrapMul(dy, y1));
    const float t = toSingle(static_cast<Real>(along) / static_cast<Real>(lengthSquared));
    footX = roundHalfEven(static_cast<Real>(dx) * t + static_cast<Real>(x1));
    footY = roundHalfEven(static_cast<Real>(dy) * t + static_cast<Real>(y1));
  }
  const std::int32_t steps = stepsForEdge(dx, dy);

  edgeFootX[edge] = footX;
  edgeFootY[edge] = footY;
  if (!addSamples) {
    return BuildResult::Ok;
  }
  edgeSteps[edge] = steps;
  // Also keeps stepAlong from dividing by zero.
  if (steps <= 0) {
    return BuildResult::Ok;
  }
  const std::int32_t angle = angleOfDirection(footX, footY);
  // Both ends are included, so an edge of 75 steps adds 76 samples and joined edges repeat their
  // shared vertex.
  for (std::int32_t m = 0; m <= steps; ++m) {
    if (!nextSample()) {
      return BuildResult::SampleTableFull;
    }
    outNX[outLast] = footX;
    outNY[outLast] = footY;
    outX[outLast] = stepAlong(x1, dx, m, steps);
    outY[outLast] = stepAlong(y1, dy, m, steps);
    outAng[outLast] = angle;
  }
  return BuildResult::Ok;
}

// Vertices are numbered from 1; entry 0 is left for wrapoutline to fill.
BuildResult OutlineModel::addVertex(std::int32_t x, std::int32_t y) {
  if (vertCount < 0 || vertCount >= kMaxVertices) {
    return BuildResult::VertexCountOutOfRange;
  }
  ++vertCount;
  vertX[vertCount] = x;
  vertY[vertCount] = y;
  return BuildResult::Ok;
}

BuildResult OutlineModel::buildClosedPolygon() {
  outLast = -1;
  if (vertCount > kMaxVertices) {
    return BuildResult::VertexCountOutOfRange;
  }
  BuildResult result = BuildResult::Ok;
  // The last vertex repeats the first, so a rectangle has five vertices and four edges. The loop
  // goes on after a full sample table, so later edges still get their feet and step counts.
  for (std::int32_t c = 1; c <= vertCount - 1; ++c) {
    result = firstFailure(result, liningt(vertX[c], vertY[c], vertX[c + 1], vertY[c + 1], c, true));
  }
  return result;
}

BuildResult OutlineModel::buildPolyline() {
  outLast = -1;
  if (vertCount > kMaxVertices || !VertexTable::holds(vertCount)) {
    return BuildResult::VertexCountOutOfRange;
  }
  vertPenUp[1] = 0;
  BuildResult result = BuildResult::Ok;
  for (std::int32_t c = 1; c <= vertCount - 1; ++c) {
    // The flag of an edge's end vertex governs that edge: 0 draws and samples it, 1 records only
    // its foot.
    const std::int32_t penUp = vertPenUp[c + 1];
    if (penUp == 0 || penUp == 1) {
      result = firstFailure(result,
                            liningt(vertX[c], vertY[c], vertX[c + 1], vertY[c + 1], c, penUp == 0));
    }
  }
  // The closing edge is recorded whatever the count, so even a polyline of no vertex or one
  // is polygonal (with one vertex the edge runs from vertex 1 to itself).
  return firstFailure(
      result, liningt(vertX[1], vertY[1], vertX[vertCount], vertY[vertCount], vertCount, false));
}

BuildResult OutlineModel::initthat() {
  return rebuildIn(PenMode::Copy);
}

BuildResult OutlineModel::rebuildSamples() {
  return rebuildIn(PenMode::NotXor);
}

// Drawing happens only in copy mode, so passing NotXor rebuilds the tables without touching the
// mock-up's pixels. The caller's pen mode is put back afterwards, even when the build reports a
// failure.
BuildResult OutlineModel::rebuildIn(PenMode mode) {
  const PenMode remembered = mockup_.pen.mode;
  mockup_.pen.mode = mode;
  BuildResult result = BuildResult::Ok;
  if (roundKind(shapeKind)) {
    circling(semiA / 5, semiB / 5);
  } else if (shapeKind == 1 || shapeKind == 3) {
    result = buildClosedPolygon();
  } else if (shapeKind == 2) {
    result = buildPolyline();
  }
  mockup_.pen.mode = remembered;
  return result;
}

}  // namespace velmo
