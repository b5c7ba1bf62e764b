// Speed of the design file codec on the design a fresh program saves.
#include <benchmark/benchmark.h>

#include "params/default_design.h"
#include "params/design_file.h"

namespace velmo {
namespace {

void BM_EncodeDefaultDesign(benchmark::State& state) {
  const DesignRecord design = defaultDesign();
  for (auto _ : state) {
    Result<std::string> bytes = encodeDesign(design);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodeDefaultDesign);

void BM_DecodeDefaultDesign(benchmark::State& state) {
  const std::string bytes = encodeDesign(defaultDesign()).value();
  for (auto _ : state) {
    Result<DesignRecord> design = decodeDesign(bytes);
    benchmark::DoNotOptimize(design);
  }
}
BENCHMARK(BM_DecodeDefaultDesign);

}  // namespace
}  // namespace velmo
