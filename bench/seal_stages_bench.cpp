#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "app/settings_from_form.h"
#include "bench/bench_stand_ins.h"
#include "platform/font_catalogue.h"
#include "render/centre_block.h"
#include "render/frame_band.h"
#include "render/glyphs.h"

namespace velmo {
namespace {

using NoDialogs = bench::CancellingDialogs;

// The default design on the seal page with the machine's fonts, rendered once so that the
// rings have left their offset for the centre block.
struct DefaultSeal {
  FontCatalogue fonts;
  NoDialogs dialogs;
  TForm1 form{fonts, dialogs};
  DefaultSeal() {
    form.Button3Click();
    form.Button6Click();
  }
};

// The frame band of the default design: 1440 samples, ten dark layers of 18.
void BM_FrameBandDefault(benchmark::State& state) {
  DefaultSeal seal;
  TForm1& form = seal.form;
  const FrameBandSettings settings = frameBandSettingsOf(form);
  for (auto _ : state) {
    std::int32_t ringOffset = 0;
    drawFrameBand(form.outline, settings,
                  {form.Image5.canvas, form.Gauge2, form.pickedColor, ringOffset});
    benchmark::DoNotOptimize(seal.form.Image5.canvas.pixel(384, 734));
  }
}
BENCHMARK(BM_FrameBandDefault)->Unit(benchmark::kMillisecond);

// The centre block with the default emblem, stretched over the box the default rings leave.
void BM_CentrePictureDefault(benchmark::State& state) {
  DefaultSeal seal;
  TForm1& form = seal.form;
  const CentreBlockSettings settings = centreBlockSettingsOf(form);
  GlyphPainter glyphs(form.Image5.canvas, form.Image9.canvas, form.PaintBox2.font,
                      form.outline.trig, form.inkColor);
  for (auto _ : state) {
    drawCentreBlock(form.outline, form.ringState.ringOffset, settings,
                    {form.Image5.canvas, form.Image9.canvas, glyphs, form.Gauge2});
    benchmark::DoNotOptimize(seal.form.Image5.canvas.pixel(384, 384));
  }
}
BENCHMARK(BM_CentrePictureDefault)->Unit(benchmark::kMillisecond);

// "Создать!" on the default design: wipe, frame band, four rings and the border, the emblem
// and the preview.
void BM_RenderPassDefault(benchmark::State& state) {
  DefaultSeal seal;
  for (auto _ : state) {
    seal.form.Button6Click();
    benchmark::DoNotOptimize(seal.form.Image6.canvas.pixel(100, 100));
  }
}
BENCHMARK(BM_RenderPassDefault)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo
