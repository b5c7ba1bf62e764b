#include "picture/ink_colour.h"

#include <cstdint>

namespace velmo {

Color sliderColour(int red, int green, int blue) {
  return Color(static_cast<std::uint32_t>(blue * 65536 + green * 256 + red));
}

void recolourInk(Bitmap& working, Color from, Color to, Gauge& gauge) {
  const int width = working.width();
  gauge.setMaxValue(width * working.height());
  gauge.setProgress(0);
  gauge.show(true);
  for (int y = 0; y < working.height(); ++y) {
    for (std::uint32_t& pixel : working.row(y)) {
      pixel = pixel == from.value ? to.value : pixel;
    }
    // Pixels are independent, so the rows go in memory order; the gauge stands where the
    // pixel-by-pixel count stands once this row is done.
    gauge.setProgress(width * (y + 1) - 1);
  }
}

}  // namespace velmo
