#include "picture/ink_colour.h"

#include <cstdint>

namespace velmo {

Color sliderColour(int red, int green, int blue) {
  return Color(static_cast<std::uint32_t>(blue * 65536 + green * 256 + red));
}

void recolourInk(Bitmap& working, Color from, Color to, ProgressSink& gauge) {
  const int width = working.width();
  gauge.setMaxValue(width * working.height());
  gauge.setProgress(0);
  gauge.show(true);
  const std::uint32_t oldValue = from.value;
  const std::uint32_t newValue = to.value;
  const auto recolour = [oldValue, newValue](std::uint32_t& pixel) {
    pixel = pixel == oldValue ? newValue : pixel;
  };
  for (int y = 0; y < working.height(); ++y) {
    std::uint32_t* const row = working.row(y).data();
    // Blocks of a fixed length, which the compiler turns into vector compares.
    constexpr int block = 16;
    int x = 0;
    for (; x + block <= width; x += block) {
      std::uint32_t* const pixels = row + x;
      for (int i = 0; i < block; ++i) {
        recolour(pixels[i]);
      }
    }
    for (; x < width; ++x) {
      recolour(row[x]);
    }
    // Pixels are independent, so the rows go in memory order; the gauge stands where the
    // pixel-by-pixel count stands once this row is done.
    gauge.setProgress(width * (y + 1) - 1);
  }
}

}  // namespace velmo
