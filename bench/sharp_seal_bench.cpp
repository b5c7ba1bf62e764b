#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "app/sharp_seal.h"
#include "bench/bench_stand_ins.h"
#include "platform/font_catalogue.h"

namespace velmo {
namespace {

using NoDialogs = bench::CancellingDialogs;

// The default design's seal drawn again from its record at scale K (the argument): the
// render pass on a 768 K square, which should cost about K squared times the plain one.
void BM_SharpSealDefault(benchmark::State& state) {
  const FontCatalogue fonts;
  NoDialogs dialogs;
  TForm1 form(fonts, dialogs);
  form.Button3Click();
  form.Button6Click();
  const int scale = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const Bitmap seal = sharpSeal(form, scale);
    benchmark::DoNotOptimize(seal.pixel(384 * scale, 384 * scale));
  }
}
BENCHMARK(BM_SharpSealDefault)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo
