// The outline editor's handlers: the tool buttons, the mouse on the mock-up and the side
// count, each passed on to the form's OutlineEditor.
#include "app/main_window.h"

namespace velmo {

void TForm1::SpeedButton1Click() {
  outlineEditor.chooseTool(ShapeTool::Polyline);
}
void TForm1::SpeedButton2Click() {
  outlineEditor.chooseTool(ShapeTool::Polygon);
}
void TForm1::SpeedButton3Click() {
  outlineEditor.chooseTool(ShapeTool::Ellipse);
}
void TForm1::SpeedButton4Click() {
  outlineEditor.chooseTool(ShapeTool::Circle);
}
void TForm1::SpeedButton5Click() {
  outlineEditor.chooseTool(ShapeTool::Rectangle);
}

void TForm1::Image2MouseMove(int x, int y) {
  outlineEditor.mouseMove(x, y, decimalSeparator);
}

void TForm1::Image2MouseUp(MouseButton button, int x, int y) {
  // Every release is recorded first, whatever the button and tool; the design file keeps it.
  releaseX = x;
  releaseY = y;
  outlineEditor.mouseUp(button, x, y);
}

void TForm1::SpinEdit9Change() {
  outlineEditor.sideCountChange();
}

void TForm1::clearing() {
  outlineEditor.clearing();
}
void TForm1::hiderec() {
  outlineEditor.hiderec();
}
void TForm1::DrawShape(Point p1, Point p2, PenMode mode) {
  outlineEditor.DrawShape(p1, p2, mode);
}
void TForm1::Mrect(std::int32_t rx, std::int32_t ry, std::int32_t sides) {
  outlineEditor.Mrect(rx, ry, sides);
}

}  // namespace velmo
