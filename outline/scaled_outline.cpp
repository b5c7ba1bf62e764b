#include "outline/scaled_outline.h"

#include "paint/arith.h"

namespace velmo {

namespace {

constexpr std::uint8_t kFreePolyline = 2;

}  // namespace

void buildScaledOutline(const OutlineModel& plain, OutlineModel& fine) {
  const std::int32_t scale = fine.scale;
  fine.trig = plain.trig;
  fine.shapeKind = plain.shapeKind;
  fine.vertCount = plain.vertCount;
  for (int j = OutlineModel::VertexTable::kFirst; j <= OutlineModel::VertexTable::kLast; ++j) {
    fine.vertX[j] = wrapMul(plain.vertX[j], scale);
    fine.vertY[j] = wrapMul(plain.vertY[j], scale);
  }
  fine.vertPenUp = plain.vertPenUp;
  fine.outLast = -1;
  fine.lineLast = -1;
  if (plain.isRound) {
    // circling takes mock-up pixels and multiplies them by the model's scale itself.
    fine.circling(plain.semiA / 5, plain.semiB / 5);
    fine.semiA = wrapMul(plain.semiA, scale);
    fine.semiB = wrapMul(plain.semiB, scale);
    return;
  }
  fine.semiA = wrapMul(plain.semiA, scale);
  fine.semiB = wrapMul(plain.semiB, scale);
  // A build that meets a table's end keeps what fits, as the plain outline does.
  if (plain.shapeKind == kFreePolyline) {
    static_cast<void>(fine.buildPolyline());
  } else {
    static_cast<void>(fine.buildClosedPolygon());
  }
}

}  // namespace velmo
