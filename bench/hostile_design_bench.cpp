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
// 503316480 whose frame band's quadrilaterals, wrapped, lie across the whole canvas.
const std::vector<std::pair<std::string, std::string>> kTallFrameBand = {
    {"shapeKind", "0"}, {"semiB", "503316480"}, {"UpDown2", "50"}};

// The seal of the start design with the settings, drawn as "Создать!" does, then at 768 x K
// (K > 1) as the finer outputs (PNG at --scale K, SVG and PDF traced at K) draw it.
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
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SealAtScale, TallFrameBand, kTallFrameBand)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace velmo
