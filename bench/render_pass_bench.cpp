#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "bench/bench_stand_ins.h"

namespace velmo {
namespace {

// "Создать!" on the seal page before any stage draws: the wipe of the 768 x 768 working
// canvas and the reduced preview refresh.
void BM_RenderPassEmpty(benchmark::State& state) {
  bench::OneFamilyFontEngine fonts;
  bench::CancellingDialogs dialogs;
  TForm1 form(fonts, dialogs);
  form.Button3Click();
  for (auto _ : state) {
    form.Button6Click();
    benchmark::DoNotOptimize(form.Image6.canvas.pixel(100, 100));
  }
}
BENCHMARK(BM_RenderPassEmpty)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo
