#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "bench/bench_stand_ins.h"
#include "platform/font_catalogue.h"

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
  for (auto _ : state) {
    seal.form.circleramka();
    benchmark::DoNotOptimize(seal.form.Image5.canvas.pixel(384, 734));
  }
}
BENCHMARK(BM_FrameBandDefault)->Unit(benchmark::kMillisecond);

// The centre block with the default emblem, stretched over the box the default rings leave.
void BM_CentrePictureDefault(benchmark::State& state) {
  DefaultSeal seal;
  for (auto _ : state) {
    seal.form.makecen();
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
