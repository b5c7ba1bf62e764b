#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "app/seal_saving.h"
#include "app/sharp_seal.h"
#include "bench/bench_stand_ins.h"
#include "output/bmp_export.h"
#include "output/seal_formats.h"
#include "platform/font_catalogue.h"

namespace velmo {
namespace {

using NoDialogs = bench::CancellingDialogs;

// The start design's seal as "Создать!" draws it with the machine's fonts, at 768 x scale.
Bitmap startSeal(int scale) {
  const FontCatalogue fonts;
  NoDialogs dialogs;
  TForm1 form(fonts, dialogs);
  form.Button3Click();
  form.Button6Click();
  return sharpSeal(form, scale);
}

// Our SVG or PDF of the start design: the ink bits, potrace's tracing and cairo's writer.
void BM_SealVector(benchmark::State& state, SealFormat format) {
  const int scale = static_cast<int>(state.range(0));
  const Bitmap seal = startSeal(scale);
  Gauge gauge{"Gauge2"};
  for (auto _ : state) {
    const Result<std::string> bytes =
        encodeSeal(format, seal, scale, Color(0x00FF0000), Engraving{}, gauge);
    benchmark::DoNotOptimize(bytes.ok());
  }
}
BENCHMARK_CAPTURE(BM_SealVector, Svg, SealFormat::Svg)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SealVector, Pdf, SealFormat::Pdf)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// potrace's own program on the same bitmap, as a PBM file, writing the same kind of file:
// beside ours it shows what the library's tracing costs without our bits and cairo's writing.
// A whole process each time, its start included.
void BM_PotraceProgram(benchmark::State& state, std::string_view backend) {
  const int scale = static_cast<int>(state.range(0));
  const Bitmap seal = startSeal(scale);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmo-bench-potrace-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path pbm = folder / "seal.pbm";
  {
    const int side = seal.width();
    std::ofstream out(pbm, std::ios::binary);
    out << "P4\n" << side << ' ' << side << '\n';
    std::string row(static_cast<std::size_t>((side + 7) / 8), '\0');
    for (int y = 0; y < side; ++y) {
      std::fill(row.begin(), row.end(), '\0');
      for (int x = 0; x < side; ++x) {
        if (!isPaper(seal.pixel(x, y))) {
          row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
      }
      out << row;
    }
  }
  const std::string command = "potrace --turdsize 0 --backend " + std::string(backend) + " -o " +
                              (folder / "seal.out").string() + " " + pbm.string();
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("potrace failed (is the potrace package installed?)");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(BM_PotraceProgram, Svg, "svg")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PotraceProgram, Pdf, "pdf")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace velmo
