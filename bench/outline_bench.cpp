// Speed of the outline model: the offset line that every polygonal ring and frame band
// rebuilds, and the default circle that start-up and every circle tool release build.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "outline/outline_model.h"
#include "paint/arith.h"
#include "paint/canvas.h"

namespace velmo {
namespace {

// offsetline for a regular 99-gon of radius 350 model pixels built edge by edge through
// liningt, with the vertices placed as the polygon tool places them.
void BM_OffsetLine99Gon(benchmark::State& state) {
  Canvas mockup(154, 154);
  auto model = std::make_unique<OutlineModel>(mockup);
  model->initcs();
  model->shapeKind = 1;
  const int sides = 99;
  for (int k = 0; k <= sides; ++k) {
    const Real theta = 2 * std::numbers::pi_v<Real> * k / sides - std::numbers::pi_v<Real> / 2;
    if (model->addVertex(roundHalfEven(std::cos(theta) * 350),
                         roundHalfEven(std::sin(theta) * 350)) != BuildResult::Ok) {
      state.SkipWithError("vertex table full");
      return;
    }
  }
  if (model->buildClosedPolygon() != BuildResult::Ok) {
    state.SkipWithError("sample table full");
    return;
  }
  for (auto _ : state) {
    const BuildResult result = model->offsetline(-20);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(model->lineLast);
  }
  state.counters["points"] = model->lineLast + 1;
}
BENCHMARK(BM_OffsetLine99Gon);

// circling(70, 70) with the mock-up in copy mode, as start-up builds and draws it.
void BM_CirclingDefault(benchmark::State& state) {
  Canvas mockup(154, 154);
  auto model = std::make_unique<OutlineModel>(mockup);
  model->initcs();
  for (auto _ : state) {
    model->circling(70, 70);
    benchmark::DoNotOptimize(model->outLast);
  }
}
BENCHMARK(BM_CirclingDefault);

}  // namespace
}  // namespace velmo
