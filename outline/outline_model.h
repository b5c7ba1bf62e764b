#pragma once

#include <cstdint>

#include "outline/indexed_table.h"
#include "outline/trig_tables.h"
#include "paint/canvas.h"
#include "paint/geometry.h"

namespace velmo {

// What a building operation of the outline model reports. Nothing is ever written outside a
// table: an outline that does not fit stops at the limit and says which limit it met.
enum class [[nodiscard]] BuildResult{
    Ok,
    // The vertex count lies outside 0..997 (a 998th vertex, or a count read from elsewhere that
    // the vertex and edge tables cannot hold with their scratch slots); nothing was built.
    VertexCountOutOfRange,
    // The sample table holds 30000 samples; the samples that did not fit were dropped.
    SampleTableFull,
    // The offset line holds 30001 points; the points that did not fit were dropped.
    OffsetLineFull,
};

// A line y = k x + b in single precision, as the offset line intersects them.
struct SlopeLine {
  float k = 0;
  float b = 0;
};

// The seal outline that every renderer follows, in the model frame: working-canvas pixels
// relative to the seal centre, X right, Y down; a mock-up pixel is 5 model pixels. Angles are
// quarter-degrees, 1440 to a turn. The tables are fixed, zero at construction and never
// cleared: an entry that a rebuild does not write keeps the value of an earlier outline.
//
// Rules for geometry the plain formulas cannot take:
// - A zero-length edge (equal end points) records its start vertex as its foot point, since
//   that is the point of the "edge" nearest the centre; it gets 0 steps and no samples. It
//   has no direction either, so the offset line leaves it out: the offset corner at it is
//   where the moved edges before and after it cross, and its own points (it has 0 steps
//   unless an earlier outline left a count) all lie on that corner.
// - An edge whose foot lies at the centre (its line passes through it) has no foot direction,
//   so the offset line moves its foot along the edge's own normal (dy, -dx), the left-hand
//   side of the direction of travel as seen on the screen. The editor's polygons run
//   clockwise on the screen, so that side is outward and a positive distance moves away
//   from the centre, as for every other edge. A zero-length edge at the centre is not moved.
// - Integer products and sums that leave the 32-bit range wrap instead of overflowing;
//   rounding a huge crossing point gives the wrapped low 32 bits.
//
// The model draws on the mock-up (a 154 x 154 canvas, centre (77, 77)) only while the
// mock-up's pen mode is the plain copy mode, so the editor's not-xor rubber band is left
// alone. The mock-up canvas must outlive the model.
class OutlineModel {
 public:
  static constexpr int kMaxVertices = 997;       // vertices 1..997; scratch slots follow
  static constexpr int kSampleCapacity = 30000;  // samples 0..29999 of the plain seal
  static constexpr int kLineCapacity = 30001;    // offset-line points 0..30000 of the plain seal
  // The finest seal drawn: 8 times the plain one, whose edges take 8 times the samples.
  static constexpr int kMaxScale = 8;

  using VertexTable = IndexedTable<-1, 1000>;
  using PenUpTable = IndexedTable<0, 1000>;
  using EdgeTable = IndexedTable<-1, 1000>;
  using SampleTable = IndexedTable<0, kSampleCapacity * kMaxScale - 1>;
  using OffsetTable = IndexedTable<0, 1000>;
  using LineTable = IndexedTable<0, kLineCapacity * kMaxScale - 1>;

  explicit OutlineModel(Canvas& mockup) : mockup_(mockup) {}
  OutlineModel(const OutlineModel&) = delete;
  OutlineModel& operator=(const OutlineModel&) = delete;

  // The integer sine and cosine tables, also used by the glyph primitives.
  TrigTables trig;

  // The outline of a seal drawn scale (1..kMaxScale) times finer: circling makes a mock-up
  // pixel 5 scale model pixels, and the samples and the offset line may take scale times
  // the plain seal's entries, as the scale times longer edges need.
  std::int32_t scale = 1;
  int sampleCapacity() const { return kSampleCapacity * scale; }
  int lineCapacity() const { return kLineCapacity * scale; }

  // 1 regular polygon, 2 free polyline, 3 rectangle, 4 ellipse, 5 circle.
  std::uint8_t shapeKind = 0;
  // Whether the samples were last built by circling (true) or liningt (false); the renderers
  // choose between the round and the polygonal way of working by it.
  bool isRound = false;
  std::int32_t semiA = 0;
  std::int32_t semiB = 0;

  // Vertices 1..vertCount. Index 0 and vertCount+1..vertCount+3 are wrapoutline's scratch.
  std::int32_t vertCount = 0;
  VertexTable vertX;
  VertexTable vertY;
  // 1 when vertex j starts a new piece of a free polyline (the step into it is a jump).
  PenUpTable vertPenUp;

