// The font catalogue's turned glyphs: one star-sized glyph, as the glyph primitive draws each
// character of a ring, and a whole line, as the centre block draws it.
#include <benchmark/benchmark.h>

#include "platform/cp1251.h"
#include "platform/font_catalogue.h"

namespace velmo {
namespace {

void rasterizeRepeatedly(benchmark::State& state, const Font& font, const std::string& text,
                         int escapement) {
  const FontCatalogue fonts;
  TextRaster raster;
  fonts.rasterize(font, text, escapement, raster);  // faces and sizes are cached from here on
  for (auto _ : state) {
    fonts.rasterize(font, text, escapement, raster);
    benchmark::DoNotOptimize(raster.ink.data());
  }
  state.counters["ink"] = static_cast<double>(raster.ink.size());
}

void BM_RotatedGlyph30pt(benchmark::State& state) {
  rasterizeRepeatedly(state, Font{"Arial", 30}, "A", 300);
}
BENCHMARK(BM_RotatedGlyph30pt);

void BM_RotatedLine30pt(benchmark::State& state) {
  rasterizeRepeatedly(state, Font{"Arial", 30}, utf8ToCp1251("*  Строка 1  *"), 300);
}
BENCHMARK(BM_RotatedLine30pt);

void BM_TextWidth30pt(benchmark::State& state) {
  const FontCatalogue fonts;
  const Font font{"Arial", 30};
  const std::string text = utf8ToCp1251("*  Строка 1  *");
  for (auto _ : state) {
    benchmark::DoNotOptimize(fonts.textWidth(font, text));
  }
}
BENCHMARK(BM_TextWidth30pt);

}  // namespace
}  // namespace velmo
