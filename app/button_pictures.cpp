// The pictures on the speed buttons, drawn in code: the outline tools, the smear directions
// and the zoom button's two states.
#include <array>

#include "app/main_window.h"

namespace velmo {

namespace {

constexpr Color buttonFace{0x00C0C0C0};

Canvas pictureCanvas(int size) {
  Canvas canvas(size, size);
  canvas.brush.color = buttonFace;
  canvas.fillRect({0, 0, size, size});
  canvas.brush.color = clWhite;
  return canvas;
}

// A line that includes both of its ends.
void segment(Canvas& canvas, Point from, Point to) {
  canvas.moveTo(from.x, from.y);
  canvas.lineTo(to.x, to.y);
  canvas.setPixel(to.x, to.y, canvas.pen.color);
}

// A magnifying glass with a plus (zoom in) or a minus (zoom out) in its lens.
Bitmap magnifierPicture(bool plus) {
  Canvas canvas = pictureCanvas(15);
  canvas.ellipse(1, 1, 12, 12);
  segment(canvas, {10, 10}, {14, 14});
  segment(canvas, {11, 10}, {14, 13});
  segment(canvas, {10, 11}, {13, 14});
  segment(canvas, {4, 6}, {8, 6});
  if (plus) {
    segment(canvas, {6, 4}, {6, 8});
  }
  return canvas.bitmap();
}

Bitmap polylinePicture() {
  Canvas canvas = pictureCanvas(16);
  segment(canvas, {1, 13}, {5, 3});
  segment(canvas, {5, 3}, {9, 11});
  segment(canvas, {9, 11}, {14, 2});
  return canvas.bitmap();
}

Bitmap polygonPicture() {
  Canvas canvas = pictureCanvas(16);
  const std::array<Point, 5> pentagon{{{8, 1}, {15, 6}, {12, 14}, {3, 14}, {1, 6}}};
  canvas.polygon(pentagon);
  return canvas.bitmap();
}

Bitmap ellipsePicture() {
  Canvas canvas = pictureCanvas(16);
  canvas.ellipse(1, 4, 15, 12);
  return canvas.bitmap();
}

Bitmap circlePicture() {
  Canvas canvas = pictureCanvas(16);
  canvas.ellipse(2, 2, 14, 14);
  return canvas.bitmap();
}

Bitmap rectanglePicture() {
  Canvas canvas = pictureCanvas(16);
  canvas.rectangle(2, 4, 14, 12);
  return canvas.bitmap();
}

}  // namespace

void TForm1::drawButtonPictures() {
  SpeedButton1.glyph = polylinePicture();
  SpeedButton2.glyph = polygonPicture();
  SpeedButton3.glyph = ellipsePicture();
  SpeedButton4.glyph = circlePicture();
  SpeedButton5.glyph = rectanglePicture();

  // The smear arrows SpeedButton7..15 are drawn with their direction table (smear_arrows.cpp).

  SpeedButton18.glyph = magnifierPicture(true);
  SpeedButton17.glyph = magnifierPicture(false);
  SpeedButton16.glyph = SpeedButton18.glyph;
}

}  // namespace velmo
