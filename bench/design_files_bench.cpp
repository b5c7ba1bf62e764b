// Speed of saving and restoring the start design through the form, files included; the
// restore is on the settings page, so no render runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "bench/bench_stand_ins.h"
#include "platform/font_catalogue.h"

namespace velmo {
namespace {

// A restore that shows a message has failed, and its timing would mean nothing.
class NoDialogs final : public bench::CancellingDialogs {
 public:
  void showMessage(std::string_view) override { throw std::runtime_error("unexpected message"); }
};

// A folder of its own under the given one, removed at the end.
class BenchFolder {
 public:
  explicit BenchFolder(const std::filesystem::path& parent) {
    std::string pattern = (parent / "velmo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a folder in " + parent.string());
    }
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The temporary folder (on disk here) or /dev/shm (memory), where saving's flush is free.
std::filesystem::path folderFor(const benchmark::State& state) {
  return state.range(0) == 0 ? std::filesystem::temp_directory_path() : "/dev/shm";
}

void BM_SaveDefaultDesign(benchmark::State& state) {
  const FontCatalogue fonts;
  NoDialogs dialogs;
  TForm1 form(fonts, dialogs);
  const BenchFolder folder(folderFor(state));
  const std::string path = folder.file("design.v61");
  for (auto _ : state) {
    benchmark::DoNotOptimize(form.saveparams(path));
  }
}
BENCHMARK(BM_SaveDefaultDesign)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RestoreDefaultDesign(benchmark::State& state) {
  const FontCatalogue fonts;
  NoDialogs dialogs;
  TForm1 form(fonts, dialogs);
  const BenchFolder folder(folderFor(state));
  const std::string path = folder.file("design.v61");
  form.saveparams(path);
  for (auto _ : state) {
    benchmark::DoNotOptimize(form.loadparams(path));
  }
}
BENCHMARK(BM_RestoreDefaultDesign)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same with picture names that find no file, so that both previews are only redrawn from
// the pictures already loaded: the restore's own work without the picture decoder.
void BM_RestoreDefaultDesignWithoutPictureFiles(benchmark::State& state) {
  const FontCatalogue fonts;
  NoDialogs dialogs;
  TForm1 form(fonts, dialogs);
  form.centrePicFile = "no such picture.bmp";
  form.framePicFile.clear();
  const BenchFolder folder(folderFor(state));
  const std::string path = folder.file("design.v61");
  form.saveparams(path);
  for (auto _ : state) {
    benchmark::DoNotOptimize(form.loadparams(path));
  }
}
BENCHMARK(BM_RestoreDefaultDesignWithoutPictureFiles)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reading the form into a record and applying nothing: the part of saving that is the form's.
void BM_ReadDefaultDesignFromTheForm(benchmark::State& state) {
  const FontCatalogue fonts;
  NoDialogs dialogs;
  const TForm1 form(fonts, dialogs);
  for (auto _ : state) {
    benchmark::DoNotOptimize(form.designRecord());
  }
}
BENCHMARK(BM_ReadDefaultDesignFromTheForm)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmo
