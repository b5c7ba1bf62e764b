// The smear direction grid: nine 17 x 17 buttons, each showing an arrow toward the side of the
// seal it chooses (a dot in the middle for no side), bound from one table.
#include <array>

#include "app/main_window.h"

namespace velmo {

namespace {

constexpr int pictureSide = 17;
constexpr Color buttonFace{0x00C0C0C0};

int sign(int value) {
  return (value > 0) - (value < 0);
}

// A shaft through the middle and a solid head at the tip; a dot for no direction.
Bitmap arrowPicture(int dx, int dy) {
  Canvas canvas(pictureSide, pictureSide);
  canvas.brush.color = buttonFace;
  canvas.fillRect({0, 0, pictureSide, pictureSide});
  canvas.pen.color = clBlack;
  canvas.brush.color = clBlack;
  const int middle = pictureSide / 2;
  if (dx == 0 && dy == 0) {
    canvas.ellipse(middle - 3, middle - 3, middle + 4, middle + 4);
    return canvas.bitmap();
  }
  // Diagonal arrows reach less far along each axis, so both kinds look the same length.
  const int reach = dx != 0 && dy != 0 ? 5 : 6;
  const Point tip{middle + reach * dx, middle + reach * dy};
  canvas.moveTo(middle - reach * dx, middle - reach * dy);
  canvas.lineTo(tip.x, tip.y);
  // The head's corners lie back from the tip, turned 45 degrees to either side.
  const int backX = -dx;
  const int backY = -dy;
  const int barb = 4;
  const std::array<Point, 3> head{{
      tip,
      {tip.x + barb * sign(backX - backY), tip.y + barb * sign(backX + backY)},
      {tip.x + barb * sign(backX + backY), tip.y + barb * sign(backY - backX)},
  }};
  canvas.polygon(head);
  return canvas.bitmap();
}

}  // namespace

void TForm1::setUpArrowButtons() {
  struct Arrow {
    SpeedButton& button;
    std::int32_t dx;
    std::int32_t dy;
  };
  const std::array<Arrow, 9> arrows{{
      {SpeedButton15, -1, -1},
      {SpeedButton14, 0, -1},
      {SpeedButton13, 1, -1},
      {SpeedButton12, -1, 0},
      {SpeedButton11, 0, 0},
      {SpeedButton10, 1, 0},
      {SpeedButton9, -1, 1},
      {SpeedButton8, 0, 1},
      {SpeedButton7, 1, 1},
  }};
  for (const Arrow& arrow : arrows) {
    arrow.button.glyph = arrowPicture(arrow.dx, arrow.dy);
    arrow.button.onClick = [this, dx = arrow.dx, dy = arrow.dy] { arrowButtonClick(dx, dy); };
  }
}

void TForm1::arrowButtonClick(std::int32_t dx, std::int32_t dy) {
  smearDX = dx;
  smearDY = dy;
}

}  // namespace velmo
