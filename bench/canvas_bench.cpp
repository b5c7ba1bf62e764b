// Speed of the canvas operations a render pass leans on.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "paint/canvas.h"

namespace velmo {
namespace {

// The render pass's two block copies: the WHITENESS wipe of the working canvas and the
// MERGECOPY reduction of it into the 200 x 200 preview.
void BM_WipeAndPreview(benchmark::State& state) {
  Canvas window(768, 768);
  Canvas working(768, 768);
  Canvas preview(200, 200);
  for (auto _ : state) {
    working.copyMode = CopyMode::Whiteness;
    working.copyRect({0, 0, 768, 768}, window, {0, 0, 768, 768});
    preview.copyMode = CopyMode::MergeCopy;
    preview.copyRect({0, 0, 200, 200}, working, {0, 0, 768, 768});
    benchmark::DoNotOptimize(std::as_const(preview).bitmap().pixels().data());
  }
}
BENCHMARK(BM_WipeAndPreview);

// One frame band cell: a quadrilateral a pixel or two across between two neighbouring
// samples of two neighbouring layers of a circle of radius 350, taken round the circle.
void BM_PolygonQuad(benchmark::State& state) {
  Canvas working(768, 768);
  working.pen.color = working.brush.color = Color(0x00FF0000);
  std::vector<std::array<Point, 4>> quads;
  auto at = [](int sample, int radius) {
    const double angle = sample * 3.14159265358979 / 720;
    return Point{384 + static_cast<int>(std::cos(angle) * radius),
                 384 + static_cast<int>(std::sin(angle) * radius)};
  };
  for (int k = 1; k <= 1440; ++k) {
    quads.push_back({at(k - 1, 343), at(k - 1, 344), at(k, 344), at(k, 343)});
  }
  std::size_t next = 0;
  for (auto _ : state) {
    working.polygon(quads[next]);
    next = next + 1 == quads.size() ? 0 : next + 1;
  }
  benchmark::DoNotOptimize(working.bitmap().pixels().data());
}
BENCHMARK(BM_PolygonQuad);

// A long line across the working canvas, clipped at both ends.
void BM_LineAcross(benchmark::State& state) {
  Canvas working(768, 768);
  for (auto _ : state) {
    working.moveTo(-100, 50);
    working.lineTo(900, 700);
    benchmark::DoNotOptimize(working.bitmap().pixels().data());
  }
}
BENCHMARK(BM_LineAcross);

}  // namespace
}  // namespace velmo
