#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/cli_seals.h"
#include "params/default_design.h"
#include "params/design_file.h"
#include "platform/font_catalogue.h"

// One seal inside a batch run of velmo-cli, fonts started once: the whole seal (a form of its
// own, the design restored, "Создать!", the BMP saved), and the start of its form alone.
namespace velmo {
namespace {

class BatchFolder {
 public:
  BatchFolder() : path_(std::filesystem::temp_directory_path() / "velmo-batch-bench") {
    std::filesystem::create_directories(path_);
    (void)saveDesignFile(design(), defaultDesign());
  }
  ~BatchFolder() { std::filesystem::remove_all(path_); }
  std::string design() const { return (path_ / "design.v61").string(); }
  std::string seal() const { return (path_ / "seal.bmp").string(); }

 private:
  std::filesystem::path path_;
};

void BM_SealInBatch(benchmark::State& state) {
  const BatchFolder folder;
  const FontCatalogue fonts;
  DesignSource source;
  source.file = folder.design();
  const SealRecipe recipe;
  for (auto _ : state) {
    CommandLineDialogs dialogs(false, "design.v61");
    benchmark::DoNotOptimize(
        makeSeal(fonts, dialogs, source, recipe,
                 sealPicture(folder.seal(), SealFormat::Bmp, recipe, AtLink::Follow)));
  }
}
BENCHMARK(BM_SealInBatch)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_SealFormStart(benchmark::State& state) {
  const FontCatalogue fonts;
  for (auto _ : state) {
    CommandLineDialogs dialogs;
    TForm1 form(fonts, dialogs);
    benchmark::DoNotOptimize(form.Image5.canvas.pixel(0, 0));
  }
}
BENCHMARK(BM_SealFormStart)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

}  // namespace
}  // namespace velmo
