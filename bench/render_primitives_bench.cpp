// The glyph and line primitives as a ring draws them: one turned 30-point glyph composed on
// the scratch square and combined with the working canvas, and a line of dots across it.
#include <benchmark/benchmark.h>

#include <utility>

#include "outline/trig_tables.h"
#include "paint/canvas.h"
#include "platform/font_catalogue.h"
#include "render/glyphs.h"
#include "render/lines.h"

namespace velmo {
namespace {

void BM_RotcharGlyph30pt(benchmark::State& state) {
  const FontCatalogue fonts;
  Canvas working(768, 768, &fonts);
  Canvas scratch(768, 768, &fonts);
  Font templateFont;
  TrigTables tables;
  tables.initcs();
  const Color ink(0x00FF0000);
  GlyphPainter painter(working, scratch, templateFont, tables, ink);
  painter.setsf(30, "Arial", 0);
  painter.rotchar("A", 1000, 384, 700, false, false);  // faces and sizes are cached from here
  for (auto _ : state) {
    painter.rotchar("A", 1000, 384, 700, false, false);
    benchmark::DoNotOptimize(std::as_const(working).bitmap().pixels().data());
  }
}
BENCHMARK(BM_RotcharGlyph30pt);

void BM_PlotlineAcross(benchmark::State& state) {
  Canvas working(768, 768);
  working.pen.color = Color(0x00FF0000);
  for (auto _ : state) {
    plotline(working, 0, 100, 767, 667);
    benchmark::DoNotOptimize(std::as_const(working).bitmap().pixels().data());
  }
}
BENCHMARK(BM_PlotlineAcross);

}  // namespace
}  // namespace velmo
