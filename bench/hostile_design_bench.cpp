#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/sharp_seal.h"
#include "bench/bench_stand_ins.h"
#include "params/design_values.h"
#include "platform/font_catalogue.h"

namespace velmo {
namespace {

// A 722-byte design that once took a minute at the finest scale: an ellipse of semi-axis
// 503316480 whose frame band's quadrilaterals, wrapped, lie across the whole canvas (some
// 72,000 of them at K = 1, eight times as many at K = 8).
const std::vector<std::pair<std::string, std::string>> kTallFrameBand = {
    {"shapeKind", "0"}, {"semiB", "503316480"}, {"UpDown2", "50"}};

// The seal of the start design with the settings, drawn as "Создать!" does, then again from
// its record at 768 x K: K = 1 as the BMP, K = 4 as SVG and PDF trace it, K = 8 as the finest
// PNG (print --sharp at 2880 dpi draws at K = 7).
void BM_SealAtScale(benchmark::State& state,
                    const std::vector<std::pair<std::string, std::string>>& settings) {
  const int scale = static_cast<int>(state.range(0));
  const FontCatalogue fonts;
  bench::CancellingDialogs dialogs;
  TForm1 form(fonts, dialogs);
  DesignRecord design = form.designRecord();
  for (const auto& [name, value] : settings) {
    (void)setDesignField(design, name, value);
  }
  form.restoreLoadedDesign(design, "");
  form.Button3Click();
  form.Button6Click();
  for (auto _ : state) {
    benchmark::DoNotOptimize(sharpSeal(form, scale).width());
  }
}
BENCHMARK_CAPTURE(BM_SealAtScale, Start, std::vector<std::pair<std::string, std::string>>{})
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SealAtScale, TallFrameBand, kTallFrameBand)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace velmo
