#include <benchmark/benchmark.h>

#include <array>

#include "app/main_window.h"
#include "app/seal_check.h"
#include "app/sharp_seal.h"
#include "bench/bench_stand_ins.h"
#include "check/narrow_runs.h"
#include "check/seal_checks.h"
#include "platform/font_catalogue.h"

namespace velmo {
namespace {

using NoDialogs = bench::CancellingDialogs;

// The start design's seal as "Создать!" leaves it.
struct DrawnSeal {
  DrawnSeal() {
    form.Button3Click();
    form.Button6Click();
  }
  FontCatalogue fonts;
  NoDialogs dialogs;
  TForm1 form{fonts, dialogs};
};

// Drawing the seal four times finer, which every check begins with: the yardstick of the checks.
void BM_SealCheckDrawOnly(benchmark::State& state) {
  DrawnSeal seal;
  for (auto _ : state) {
    const Bitmap fine = sharpSeal(seal.form, kCheckScale);
    benchmark::DoNotOptimize(fine.pixel(0, 0));
  }
}
BENCHMARK(BM_SealCheckDrawOnly)->Unit(benchmark::kMillisecond);

// The whole check of the start design under each rule set (0 gost, 1 polymer, 2 rubber): the
// four-fold seal drawn, its lines (and under polymer its gaps) opened by a disc, the rings
// measured from their fonts.
void BM_SealCheck(benchmark::State& state) {
  DrawnSeal seal;
  const RuleSet rules = *builtInRules(kBuiltInRules[static_cast<std::size_t>(state.range(0))]);
  for (auto _ : state) {
    benchmark::DoNotOptimize(checkFormSeal(seal.form, rules).size());
  }
}
BENCHMARK(BM_SealCheck)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The stages of the ink's check on the start design's four-fold seal: its ink read as each
// row's stretches, and the narrow runs found by opening them with a disc, 0 the ink at the
// 0.1 mm line limit, 1 the paper at the 0.4 mm gap limit, 2 the ink at the 1 mm line limit.
void BM_SealCheckInkStretches(benchmark::State& state) {
  DrawnSeal seal;
  const Bitmap fine = sharpSeal(seal.form, kCheckScale);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RowSpans::inkOf(fine).row(0).size());
  }
}
BENCHMARK(BM_SealCheckInkStretches)->Unit(benchmark::kMillisecond);

void BM_SealCheckNarrowRuns(benchmark::State& state) {
  DrawnSeal seal;
  const Bitmap fine = sharpSeal(seal.form, kCheckScale);
  const bool paper = state.range(0) == 1;
  PixelMask set(fine.width(), fine.height());
  for (int y = 0; y < fine.height(); ++y) {
    for (int x = 0; x < fine.width(); ++x) {
      set.set(x, y, (fine.pixel(x, y) == clWhite) == paper);
    }
  }
  const RowSpans spans = RowSpans::of(set);
  const double limit = std::array{0.1, 0.4, 1.0}[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        narrowRuns(spans, limit / millimetresPerPixel(kCheckScale), !paper).size());
  }
}
BENCHMARK(BM_SealCheckNarrowRuns)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo
