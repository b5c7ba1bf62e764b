// Protects the outline samples that every renderer follows: circles, edges, polygons,
// polylines, the rebuild after loading, the mock-up drawing and the table limits.
#include "outline/outline_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "paint/canvas.h"

namespace velmo {
namespace {

class OutlineModelTest : public ::testing::Test {
 protected:
  OutlineModelTest() : mockup(154, 154), model(std::make_unique<OutlineModel>(mockup)) {
    model->initcs();
  }

  void setVertices(const std::vector<Point>& points) {
    model->vertCount = 0;
    for (const Point& p : points) {
      ASSERT_EQ(model->addVertex(p.x, p.y), BuildResult::Ok);
    }
  }

  void expectSample(int k, int x, int y, int angle) {
    EXPECT_EQ(model->outX[k], x) << "sample " << k;
    EXPECT_EQ(model->outY[k], y) << "sample " << k;
    EXPECT_EQ(model->outAng[k], angle) << "sample " << k;
  }

  Canvas mockup;
  std::unique_ptr<OutlineModel> model;  // the tables are too big for the stack
};

const std::vector<Point> kSquare = {
    {-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {-100, -100}};

// Tables take their whole index range, -1 included, and refuse any index beyond it.
TEST(IndexedTableTest, ChecksEveryIndex) {
  OutlineModel::VertexTable table;
  table[-1] = 5;
  table[1000] = 7;
  EXPECT_EQ(table[-1], 5);
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(table[1000], 7);
  EXPECT_THROW(table[-2], std::out_of_range);
  EXPECT_THROW(table[1001], std::out_of_range);
  EXPECT_THROW(table[INT_MIN], std::out_of_range);
}

// The default circle runs bottom, left, top, right with the text angle of each quarter.
TEST_F(OutlineModelTest, CirclingBuildsTheDefaultCircle) {
  model->circling(70, 70);
  EXPECT_TRUE(model->isRound);
  EXPECT_EQ(model->semiA, 350);
  EXPECT_EQ(model->semiB, 350);
  EXPECT_EQ(model->outLast, 1439);
  struct Case {
    int k, x, y, angle;
  };
  for (const Case& c : {Case{0, 0, 350, 0}, Case{360, -350, 0, 1080}, Case{720, 0, -350, 720},
                        Case{1080, 350, 0, 360}, Case{1439, 1, 350, 1}}) {
    expectSample(c.k, c.x, c.y, c.angle);
  }
}

// The sign of the semi-axes is ignored for the samples and the stored size.
TEST_F(OutlineModelTest, CirclingIgnoresTheSignOfTheAxes) {
  model->circling(-70, 20);
  EXPECT_EQ(model->semiA, 350);
  EXPECT_EQ(model->semiB, 100);
  expectSample(0, 0, 100, 0);
  expectSample(360, -350, 0, 1080);
  expectSample(720, 0, -100, 720);
}

// One sampled edge: its foot point, step count, samples from end to end and single angle.
TEST_F(OutlineModelTest, LiningtSamplesOneEdge) {
  struct Case {
    int x1, y1, x2, y2;
    int footX, footY, steps;
    int probe, probeX, probeY;
    int angle;
  };
  const Case cases[] = {
      {-100, -100, 100, -100, 0, -100, 300, 150, 0, -100, 720},
      {200, 0, 0, 200, 100, 100, 424, 212, 100, 100, 180},
      {0, -300, 300, 0, 150, -150, 636, 318, 150, -150, 540},
      {-50, 80, -50, -80, -50, 0, 240, 120, -50, 0, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "edge " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    model->circling(10, 10);
    model->outLast = -1;
    ASSERT_EQ(model->liningt(c.x1, c.y1, c.x2, c.y2, 1, true), BuildResult::Ok);
    EXPECT_FALSE(model->isRound);
    EXPECT_EQ(model->edgeFootX[1], c.footX);
    EXPECT_EQ(model->edgeFootY[1], c.footY);
    EXPECT_EQ(model->edgeSteps[1], c.steps);
    ASSERT_EQ(model->outLast, c.steps);
    expectSample(0, c.x1, c.y1, c.angle);
    expectSample(c.probe, c.probeX, c.probeY, c.angle);
    expectSample(c.steps, c.x2, c.y2, c.angle);
    for (int k = 0; k <= c.steps; ++k) {
      ASSERT_EQ(model->outAng[k], c.angle) << k;
      ASSERT_EQ(model->outNX[k], c.footX) << k;
      ASSERT_EQ(model->outNY[k], c.footY) << k;
    }
  }
}

// Step counts are 1.5 times the length rounded half to even.
TEST_F(OutlineModelTest, StepCountsRoundHalfToEven) {
  struct Case {
    int length, steps;
  };
  for (const Case& c : {Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{5, 8}, Case{7, 10}}) {
    model->outLast = -1;
    ASSERT_EQ(model->liningt(10, 20, 10 + c.length, 20, 1, true), BuildResult::Ok);
    EXPECT_EQ(model->edgeSteps[1], c.steps) << "length " << c.length;
    EXPECT_EQ(model->outLast, c.steps) << "length " << c.length;
  }
}

// The foot's fraction along the edge is stored in single precision before the foot is
// rounded; these edges sit where that rounding decides the foot (in extended precision each
// would give the second foot). From tests/outline/rounding_cases.py.
TEST_F(OutlineModelTest, FootFractionIsSinglePrecision) {
  const struct {
    int x1, y1, x2, y2;
    Point foot, extendedFoot;
  } cases[] = {
      {-375, -380, -350, -355, {3, -2}, {2, -2}},
      {-380, -375, -355, -350, {-2, 3}, {-2, 2}},
      {109, 180, 215, 74, {144, 145}, {144, 144}},
      {-121, -198, -181, -138, {-159, -160}, {-160, -160}},
      {-253, 336, -106, 287, {75, 227}, {76, 226}},
      {233, 230, -24, -27, {1, -2}, {2, -2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    model->outLast = -1;
    ASSERT_EQ(model->liningt(c.x1, c.y1, c.x2, c.y2, 1, true), BuildResult::Ok);
    EXPECT_EQ((Point{model->edgeFootX[1], model->edgeFootY[1]}), c.foot);
    EXPECT_NE(c.foot, c.extendedFoot);
    EXPECT_EQ((Point{model->outNX[0], model->outNY[0]}), c.foot);
    EXPECT_EQ(model->outAng[0], OutlineModel::angleOfDirection(c.foot.x, c.foot.y));
  }
}

// Appended edges continue the list; an edge added without samples only records its foot.
TEST_F(OutlineModelTest, UnsampledEdgeRecordsOnlyItsFoot) {
  model->circling(70, 70);
  model->edgeSteps[4] = 77;
  model->outLast = 9;
  ASSERT_EQ(model->liningt(-100, -100, 100, -100, 4, false), BuildResult::Ok);
  EXPECT_FALSE(model->isRound);
  EXPECT_EQ(model->edgeFootX[4], 0);
  EXPECT_EQ(model->edgeFootY[4], -100);
  EXPECT_EQ(model->edgeSteps[4], 77);
  EXPECT_EQ(model->outLast, 9);
  ASSERT_EQ(model->liningt(-100, -100, 100, -100, 4, true), BuildResult::Ok);
  EXPECT_EQ(model->outLast, 310);
  expectSample(10, -100, -100, 720);
}

// A zero-length edge (or one whose squared length wraps to 0) takes its vertex as the foot
// and adds no samples.
TEST_F(OutlineModelTest, ZeroLengthEdgeTakesItsVertexAsFoot) {
  struct Case {
    int x1, y1, x2, y2;
  };
  for (const Case& c : {Case{30, -40, 30, -40}, Case{0, 0, 0, 0}, Case{7, 3, 7 + 65536, 3}}) {
    model->outLast = 4;
    model->edgeSteps[2] = 9;
    ASSERT_EQ(model->liningt(c.x1, c.y1, c.x2, c.y2, 2, true), BuildResult::Ok);
    EXPECT_EQ(model->edgeFootX[2], c.x1);
    EXPECT_EQ(model->edgeFootY[2], c.y1);
    EXPECT_EQ(model->edgeSteps[2], 0);
    EXPECT_EQ(model->outLast, 4);
  }
}

// Coordinates at the ends of the 32-bit range wrap: from the lowest to the highest corner the
// edge is one wrapped pixel diagonal, whose last sample lands on its end point.
TEST_F(OutlineModelTest, ExtremeCoordinatesWrap) {
  mockup.pen.mode = PenMode::NotXor;
  model->outLast = -1;
  ASSERT_EQ(model->liningt(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, true), BuildResult::Ok);
  EXPECT_EQ(model->edgeFootX[1], INT_MIN);
  EXPECT_EQ(model->edgeFootY[1], INT_MIN);
  EXPECT_EQ(model->edgeSteps[1], 2);
  ASSERT_EQ(model->outLast, 2);
  expectSample(0, INT_MIN, INT_MIN, 900);
  expectSample(2, INT_MAX, INT_MAX, 900);
}

// The editor's square: four edges of 301 samples each, angles top, right, bottom, left.
TEST_F(OutlineModelTest, ClosedSquareSamplesFourEdges) {
  setVertices(kSquare);
  ASSERT_EQ(model->buildClosedPolygon(), BuildResult::Ok);
  EXPECT_EQ(model->outLast, 1203);
  expectSample(0, -100, -100, 720);
  expectSample(300, 100, -100, 720);
  expectSample(301, 100, -100, 360);
  expectSample(451, 100, 0, 360);
  expectSample(602, 100, 100, 0);
  expectSample(903, -100, 100, 1080);
  expectSample(1203, -100, -100, 1080);
  const int feet[][2] = {{0, -100}, {100, 0}, {0, 100}, {-100, 0}};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(model->edgeFootX[c], feet[c - 1][0]) << c;
    EXPECT_EQ(model->edgeFootY[c], feet[c - 1][1]) << c;
    EXPECT_EQ(model->edgeSteps[c], 300) << c;
  }
}

// A pen-up vertex makes the edge into it a gap: foot, but no samples and no new step count;
// the closing edge only records its foot.
TEST_F(OutlineModelTest, PolylineSkipsGapsAndTheClosingEdge) {
  setVertices({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
  model->vertPenUp[1] = 1;
  model->vertPenUp[2] = 0;
  model->vertPenUp[3] = 1;
  model->vertPenUp[4] = 0;
  model->edgeSteps[2] = 77;
  model->edgeSteps[4] = 55;
  ASSERT_EQ(model->buildPolyline(), BuildResult::Ok);
  EXPECT_EQ(model->vertPenUp[1], 0);
  EXPECT_EQ(model->outLast, 601);
  expectSample(0, -100, -100, 720);
  expectSample(300, 100, -100, 720);
  expectSample(301, 100, 100, 0);
  expectSample(601, -100, 100, 0);
  EXPECT_EQ(model->edgeSteps[2], 77);
  EXPECT_EQ(model->edgeFootX[2], 100);
  EXPECT_EQ(model->edgeFootY[2], 0);
  EXPECT_EQ(model->edgeSteps[4], 55);
  EXPECT_EQ(model->edgeFootX[4], -100);
  EXPECT_EQ(model->edgeFootY[4], 0);
}

// A polyline of one vertex or none still records its closing edge, so it is polygonal with
// no samples: one vertex closes on itself (a zero-length edge, its foot the vertex); none
// closes edge 0 from vertex 1 to the scratch vertex 0. The rebuild after loading does the same.
TEST_F(OutlineModelTest, PolylineOfOneVertexOrNoneIsPolygonalWithoutSamples) {
  for (const bool afterLoading : {false, true}) {
    SCOPED_TRACE(afterLoading ? "initthat" : "buildPolyline");
    const auto build = [&] {
      model->shapeKind = 2;
      return afterLoading ? model->initthat() : model->buildPolyline();
    };
    model->circling(70, 70);
    model->edgeFootX[1] = 42;
    model->edgeSteps[1] = 9;
    setVertices({{50, 60}});
    ASSERT_EQ(build(), BuildResult::Ok);
    EXPECT_EQ(model->outLast, -1);
    EXPECT_FALSE(model->isRound);
    EXPECT_EQ(model->edgeFootX[1], 50);
    EXPECT_EQ(model->edgeFootY[1], 60);
    EXPECT_EQ(model->edgeSteps[1], 9);

    model->circling(70, 70);
    model->vertCount = 0;
    model->vertX[0] = 100;
    model->vertY[0] = 0;
    model->vertX[1] = 100;
    model->vertY[1] = -100;
    ASSERT_EQ(build(), BuildResult::Ok);
    EXPECT_EQ(model->outLast, -1);
    EXPECT_FALSE(model->isRound);
    EXPECT_EQ(model->edgeFootX[0], 100);
    EXPECT_EQ(model->edgeFootY[0], 0);
  }
}

// A rebuild writes only its own entries: the tail of a longer earlier list survives, and a
// circle leaves the feet of the last polygon.
TEST_F(OutlineModelTest, EntriesPastTheOutlineKeepEarlierValues) {
  model->circling(70, 70);
  const int circleX = model->outX[1300];
  const int circleAngle = model->outAng[1439];
  setVertices(kSquare);
  ASSERT_EQ(model->buildClosedPolygon(), BuildResult::Ok);
  EXPECT_EQ(model->outX[1300], circleX);
  EXPECT_EQ(model->outAng[1439], circleAngle);
  model->circling(70, 70);
  EXPECT_EQ(model->outNX[0], 0);
  EXPECT_EQ(model->outNY[0], -100);
  EXPECT_EQ(model->outNX[1203], -100);
}

// The rebuild after loading dispatches on the outline kind; other kinds rebuild nothing.
TEST_F(OutlineModelTest, InitthatRebuildsByKind) {
  struct Case {
    int kind;
    int outLast;
    bool isRound;
    int sample0X, sample0Y;
  };
  const Case cases[] = {
      {5, 1439, true, 0, 100},      {4, 1439, true, 0, 100},      {3, 1203, false, -100, -100},
      {1, 1203, false, -100, -100}, {2, 1203, false, -100, -100}, {0, 7, true, 11, 12},
      {6, 7, true, 11, 12},         {255, 7, true, 11, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    model->circling(1, 1);
    model->outLast = 7;
    model->outX[0] = 11;
    model->outY[0] = 12;
    setVertices(kSquare);
    model->vertPenUp[2] = 0;
    model->vertPenUp[3] = 0;
    model->vertPenUp[4] = 0;
    model->vertPenUp[5] = 0;
    model->shapeKind = static_cast<std::uint8_t>(c.kind);
    model->semiA = 200;
    model->semiB = 100;
    ASSERT_EQ(model->initthat(), BuildResult::Ok);
    EXPECT_EQ(model->outLast, c.outLast);
    EXPECT_EQ(model->isRound, c.isRound);
    EXPECT_EQ(model->outX[0], c.sample0X);
    EXPECT_EQ(model->outY[0], c.sample0Y);
  }
}

// Closed kinds with fewer than two vertices empty the list and keep the round flag.
TEST_F(OutlineModelTest, InitthatWithoutEdgesEmptiesTheSamples) {
  for (int kind : {1, 3}) {
    model->circling(70, 70);
    setVertices({{5, 5}});
    model->shapeKind = static_cast<std::uint8_t>(kind);
    ASSERT_EQ(model->initthat(), BuildResult::Ok);
    EXPECT_EQ(model->outLast, -1) << kind;
    EXPECT_TRUE(model->isRound) << kind;
  }
}

// The rebuild draws in copy mode whatever the mock-up's pen mode, and restores that mode.
TEST_F(OutlineModelTest, InitthatDrawsInCopyModeAndRestoresThePenMode) {
  Canvas expected(154, 154);
  expected.ellipse(37, 57, 117, 97);
  mockup.pen.mode = PenMode::NotXor;
  model->shapeKind = 4;
  model->semiA = 200;
  model->semiB = 100;
  ASSERT_EQ(model->initthat(), BuildResult::Ok);
  EXPECT_EQ(mockup.pen.mode, PenMode::NotXor);
  EXPECT_TRUE(mockup.bitmap() == expected.bitmap());
}

// circling draws its ellipse with the mock-up's pen and brush in copy mode, nothing otherwise.
TEST_F(OutlineModelTest, CirclingDrawsOnlyInCopyMode) {
  Canvas expected(154, 154);
  expected.pen.color = clRed;
  expected.ellipse(147, 57, 7, 97);  // the corners keep the signs of the axes
  mockup.pen.color = clRed;
  model->circling(-70, 20);
  EXPECT_TRUE(mockup.bitmap() == expected.bitmap());
  EXPECT_EQ(mockup.pixel(77, 57), clRed);

  Canvas untouched(154, 154);
  mockup.bitmap().fill(clWhite);
  mockup.pen.mode = PenMode::NotXor;
  model->circling(70, 70);
  EXPECT_TRUE(mockup.bitmap() == untouched.bitmap());
}

// liningt draws a sampled edge in black in copy mode, at the mock-up's scale; an unsampled
// edge or another pen mode draws nothing.
TEST_F(OutlineModelTest, LiningtDrawsSampledEdgesInBlackInCopyMode) {
  mockup.pen.color = clRed;
  ASSERT_EQ(model->liningt(-100, -103, 100, -100, 1, true), BuildResult::Ok);
  EXPECT_EQ(mockup.pen.color, clBlack);
  for (int x = 0; x < 154; ++x) {
    const bool onLine = x >= 57 && x < 97;
    EXPECT_EQ(mockup.pixel(x, 57), onLine ? clBlack : clWhite) << x;
  }

  Canvas untouched(154, 154);
  mockup.bitmap().fill(clWhite);
  mockup.pen.color = clRed;
  ASSERT_EQ(model->liningt(-100, 0, 100, 0, 1, false), BuildResult::Ok);
  EXPECT_EQ(mockup.pen.color, clRed);
  mockup.pen.mode = PenMode::NotXor;
  ASSERT_EQ(model->liningt(-100, 0, 100, 0, 1, true), BuildResult::Ok);
  EXPECT_TRUE(mockup.bitmap() == untouched.bitmap());
}

// The vertex table takes 997 vertices; the 998th is refused and nothing is written.
TEST_F(OutlineModelTest, VertexTableRefusesThe998thVertex) {
  for (int j = 1; j <= OutlineModel::kMaxVertices; ++j) {
    ASSERT_EQ(model->addVertex(j, -j), BuildResult::Ok) << j;
  }
  EXPECT_EQ(model->addVertex(5, 5), BuildResult::VertexCountOutOfRange);
  EXPECT_EQ(model->vertCount, 997);
  EXPECT_EQ(model->vertX[997], 997);
  EXPECT_EQ(model->vertX[998], 0);
  model->vertCount = -1;
  EXPECT_EQ(model->addVertex(5, 5), BuildResult::VertexCountOutOfRange);
  EXPECT_EQ(model->vertX[0], 0);
}

// A vertex count beyond the table (as a design read from elsewhere may carry) builds nothing.
TEST_F(OutlineModelTest, BuildsRefuseTooManyVertices) {
  model->circling(70, 70);
  for (int kind : {1, 2, 3}) {
    model->vertCount = 998;
    model->shapeKind = static_cast<std::uint8_t>(kind);
    EXPECT_EQ(model->initthat(), BuildResult::VertexCountOutOfRange) << kind;
    EXPECT_EQ(model->outLast, -1) << kind;
  }
}

// Samples stop at 30000 with the status; later edges still record their feet and steps.
TEST_F(OutlineModelTest, SampleTableStopsAtItsCapacity) {
  model->outLast = -1;
  EXPECT_EQ(model->liningt(0, 5, 20000, 5, 1, true), BuildResult::SampleTableFull);
  EXPECT_EQ(model->outLast, OutlineModel::kSampleCapacity - 1);
  EXPECT_EQ(model->edgeSteps[1], 30000);
  EXPECT_EQ(model->outX[29999], 19999);
  EXPECT_EQ(model->liningt(0, 0, 0, 0, 2, true), BuildResult::Ok);
  EXPECT_EQ(model->liningt(30, -10, 30, 10, 3, true), BuildResult::SampleTableFull);
  EXPECT_EQ(model->edgeFootX[3], 30);
  EXPECT_EQ(model->edgeSteps[3], 30);
  EXPECT_EQ(model->outLast, OutlineModel::kSampleCapacity - 1);
}

// A long zig-zag polyline fills the table and reports it instead of writing past it.
TEST_F(OutlineModelTest, LongPolylineReportsAFullSampleTable) {
  model->vertCount = 0;
  for (int j = 0; j <= 200; ++j) {
    ASSERT_EQ(model->addVertex(j % 2 == 0 ? -350 : 350, j * 3 - 300), BuildResult::Ok);
    model->vertPenUp[model->vertCount] = 0;
  }
  EXPECT_EQ(model->buildPolyline(), BuildResult::SampleTableFull);
  EXPECT_EQ(model->outLast, OutlineModel::kSampleCapacity - 1);
  EXPECT_EQ(model->edgeFootX[201], -350);
  EXPECT_EQ(model->edgeFootY[201], 0);
}

// An edge index outside the edge table is refused before anything is written.
TEST_F(OutlineModelTest, LiningtRefusesEdgesOutsideTheTable) {
  model->circling(70, 70);
  for (int edge : {-2, 1001, INT_MIN}) {
    EXPECT_EQ(model->liningt(-100, -100, 100, -100, edge, true),
              BuildResult::VertexCountOutOfRange);
    EXPECT_TRUE(model->isRound);
    EXPECT_EQ(model->outLast, 1439);
  }
}

}  // namespace
}  // namespace velmo
