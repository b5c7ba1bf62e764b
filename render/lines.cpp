#include "render/lines.h"

#include "paint/arith.h"

namespace velmo {

void plotdot(Canvas& canvas, std::int32_t x, std::int32_t y) {
  // The +1 neighbours of the last column or row lie off any canvas, so wrapping them is safe.
  const std::int32_t right = wrapAdd(x, 1);
  const std::int32_t below = wrapAdd(y, 1);
  const Color color = canvas.pen.color;
  canvas.setPixel(x, y, color);
  canvas.setPixel(right, y, color);
  canvas.setPixel(right, below, color);
  canvas.setPixel(x, below, color);
}

void plotline(Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t blockSide) {
  // A block reaches blockSide - 1 pixels right of and below its place, so blocks starting that
  // far before the canvas still touch it.
  const raster::Window touching{1 - blockSide, 1 - blockSide, canvas.width() - 1,
                                canvas.height() - 1};
  if (blockSide == 2) {
    forEachLineBlock(
        x1, y1, x2, y2, [&](std::int32_t x, std::int32_t y) { plotdot(canvas, x, y); }, touching);
    return;
  }
  const Color color = canvas.pen.color;
  forEachLineBlock(
      x1, y1, x2, y2,
      [&](std::int32_t x, std::int32_t y) {
        for (std::int32_t dy = 0; dy < blockSide; ++dy) {
          for (std::int32_t dx = 0; dx < blockSide; ++dx) {
            canvas.setPixel(wrapAdd(x, dx), wrapAdd(y, dy), color);
          }
        }
      },
      touching);
}

}  // namespace velmo
