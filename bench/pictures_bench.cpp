// Picture decoding: the program's own emblem (270 x 270, one bit a pixel) and a frame picture,
// from bytes in memory, as a start-up or a restore that finds new bytes decodes them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture_decoder.h"

namespace velmo {
namespace {

void BM_DecodeOwnPicture(benchmark::State& state, const char* name) {
  const Result<std::vector<std::uint8_t>> bytes =
      readPictureFile(std::string(VELMO_BENCH_ASSETS_DIR) + "/" + name);
  if (!bytes) {
    state.SkipWithError("the picture cannot be read");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(decodePicture(bytes.value()));
  }
}
BENCHMARK_CAPTURE(BM_DecodeOwnPicture, Emblem, "rusgerb.bmp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeOwnPicture, Frame, "r1.bmp")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmo
