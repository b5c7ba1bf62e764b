#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "bench/bench_stand_ins.h"
#include "output/bmp_export.h"
#include "output/png_export.h"
#include "output/printing.h"
#include "picture/ageing.h"
#include "picture/ink_colour.h"

namespace velmo {
namespace {

// Something like a drawn seal in blue: two border rings, a filled band of letters cut by white
// strokes, and a crossed centre.
void drawSealLike(Canvas& working) {
  working.pen.color = Color(0x00FF0000);
  working.brush.clear = true;
  working.ellipse(34, 34, 734, 734);
  working.ellipse(40, 40, 728, 728);
  working.ellipse(200, 200, 568, 568);
  working.brush.clear = false;
  working.brush.color = Color(0x00FF0000);
  working.ellipse(60, 60, 708, 708);
  working.brush.color = clWhite;
  working.pen.color = clWhite;
  working.ellipse(110, 110, 658, 658);
  for (int angle = 0; angle < 360; angle += 4) {
    working.moveTo(384, 384);
    working.lineTo(384 + 400 * (angle % 90 - 45) / 45, 384 + 400 * ((angle / 90) % 2 ? 1 : -1));
  }
  working.pen.color = Color(0x00FF0000);
  for (int i = 0; i < 40; ++i) {
    working.moveTo(250 + 7 * i, 250);
    working.lineTo(518 - 7 * i, 518);
  }
}

// "Тушь" on a drawn seal: every pixel compared, the ink ones recoloured (blue and red in turn).
void BM_InkRecolour(benchmark::State& state) {
  Canvas working(768, 768);
  drawSealLike(working);
  Gauge gauge{"Gauge2"};
  Color from{0x00FF0000};
  Color to{0x000000FF};
  for (auto _ : state) {
    recolourInk(working.bitmap(), from, to, gauge);
    std::swap(from, to);
    benchmark::DoNotOptimize(working.bitmap().pixels().data());
  }
}
BENCHMARK(BM_InkRecolour)->Unit(benchmark::kMicrosecond);

// The whole "Тушь" handler: the recolouring and the reduced preview refresh.
void BM_InkButton(benchmark::State& state) {
  bench::OneFamilyFontEngine fonts;
  bench::CancellingDialogs dialogs;
  TForm1 form(fonts, dialogs);
  form.Button3Click();
  drawSealLike(form.Image5.canvas);
  int red = 255;
  for (auto _ : state) {
    form.TrackBar2.setPosition(red);
    form.Button7Click();
    red = 255 - red;
    benchmark::DoNotOptimize(form.Image6.canvas.pixel(100, 100));
  }
}
BENCHMARK(BM_InkButton)->Unit(benchmark::kMicrosecond);

// The BMP file of a drawn seal, built in memory.
void BM_BmpExportToMemory(benchmark::State& state) {
  Canvas working(768, 768);
  drawSealLike(working);
  Gauge gauge{"Gauge2"};
  for (auto _ : state) {
    std::string bytes = encodeSealBmp(working.bitmap(), Color(0x00FF0000), gauge);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_BmpExportToMemory)->Unit(benchmark::kMicrosecond);

// The PNG file of a drawn seal, built in memory.
void BM_PngExportToMemory(benchmark::State& state) {
  Canvas working(768, 768);
  drawSealLike(working);
  Gauge gauge{"Gauge2"};
  for (auto _ : state) {
    Result<std::string> bytes = encodeSealPng(working.bitmap(), Color(0x00FF0000), gauge);
    benchmark::DoNotOptimize(bytes.value().data());
  }
}
BENCHMARK(BM_PngExportToMemory)->Unit(benchmark::kMillisecond);

// "Авто" with 5000 lines a pass on a drawn seal, through the form: 5000 smeared and 5000
// scratched lines and two preview refreshes. Each run starts from the clean seal.
void BM_AutoCorrection5000(benchmark::State& state) {
  bench::OneFamilyFontEngine fonts;
  bench::CancellingDialogs dialogs;
  TForm1 form(fonts, dialogs);
  form.Button3Click();
  form.SpinEdit18.setValue(5000);
  form.seedRandom(1);
  drawSealLike(form.Image5.canvas);
  const Bitmap clean = form.Image5.canvas.bitmap();
  for (auto _ : state) {
    state.PauseTiming();
    form.Image5.canvas.bitmap() = clean;
    state.ResumeTiming();
    form.Button11Click();
    benchmark::DoNotOptimize(form.Image5.canvas.pixel(384, 384));
  }
}
BENCHMARK(BM_AutoCorrection5000)->Unit(benchmark::kMillisecond);

// One pass of 5000 lines on a drawn seal, smeared or scratched, as "Размазать" and
// "Неточность" draw them; each run starts from the clean seal with the same lines.
void BM_AgeingPass5000(benchmark::State& state, bool smear) {
  Canvas working(768, 768);
  drawSealLike(working);
  const Canvas clean = working;
  Canvas mockup(154, 154);
  const auto outline = std::make_unique<OutlineModel>(mockup);  // too big for the stack
  outline->initcs();
  outline->circling(70, 70);
  const AgeingPass pass{.smear = smear,
                        .lineCount = 5000,
                        .tolerance = 5,
                        .inkColor = Color(0x00FF0000),
                        .pickedColor = Color(0x00FF0000)};
  NoProgress gauge;
  for (auto _ : state) {
    state.PauseTiming();
    working = clean;
    unsigned seed = 1;
    const RandomBelow random = [&seed](int range) {
      seed = seed * 134775813u + 1;
      return static_cast<int>((std::uint64_t{seed} * static_cast<unsigned>(range)) >> 32);
    };
    state.ResumeTiming();
    const std::vector<AgeLine> lines = chooseAgeLines(*outline, pass, random);
    drawAgeLines(working, lines, pass, 1, gauge);
    benchmark::DoNotOptimize(working.pixel(384, 384));
  }
}
BENCHMARK_CAPTURE(BM_AgeingPass5000, Smear, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AgeingPass5000, Scratch, false)->Unit(benchmark::kMillisecond);

// The printed image at 2880 dpi: 4741 x 4741 dots, each from its canvas pixel.
void BM_ComposePrintImage2880(benchmark::State& state) {
  Canvas working(768, 768);
  drawSealLike(working);
  Gauge gauge{"Gauge2"};
  for (auto _ : state) {
    Bitmap image = composePrintImage(working.bitmap(), 2880, gauge);
    benchmark::DoNotOptimize(image.pixels().data());
  }
}
BENCHMARK(BM_ComposePrintImage2880)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo
