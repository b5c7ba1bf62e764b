// Protects the offset line that frame bands and rings follow on polygonal outlines: the
// slope-and-intercept lines, their crossings, the cyclic extension and the moved edges.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "outline/outline_model.h"
#include "paint/canvas.h"

namespace velmo {
namespace {

class OffsetLineTest : public ::testing::Test {
 protected:
  OffsetLineTest() : mockup(154, 154), model(std::make_unique<OutlineModel>(mockup)) {
    model->initcs();
  }

  // Builds a closed polygon (kind 1) from its vertices, the last repeating the first.
  BuildResult buildPolygon(const std::vector<Point>& points) {
    model->shapeKind = 1;
    model->vertCount = 0;
    for (const Point& p : points) {
      EXPECT_EQ(model->addVertex(p.x, p.y), BuildResult::Ok);
    }
    return model->buildClosedPolygon();
  }

  Point linePoint(int p) const { return {model->lineX[p], model->lineY[p]}; }

  Canvas mockup;
  std::unique_ptr<OutlineModel> model;
};

const std::vector<Point> kSquare = {
    {-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {-100, -100}};

// A vertical direction takes twice its rise as slope; others the plain rise over run.
TEST(GetulineTest, SlopeAndIntercept) {
  struct Case {
    int x1, y1, x2, y2, px, py;
    float k, b;
  };
  const Case cases[] = {
      {10, 0, 10, 50, 20, 5, 100.0f, -1995.0f},
      {100, -100, 100, 100, 80, 0, 400.0f, -32000.0f},
      {-100, -100, 100, -100, 0, -80, 0.0f, -80.0f},
      {0, 0, 2, 1, 4, 3, 0.5f, 1.0f},
      {0, 0, 3, 1, 0, 0, 1.0f / 3.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const SlopeLine line = OutlineModel::getuline(c.x1, c.y1, c.x2, c.y2, c.px, c.py);
    EXPECT_EQ(line.k, c.k) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(line.b, c.b) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// Crossings are rounded; parallel lines cross far away, and beyond the 32-bit range the
// coordinates wrap instead of overflowing.
TEST(GetslineTest, CrossingPoints) {
  struct Case {
    SlopeLine first, second;
    Point expected;
  };
  const Case cases[] = {
      {{1.0f, 0.0f}, {-1.0f, 10.0f}, {5, 5}},
      {{0.5f, 1.0f}, {0.5f, 3.0f}, {200000, 100001}},
      {{0.5f, 0.0f}, {0.5f, 100000.0f}, {1410065408, 705032704}},  // 1e10 and 5e9 wrapped
      {{400.0f, -32000.0f}, {0.0f, 80.0f}, {80, 80}},
  };
  for (const Case& c : cases) {
    const Point p = OutlineModel::getsline(c.first, c.second);
    EXPECT_EQ(p.x, c.expected.x) << c.first.k << " " << c.second.k;
    EXPECT_EQ(p.y, c.expected.y) << c.first.k << " " << c.second.k;
  }
}

// The crossing is found in single precision: u, then v from it, are stored as single before
// they are rounded. These lines (from tests/outline/rounding_cases.py) cross where that
// decides the point; the second point is what extended precision would give.
TEST(GetslineTest, CrossingIsSinglePrecision) {
  const struct {
    SlopeLine first, second;
    Point expected, extended;
  } cases[] = {
      {{-3.0f, -976.0f}, {0x1.2834eep-1f, -0x1.9c0a2ep+7f}, {-215, -330}, {-215, -331}},
      {{-4.0f, -904.0f}, {-0x1.24924ap-1f, -0x1.916db6p+7f}, {-205, -84}, {-205, -83}},
      {{-0x1.f099fcp-3f, -0x1.31ca1ap+6f}, {-0.5f, -0x1.f3p+7f}, {-672, 86}, {-672, 87}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OutlineModel::getsline(c.first, c.second), c.expected) << c.first.k;
    EXPECT_NE(c.expected, c.extended);
  }
}

// The moved edge lines and their crossing, all in single precision: the offset corner at the
// middle vertex (from tests/outline/rounding_cases.py; extended precision gives the second).
TEST(GetslineTest, OffsetCornerOfTwoMovedEdges) {
  const struct {
    Point v0, v1, v2, moved0, moved1;
    Point corner, extended;
  } cases[] = {
      {{-293, -80}, {-109, 136}, {-167, 74}, {115, 266}, {-300, -34}, {1484, 1873}, {1483, 1872}},
      {{-371, 297}, {169, 64}, {-311, 360}, {62, 272}, {-288, 327}, {-807, 647}, {-806, 647}},
  };
  for (const auto& c : cases) {
    const SlopeLine before =
        OutlineModel::getuline(c.v0.x, c.v0.y, c.v1.x, c.v1.y, c.moved0.x, c.moved0.y);
    const SlopeLine after =
        OutlineModel::getuline(c.v1.x, c.v1.y, c.v2.x, c.v2.y, c.moved1.x, c.moved1.y);
    EXPECT_EQ(OutlineModel::getsline(before, after), c.corner) << c.v1.x << "," << c.v1.y;
    EXPECT_NE(c.corner, c.extended);
  }
}

// An edge's foot is moved by d along its direction from the centre with the factor d / r and
// the move stored in single precision; for these feet that decides the moved foot
// (tests/outline/rounding_cases.py; extended precision gives the second point). Each foot is
// that of the triangle's first edge, which runs from foot - v to foot + v, v across the foot.
TEST_F(OffsetLineTest, MovedFootIsSinglePrecision) {
  const struct {
    Point foot;
    int d;
    Point moved, extended;
  } cases[] = {
      {{-113, -143}, -25, {-98, -123}, {-97, -123}},
      {{113, 143}, -25, {98, 123}, {97, 123}},
      {{-263, -211}, -25, {-244, -195}, {-243, -195}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.foot.x << "," << c.foot.y);
    const Point across{-c.foot.y, c.foot.x};
    ASSERT_EQ(buildPolygon({{c.foot.x - across.x, c.foot.y - across.y},
                            {c.foot.x + across.x, c.foot.y + across.y},
                            {-c.foot.x, -c.foot.y},
                            {c.foot.x - across.x, c.foot.y - across.y}}),
              BuildResult::Ok);
    ASSERT_EQ((Point{model->edgeFootX[1], model->edgeFootY[1]}), c.foot);
    ASSERT_EQ(model->offsetline(c.d), BuildResult::Ok);
    EXPECT_EQ((Point{model->offX[1], model->offY[1]}), c.moved);
    EXPECT_NE(c.moved, c.extended);
  }
}

// The scratch slots continue the outline cyclically: for a closed polygon the vertex before
// vertex 1 is vertex n-1, for a polyline it is the last vertex with the closing edge.
TEST_F(OffsetLineTest, WrapoutlineCopiesEntriesIntoTheScratchSlots) {
  struct Case {
    std::uint8_t kind;
    std::vector<std::pair<int, int>> copies;  // (to, from)
  };
  const Case cases[] = {
      {1, {{0, 4}, {5, 1}, {6, 2}, {7, 3}}},
      {2, {{0, 5}, {6, 1}, {7, 2}, {8, 3}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(buildPolygon(kSquare), BuildResult::Ok);
    model->shapeKind = c.kind;
    const auto entry = [&](int j) {
      return std::vector<int>{model->vertX[j], model->vertY[j], model->edgeSteps[j],
                              model->edgeFootX[j], model->edgeFootY[j]};
    };
    std::vector<std::vector<int>> sources;
    for (const auto& copy : c.copies) {
      sources.push_back(entry(copy.second));
    }
    ASSERT_EQ(model->wrapoutline(), BuildResult::Ok);
    for (std::size_t i = 0; i < c.copies.size(); ++i) {
      EXPECT_EQ(entry(c.copies[i].first), sources[i])
          << "kind " << int{c.kind} << " entry " << c.copies[i].first;
    }
  }
}

// The largest vertex table still wraps inside its storage; larger or negative counts are
// refused and leave an empty offset line.
TEST_F(OffsetLineTest, VertexCountLimits) {
  model->shapeKind = 2;
  model->vertX[3] = 33;
  model->vertCount = OutlineModel::kMaxVertices;
  ASSERT_EQ(model->wrapoutline(), BuildResult::Ok);
  EXPECT_EQ(model->vertX[1000], 33);
  for (int count : {-1, 998, 1000}) {
    model->vertCount = count;
    model->lineLast = 5;
    EXPECT_EQ(model->wrapoutline(), BuildResult::VertexCountOutOfRange) << count;
    EXPECT_EQ(model->offsetline(-20), BuildResult::VertexCountOutOfRange) << count;
    EXPECT_EQ(model->lineLast, -1) << count;
  }
}

// The square moved in, not at all and out: corners at the moved distance, point p opposite
// sample p, and the repeated first edge after the last.
TEST_F(OffsetLineTest, SquareOffsetLine) {
  ASSERT_EQ(buildPolygon(kSquare), BuildResult::Ok);
  ASSERT_EQ(model->outLast, 1203);
  for (int d : {-20, 0, 20}) {
    SCOPED_TRACE(testing::Message() << "d " << d);
    const int c = 100 + d;
    ASSERT_EQ(model->offsetline(d), BuildResult::Ok);
    EXPECT_EQ(model->lineLast, 1504);
    struct Probe {
      int p;
      Point expected;
    };
    const Probe probes[] = {{0, {-c, -c}},   {150, {0, -c}},   {300, {c, -c}}, {301, {c, -c}},
                            {451, {c, 0}},   {602, {c, c}},    {753, {0, c}},  {903, {-c, c}},
                            {1054, {-c, 0}}, {1203, {-c, -c}}, {1354, {0, -c}}};
    for (const Probe& probe : probes) {
      EXPECT_EQ(linePoint(probe.p), probe.expected) << "point " << probe.p;
    }
    for (int m = 0; m <= 300; ++m) {
      ASSERT_EQ(linePoint(1204 + m), linePoint(m)) << m;
    }
    const Point moved[] = {{-c, 0}, {0, -c}, {c, 0}, {0, c}, {-c, 0}, {0, -c}, {c, 0}};
    for (int j = 0; j <= 6; ++j) {
      EXPECT_EQ((Point{model->offX[j], model->offY[j]}), moved[j]) << "edge " << j;
    }
  }
}

// An edge whose line runs through the centre moves along its own outward normal: the bottom
// of this clockwise triangle moves down for a positive distance and up for a negative one.
TEST_F(OffsetLineTest, EdgeThroughTheCentreMovesAlongItsNormal) {
  ASSERT_EQ(buildPolygon({{-100, 0}, {0, -100}, {100, 0}, {-100, 0}}), BuildResult::Ok);
  ASSERT_EQ(model->edgeFootX[3], 0);
  ASSERT_EQ(model->edgeFootY[3], 0);
  ASSERT_EQ(model->offsetline(10), BuildResult::Ok);
  EXPECT_EQ(model->lineLast, 939);
  EXPECT_EQ((Point{model->offX[3], model->offY[3]}), (Point{0, 10}));
  EXPECT_EQ((Point{model->offX[0], model->offY[0]}), (Point{0, 10}));
  EXPECT_EQ(linePoint(213), (Point{0, -114}));
  EXPECT_EQ(linePoint(426), (Point{124, 10}));
  EXPECT_EQ(linePoint(576), (Point{0, 10}));
  EXPECT_EQ(linePoint(726), (Point{-124, 10}));
  for (int p = 426; p <= 726; ++p) {
    ASSERT_EQ(model->lineY[p], 10) << p;
  }
  ASSERT_EQ(model->offsetline(-10), BuildResult::Ok);
  EXPECT_EQ((Point{model->offX[3], model->offY[3]}), (Point{0, -10}));
}

// A flat rectangle (corner on the centre row) mixes edges through the centre with zero-length
// edges; every foot still moves by the distance, and the line takes its steps.
TEST_F(OffsetLineTest, FlatRectangleWithZeroLengthEdges) {
  ASSERT_EQ(buildPolygon({{-100, 0}, {100, 0}, {100, 0}, {-100, 0}, {-100, 0}}), BuildResult::Ok);
  EXPECT_EQ(model->outLast, 601);
  ASSERT_EQ(model->offsetline(-20), BuildResult::Ok);
  const Point moved[] = {{-80, 0}, {0, 20}, {80, 0}, {0, -20}, {-80, 0}};
  for (int j = 0; j <= 4; ++j) {
    EXPECT_EQ((Point{model->offX[j], model->offY[j]}), moved[j]) << "edge " << j;
  }
  EXPECT_EQ(model->lineLast, 902);
}

// A polyline's last offset edge is its closing edge, laid with whatever step count the table
// holds there (0 unless an earlier outline left one).
TEST_F(OffsetLineTest, PolylineClosingEdgeUsesTheStoredStepCount) {
  model->shapeKind = 2;
  model->vertCount = 0;
  for (const Point& p : std::vector<Point>{{-100, -100}, {100, -100}, {100, 50}}) {
    ASSERT_EQ(model->addVertex(p.x, p.y), BuildResult::Ok);
  }
  ASSERT_EQ(model->buildPolyline(), BuildResult::Ok);
  ASSERT_EQ(model->edgeSteps[2], 225);
  ASSERT_EQ(model->offsetline(-20), BuildResult::Ok);
  EXPECT_EQ(model->lineLast, 301 + 226 - 1);
  model->edgeSteps[3] = 10;
  ASSERT_EQ(model->offsetline(-20), BuildResult::Ok);
  EXPECT_EQ(model->lineLast, 301 + 226 + 11 - 1);
}

// A vertex given twice makes an edge of length 0, which has no direction: the offset line
// leaves it out and turns the corner where the moved edges before and after it cross, so
// the line follows the outline that is seen. Expected values from
// tests/outline/rounding_cases.py, which lays the line edge by edge from the outline's real
// edges; the closed triangle without a repeated vertex is the same line for comparison.
TEST_F(OffsetLineTest, ZeroLengthEdgesAreLeftOut) {
  struct Probe {
    int p;
    Point expected;
  };
  struct Case {
    const char* name;
    std::uint8_t kind;
    std::vector<Point> vertices;
    int lineLast;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"polyline closed on its first vertex",
       2,
       {{-300, 100}, {0, -300}, {300, 100}, {-300, 100}},
       2402,
       {{0, {-264, 82}},
        {751, {0, -270}},
        {801, {17, -247}},
        {1201, {158, -59}},
        {1502, {264, 82}},
        {2402, {-264, 82}}}},
      {"closed triangle",
       1,
       {{-300, 100}, {0, -300}, {300, 100}, {-300, 100}},
       2402 + 751,
       {{0, {-264, 82}},
        {751, {0, -270}},
        {801, {17, -247}},
        {1201, {158, -59}},
        {1502, {264, 82}},
        {2402, {-264, 82}}}},
      {"rectangle with a corner clicked twice",
       1,
       {{-250, -150}, {250, -150}, {250, -150}, {250, 150}, {-250, 150}, {-250, -150}},
       2403 + 751,
       {{0, {-232, -132}},
        {751, {232, -132}},
        {801, {232, -103}},
        {1202, {232, 132}},
        {1953, {-232, 132}},
        {2403, {-232, -132}}}},
      {"open polyline with a point clicked twice",
       2,
       {{-200, 200}, {0, -250}, {0, -250}, {250, 150}},
       1448,
       {{0, {-172, 179}},
        {483, {-59, -76}},
        {724, {-2, -204}},
        {740, {2, -212}},
        {1448, {219, 136}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model = std::make_unique<OutlineModel>(mockup);
    model->initcs();
    model->shapeKind = c.kind;
    for (const Point& p : c.vertices) {
      ASSERT_EQ(model->addVertex(p.x, p.y), BuildResult::Ok);
    }
    ASSERT_EQ(c.kind == 2 ? model->buildPolyline() : model->buildClosedPolygon(), BuildResult::Ok);
    ASSERT_EQ(model->offsetline(-18), BuildResult::Ok);
    EXPECT_EQ(model->lineLast, c.lineLast);
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(linePoint(probe.p), probe.expected) << "point " << probe.p;
    }
    // Moved inward, the whole line stays within the box round every case's outline.
    for (int p = 0; p <= model->lineLast; ++p) {
      ASSERT_LE(std::abs(model->lineX[p]), 300) << p;
      ASSERT_GE(model->lineY[p], -300) << p;
      ASSERT_LE(model->lineY[p], 200) << p;
    }
  }
}

// The offset line stops at 30001 points and says so.
TEST_F(OffsetLineTest, OffsetLineStopsAtItsCapacity) {
  EXPECT_EQ(
      buildPolygon(
          {{-10000, -10000}, {10000, -10000}, {10000, 10000}, {-10000, 10000}, {-10000, -10000}}),
      BuildResult::SampleTableFull);
  EXPECT_EQ(model->edgeSteps[4], 30000);
  EXPECT_EQ(model->offsetline(-20), BuildResult::OffsetLineFull);
  EXPECT_EQ(model->lineLast, OutlineModel::kLineCapacity - 1);
  EXPECT_EQ(model->lineX[0], -9980);
  EXPECT_EQ(linePoint(30000), (Point{9980, -9980}));
}

}  // namespace
}  // namespace velmo
