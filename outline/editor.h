#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "controls/controls.h"
#include "outline/outline_model.h"
#include "paint/canvas.h"
#include "paint/geometry.h"

namespace velmo {

// The editor's tools, coded as editTool and shapeKind hold them.
enum class ShapeTool : std::uint8_t {
  None = 0,
  Polygon = 1,
  Polyline = 2,
  Rectangle = 3,
  Ellipse = 4,
  Circle = 5,
};

// What the editor shows round the mock-up, as the texts and flags that the window's read-outs
// hold (the form binds them to Label16 ... Label45), and the side count it reads.
struct OutlineEditorReadouts {
  std::string& heading;                     // "Тек. координаты от центра:"
  std::string& pointerX;                    // "X=..."
  std::string& pointerY;                    // "Y=..."
  std::string& radius;                      // "R=..."
  std::string& hintFirst;                   // first line of the tool's hint
  std::string& hintSecond;                  // second line
  std::function<std::int32_t()> sideCount;  // sides of the regular polygon
  bool& sideCountShown;                     // the side count and its caption
  bool& sideCountCaptionShown;
  bool& cornersShown;  // "В углах": stars in the corners, and its caption
  bool& cornersCaptionShown;
};

// The mouse editor on the 154 x 154 mock-up (centre pixel (77, 77), a mock-up pixel is 5
// model pixels). The current tool's figure follows the pointer as a rubber band drawn in the
// not-xor pen mode, so that drawing it a second time erases it; a left release turns it into
// the outline model. The mock-up keeps the not-xor mode afterwards, so the model, which draws
// only in copy mode, leaves the last rubber-band figure standing as the placed outline.
//
// Limits: a free polyline holds at most 997 vertices and its drawn edges at most 30000
// samples. A left click that would pass either limit is refused before anything is written:
// the vertex is not appended, the rubber line keeps following the pointer from the last
// vertex, and the hint labels say why ("Слишком много вершин" or "Слишком длинная ломанная",
// then "Ломанная не изменена"). The message stays until a tool is chosen again; a right
// click still completes the polyline as it stands. A closed figure or a rebuild whose samples
// the model cannot hold all (possible only for a release far outside the mock-up) is kept
// with the samples that fit, and the hint labels say so ("Контур слишком длинный", "Часть
// точек отброшена").
//
// The model, the canvas, editTool and the read-outs must outlive the editor.
class OutlineEditor {
 public:
  static constexpr int kCentre = 77;     // the seal centre on the mock-up
  static constexpr int kMaxRadius = 76;  // the largest radius that fits the mock-up

  OutlineEditor(OutlineModel& model, Canvas& mockup, std::uint8_t& editTool,
                OutlineEditorReadouts readouts);
  OutlineEditor(const OutlineEditor&) = delete;
  OutlineEditor& operator=(const OutlineEditor&) = delete;

  // The current tool's figure follows the pointer.
  bool rubberActive = false;
  // A rubber-band figure is on the mock-up and is erased before the next one is drawn.
  bool rubberShown = false;
  // The pointer point the current rubber-band figure was drawn with.
  Point curPoint;
  // The point of the last accepted left release: the fixed end of the polyline's rubber line.
  Point anchorPoint;
  // The pointer's distance from the centre, rounded and at most kMaxRadius.
  std::int32_t mockRadius = 0;

  // A tool button: wipes the mock-up, sets editTool, the hints and the side-count controls.
  // `tool` is one of the five tools, not None.
  void chooseTool(ShapeTool tool);
  // The pointer moved to (x, y): the read-out labels, with the given decimal separator, and
  // the rubber band.
  void mouseMove(int x, int y, char decimalSeparator);
  // A button released at (x, y): places the figure (left), completes the polyline (right);
  // every button sets shapeKind to editTool and shows "В углах" for outlines with corners.
  void mouseUp(MouseButton button, int x, int y);
  // The side count changed: the mock-up is wiped, the outline model stays as it is.
  void sideCountChange();

  // Wipes the mock-up to white and draws the red centre mark, in the current pen mode.
  void clearing();
  // Restoring a design: clearing, then the outline model rebuilt from its kind, semi-axes and
  // vertices and drawn on the mock-up (initthat). A round outline that the mock-up, untouched
  // since, already shows drawn on the same canvas settings is not drawn again: only the
  // model's tables are rebuilt and the pen is left where the drawing leaves it.
  BuildResult redrawOutline();
  // Hides the side-count controls.
  void hiderec();
  // Draws the current tool's figure for pointer p1 and anchor p2 in the given pen mode; the
  // rectangle, the polygon and an empty polyline also write their vertices.
  void DrawShape(Point p1, Point p2, PenMode mode);
  // Draws the regular polygon of radii rx, ry and `sides` sides round the centre, starting at
  // the top and running clockwise, and writes its vertices; repeated points are skipped and a
  // triangle's base is made level.
  void Mrect(std::int32_t rx, std::int32_t ry, std::int32_t sides);

 private:
  enum class Refusal { TooManyVertices, PolylineTooLong, OutlineCut };

  ShapeTool tool() const { return static_cast<ShapeTool>(editTool_); }
  void placeFigure(int x, int y);
  void appendPolylineVertex(int x, int y);
  std::int64_t polylineSamples() const;
  void report(BuildResult result);
  void refuse(Refusal refusal);

  // A round outline drawn by redrawOutline: what the drawing depends on. It holds while the
  // mock-up says nothing was written on it since (the editor keeps the mock-up's note).
  struct DrawnCircle {
    PenMode markMode = PenMode::Copy;  // the centre mark's pen mode
    Color brushColor;
    bool brushClear = false;
    std::int32_t a = 0;
    std::int32_t b = 0;
    friend bool operator==(const DrawnCircle&, const DrawnCircle&) = default;
  };
  DrawnCircle circleToDraw() const;

  OutlineModel& model_;
  Canvas& mockup_;
  std::uint8_t& editTool_;
  OutlineEditorReadouts controls_;
  std::optional<DrawnCircle> drawnCircle_;
};

}  // namespace velmo