  // Edge c runs from vertex c to vertex c + 1: its step count and the foot of the
  // perpendicular from the centre to its line.
  EdgeTable edgeSteps;
  EdgeTable edgeFootX;
  EdgeTable edgeFootY;

  // Samples 0..outLast: position, foot point of the sample's edge, text angle.
  std::int32_t outLast = -1;
  SampleTable outX;
  SampleTable outY;
  SampleTable outNX;
  SampleTable outNY;
  SampleTable outAng;

  // Edge feet moved by the offset distance, and the offset line 0..lineLast.
  OffsetTable offX;
  OffsetTable offY;
  std::int32_t lineLast = -1;
  LineTable lineX;
  LineTable lineY;

  // Takes every table and value of another model, whose mock-up it leaves alone: a copy to
  // draw a seal from again later.
  void copyModelFrom(const OutlineModel& other);

  // Fills the trigonometric tables; called once before the first circling.
  void initcs() { trig.initcs(); }

  // Makes the samples a full ellipse of semi-axes |a| and |b| mock-up pixels (1440 samples,
  // bottom, left, top, right), drawing it on the mock-up in copy mode.
  void circling(std::int32_t a, std::int32_t b);

  // Records the foot point of edge `edge` from (x1, y1) to (x2, y2); with addSamples also its
  // step count, appends its samples and draws it in black on the mock-up in copy mode. An
  // edge index outside the edge table is refused with VertexCountOutOfRange and changes
  // nothing. The foot and step count are recorded even when the samples no longer fit.
  BuildResult liningt(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      std::int32_t edge, bool addSamples);

  // Appends steps + 1 points from (x1, y1) to (x2, y2) to the offset line (none for steps <= 0).
  BuildResult liningt2(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       std::int32_t steps);

  // The line through (px, py) with the slope of the direction (x1, y1) -> (x2, y2); a
  // vertical direction takes twice its rise as a finite slope.
  // The text angle, in quarter-degrees with 0 upright at the bottom, of a direction (x, y)
  // seen from the centre: the angle every sample of an edge takes from its foot point, and
  // a corner star from its corner.
  static std::int32_t angleOfDirection(std::int32_t x, std::int32_t y);

  // The sampling steps of an edge with the extent (dx, dy): Round(1.5 x its length).
  static std::int32_t stepsForEdge(std::int32_t dx, std::int32_t dy);

  static SlopeLine getuline(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            std::int32_t px, std::int32_t py);
  // The crossing point of two lines, rounded; parallel lines cross far away, not nowhere.
  static Point getsline(SlopeLine first, SlopeLine second);

  // Appends vertex vertCount + 1; refused with VertexCountOutOfRange (nothing written) when
  // the table already holds kMaxVertices or vertCount is negative.
  BuildResult addVertex(std::int32_t x, std::int32_t y);

  // Rebuilds the samples of a closed polygon (kinds 1 and 3) from edges 1..vertCount-1.
  BuildResult buildClosedPolygon();
  // Rebuilds the samples of a free polyline: edges into a pen-up vertex are gaps with a foot
  // but no samples, and the closing edge vertCount from the last vertex back to the first
  // only records its foot. The closing edge is recorded for any count, so the outline is
  // polygonal (isRound false) even with no vertex or one, and then has no samples.
  BuildResult buildPolyline();

  // Rebuilds the outline from shapeKind, semiA, semiB and the vertex tables after a design
  // was read, drawing it on the mock-up in copy mode whatever its pen mode was. A kind
  // outside 1..5 rebuilds nothing.
  BuildResult initthat();
  // The same rebuild of the tables, leaving the mock-up as it is.
  BuildResult rebuildSamples();
  // Whether initthat builds the outline of this kind by circling.
  static constexpr bool roundKind(std::uint8_t kind) { return kind == 4 || kind == 5; }

  // Copies vertex and edge entries into the scratch slots so that edge j and the segment
  // from vertex j to vertex j + 1 belong together for j = 0..vertCount+1, cyclically.
  BuildResult wrapoutline();

  // Rebuilds offX, offY and the offset line: the polygonal outline moved by d model pixels
  // (d > 0 away from the centre), edge by edge, each with its edge's step count.
  BuildResult offsetline(std::int32_t d);

 private:
  // The rebuild of initthat with the mock-up's pen in `mode` meanwhile: the model draws in
  // copy mode only.
  BuildResult rebuildIn(PenMode mode);
  // Appends one sample slot; false when the table is full.
  bool nextSample();
  void copyEntry(int to, int from);

  Canvas& mockup_;
};

}  // namespace velmo
