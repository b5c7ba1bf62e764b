#include "outline/editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "paint/arith.h"
#include "platform/cp1251.h"
#include "platform/number_format.h"

namespace velmo {

namespace {

constexpr int kCentre = OutlineEditor::kCentre;
// Where the centre mark's last stroke leaves the pen.
constexpr Point kCentreMarkEnd{kCentre + 3, kCentre};

// What each tool button sets besides editTool.
struct ToolSetup {
  const char8_t* hintFirst;
  const char8_t* hintSecond;  // empty: the second line is emptied
  bool rubberActive;
  bool sideCountShown;
  bool radiusKept;  // the radius read-out stays as it is instead of being emptied
};

// By tool code 1..5: polygon, polyline, rectangle, ellipse, circle.
constexpr std::array<ToolSetup, 5> kToolSetups{{
    {u8"Лев. клик - поставить многоуг.", u8"", true, true, true},
    {u8"Левый клик  - поставить линию", u8"Прав. клик - утвердить ломанную", false, false, false},
    {u8"Левый клик - поставить прямоуг.", u8"", true, false, false},
    {u8"Левый клик - поставить эллипс", u8"", true, false, false},
    {u8"Левый клик - установить радиус", u8"", true, false, true},
}};

// A mock-up coordinate in the model frame.
std::int32_t toModel(int p) {
  return (p - kCentre) * 5;
}

// The distance of p from the centre, rounded and kept within the mock-up.
std::int32_t mockupRadius(Point p) {
  const Real dx = kCentre - p.x;
  const Real dy = kCentre - p.y;
  return std::min(roundHalfEven(std::sqrt(dx * dx + dy * dy)), OutlineEditor::kMaxRadius);
}

// Millimetres on the seal: a mock-up pixel is five seal pixels, and the seal is printed at
// 466 pixels per inch, so the start radius of 70 mock-up pixels is 19,08 mm.
constexpr Real kMillimetresPerMockupPixel = 5 * 25.4L / 466;

std::string millimetres(Real pixels, char decimalSeparator) {
  return formatFixed(pixels * kMillimetresPerMockupPixel, 4, 2, decimalSeparator) + cp1251(u8" мм");
}

// The samples the model gives an edge: its steps and one sample more, none for an edge of no
// steps, so that a click can be refused before anything is written.
std::int64_t edgeSamples(std::int32_t dx, std::int32_t dy) {
  const std::int32_t steps = OutlineModel::stepsForEdge(dx, dy);
  return steps > 0 ? std::int64_t{steps} + 1 : 0;
}

}  // namespace

OutlineEditor::OutlineEditor(OutlineModel& model, Canvas& mockup, std::uint8_t& editTool,
                             OutlineEditorReadouts readouts)
    : model_(model), mockup_(mockup), editTool_(editTool), controls_(std::move(readouts)) {}

void OutlineEditor::chooseTool(ShapeTool tool) {
  const ToolSetup& setup = kToolSetups.at(static_cast<std::size_t>(tool) - 1);
  clearing();
  rubberShown = false;
  editTool_ = static_cast<std::uint8_t>(tool);
  if (tool == ShapeTool::Polyline) {
    model_.vertCount = 0;
  }
  rubberActive = setup.rubberActive;
  controls_.hintFirst = cp1251(setup.hintFirst);
  controls_.hintSecond = cp1251(setup.hintSecond);
  if (setup.sideCountShown) {
    controls_.sideCountShown = true;
    controls_.sideCountCaptionShown = true;
  } else {
    hiderec();
  }
  if (!setup.radiusKept) {
    controls_.radius.clear();
  }
}

void OutlineEditor::mouseMove(int x, int y, char decimalSeparator) {
  if (controls_.heading.empty()) {
    controls_.heading = cp1251(u8"Тек. координаты от центра:");
  }
  if (tool() == ShapeTool::Circle || tool() == ShapeTool::Polygon) {
    mockRadius = mockupRadius({x, y});
    controls_.radius =
        cp1251(u8"Радиус=") + millimetres(static_cast<Real>(mockRadius), decimalSeparator);
  }
  if (rubberActive) {
    if (rubberShown) {
      DrawShape(curPoint, anchorPoint, PenMode::NotXor);
    }
    rubberShown = true;
    curPoint = {x, y};
    DrawShape(curPoint, anchorPoint, PenMode::NotXor);
  } else {
    curPoint = {x, y};
  }
  controls_.pointerX = "X=" + millimetres(static_cast<Real>(x - kCentre), decimalSeparator);
  // Upward is positive.
  controls_.pointerY = "Y=" + millimetres(static_cast<Real>(kCentre - y), decimalSeparator);
}

void OutlineEditor::mouseUp(MouseButton button, int x, int y) {
  if (button == MouseButton::Right && tool() == ShapeTool::Polyline && rubberActive) {
    curPoint = {x, y};
    DrawShape(curPoint, anchorPoint, PenMode::NotXor);  // erases the rubber line
    rubberActive = false;
  }
  if (button == MouseButton::Left) {
    placeFigure(x, y);
  }
  if (button == MouseButton::Right && tool() == ShapeTool::Polyline) {
    report(model_.buildPolyline());
  }
  model_.shapeKind = editTool_;
  controls_.cornersShown = !model_.isRound;
  controls_.cornersCaptionShown = !model_.isRound;
}

// A left release: the circle, ellipse, polygon or rectangle becomes the outline, or the
// polyline gets its next vertex.
void OutlineEditor::placeFigure(int x, int y) {
  if (tool() == ShapeTool::Polyline) {
    appendPolylineVertex(x, y);
    return;
  }
  anchorPoint = {x, y};
  switch (tool()) {
    case ShapeTool::Circle: {
      const std::int32_t r = mockupRadius({x, y});
      model_.circling(r, r);
      break;
    }
    case ShapeTool::Ellipse:
      model_.circling(x - kCentre, y - kCentre);
      break;
    case ShapeTool::Polygon:
      model_.semiA = model_.semiB = 5 * mockupRadius({x, y}) / 2;
      // The vertices are those the last rubber-band figure wrote.
      report(model_.buildClosedPolygon());
      break;
    case ShapeTool::Rectangle:
      // Symmetric about the centre: the same semi-axes whichever corner was clicked.
      model_.semiA = std::abs(x - kCentre) * 5;
      model_.semiB = std::abs(y - kCentre) * 5;
      report(model_.buildClosedPolygon());
      break;
    default:
      break;
  }
  rubberActive = false;
}

// Appends (x, y) to the polyline, or refuses the click when the polyline would no longer fit;
// a refused click writes nothing and leaves the rubber band as it was.
void OutlineEditor::appendPolylineVertex(int x, int y) {
  const std::int32_t penUp = rubberActive ? 0 : 1;  // a new piece after a right click
  const std::int32_t count = model_.vertCount;
  if (penUp == 0 && count >= 1 &&
      polylineSamples() + edgeSamples(wrapSub(toModel(x), model_.vertX[count]),
                                      wrapSub(toModel(y), model_.vertY[count])) >
          OutlineModel::kSampleCapacity) {
    refuse(Refusal::PolylineTooLong);
    return;
  }
  if (model_.addVertex(toModel(x), toModel(y)) != BuildResult::Ok) {
    refuse(Refusal::TooManyVertices);
    return;
  }
  model_.vertPenUp[model_.vertCount] = penUp;
  anchorPoint = {x, y};
  if (model_.vertCount > 1) {
    // Only the closing edge's foot: the samples wait for the right click.
    report(model_.liningt(model_.vertX[1], model_.vertY[1], model_.vertX[model_.vertCount],
                          model_.vertY[model_.vertCount], model_.vertCount, false));
  }
  rubberActive = true;
}

// The samples the polyline's drawn edges take when it is completed.
std::int64_t OutlineEditor::polylineSamples() const {
  std::int64_t total = 0;
  for (std::int32_t c = 1; c < model_.vertCount; ++c) {
    if (model_.vertPenUp[c + 1] == 0) {
      total += edgeSamples(wrapSub(model_.vertX[c + 1], model_.vertX[c]),
                           wrapSub(model_.vertY[c + 1], model_.vertY[c]));
    }
  }
  return total;
}

void OutlineEditor::report(BuildResult result) {
  if (result != BuildResult::Ok) {
    refuse(Refusal::OutlineCut);
  }
}

void OutlineEditor::refuse(Refusal refusal) {
  switch (refusal) {
    case Refusal::TooManyVertices:
      controls_.hintFirst = cp1251(u8"Слишком много вершин");
      controls_.hintSecond = cp1251(u8"Ломанная не изменена");
      break;
    case Refusal::PolylineTooLong:
      controls_.hintFirst = cp1251(u8"Слишком длинная ломанная");
      controls_.hintSecond = cp1251(u8"Ломанная не изменена");
      break;
    case Refusal::OutlineCut:
      controls_.hintFirst = cp1251(u8"Контур слишком длинный");
      controls_.hintSecond = cp1251(u8"Часть точек отброшена");
      break;
  }
}

void OutlineEditor::sideCountChange() {
  rubberShown = false;
  clearing();
}

void OutlineEditor::clearing() {
  const Rect whole{0, 0, mockup_.width(), mockup_.height()};
  const CopyMode kept = mockup_.copyMode;
  mockup_.copyMode = CopyMode::Whiteness;
  mockup_.copyRect(whole, mockup_, whole);
  mockup_.copyMode = kept;
  mockup_.pen.color = clRed;
  mockup_.moveTo(kCentre, kCentre - 2);
  mockup_.lineTo(kCentre, kCentre + 3);
  mockup_.moveTo(kCentre - 2, kCentre);
  mockup_.lineTo(kCentreMarkEnd.x, kCentreMarkEnd.y);
  mockup_.pen.color = clBlack;
}

OutlineEditor::DrawnCircle OutlineEditor::circleToDraw() const {
  return {.markMode = mockup_.pen.mode,
          .brushColor = mockup_.brush.color,
          .brushClear = mockup_.brush.clear,
          .a = model_.semiA / 5,
          .b = model_.semiB / 5};
}

BuildResult OutlineEditor::redrawOutline() {
  const bool round = OutlineModel::roundKind(model_.shapeKind);
  if (round && !mockup_.writtenSinceSeen() && drawnCircle_ == circleToDraw()) {
    // The pen as clearing leaves it; the circle does not move it.
    mockup_.moveTo(kCentreMarkEnd.x, kCentreMarkEnd.y);
    mockup_.pen.color = clBlack;
    return model_.rebuildSamples();
  }
  std::optional<DrawnCircle> circle;
  if (round) {
    circle = circleToDraw();
  }
  clearing();
  const BuildResult result = model_.initthat();
  mockup_.seen();
  drawnCircle_ = circle;
  return result;
}

void OutlineEditor::hiderec() {
  controls_.sideCountShown = false;
  controls_.sideCountCaptionShown = false;
}

void OutlineEditor::DrawShape(Point p1, Point p2, PenMode mode) {
  mockup_.pen.mode = mode;
  // Rectangles and ellipses are outlines only: their interiors stay as they are.
  const Brush keptBrush = mockup_.brush;
  mockup_.brush.clear = true;
  switch (tool()) {
    case ShapeTool::Polygon: {
      const std::int32_t r = mockupRadius(p1);
      Mrect(r, r, controls_.sideCount());
      break;
    }
    case ShapeTool::Polyline:
      if (model_.vertCount == 0) {
        model_.vertX[1] = toModel(p1.x);
        model_.vertY[1] = toModel(p1.y);
        model_.vertPenUp[1] = 0;
        model_.vertCount = 1;
        rubberActive = true;
      }
      mockup_.moveTo(p1.x, p1.y);
      mockup_.lineTo(p2.x, p2.y);
      break;
    case ShapeTool::Rectangle: {
      mockup_.rectangle(p1.x, p1.y, 2 * kCentre - p1.x, 2 * kCentre - p1.y);
      const std::int32_t left = toModel(p1.x);
      const std::int32_t top = toModel(p1.y);
      model_.vertCount = 0;
      for (const Point corner : {Point{left, top}, Point{-left, top}, Point{-left, -top},
                                 Point{left, -top}, Point{left, top}}) {
        report(model_.addVertex(corner.x, corner.y));
      }
      break;
    }
    case ShapeTool::Ellipse:
      mockup_.ellipse(p1.x, p1.y, 2 * kCentre - p1.x, 2 * kCentre - p1.y);
      break;
    case ShapeTool::Circle: {
      const std::int32_t r = mockupRadius(p1);
      mockup_.ellipse(kCentre - r, kCentre - r, kCentre + r, kCentre + r);
      break;
    }
    case ShapeTool::None:
      break;
  }
  mockup_.brush = keptBrush;
}

void OutlineEditor::Mrect(std::int32_t rx, std::int32_t ry, std::int32_t sides) {
  constexpr Real pi = std::numbers::pi_v<Real>;
  model_.vertCount = 1;
  model_.vertX[1] = 0;
  model_.vertY[1] = -5 * ry;
  mockup_.moveTo(kCentre, kCentre - ry);
  Point previous;
  for (std::int32_t k = 1; k <= sides; ++k) {
    const Real theta = 2 * pi * k / sides - pi / 2;
    Point p{roundHalfEven(std::cos(theta) * rx) + kCentre,
            roundHalfEven(std::sin(theta) * ry) + kCentre};
    if (k == 1 || p != previous) {
      if (model_.addVertex(toModel(p.x), toModel(p.y)) != BuildResult::Ok) {
        return;  // more sides than the vertex table holds: the polygon stops at its limit
      }
      if (sides == 3 && model_.vertCount == 3) {
        // A level base for the triangle, whatever the rounding of its two lower corners.
        model_.vertY[3] = model_.vertY[2];
        p.y = model_.vertY[3] / 5 + kCentre;
      }
      mockup_.lineTo(p.x, p.y);
    }
    previous = p;
  }
}

}  // namespace velmo
