#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"

namespace velmo {
namespace {

// The form's own work needs no glyphs: a font engine with one family and empty text.
class OneFamilyFontEngine final : public FontEngine {
 public:
  int textWidth(const Font&, std::string_view) const override { return 0; }
  int textHeight(const Font&, std::string_view) const override { return 0; }
  void rasterize(const Font&, std::string_view, int, TextRaster& out) const override { out = {}; }
  std::vector<std::string> families() const override { return {"Arial"}; }
};

class NoDialogs final : public UserDialogs {
 public:
  std::optional<std::string> openFile(std::string_view, std::string_view) override { return {}; }
  std::optional<std::string> saveFile(std::string_view, std::string_view) override { return {}; }
  void showMessage(std::string_view) override {}
  bool confirmPrint() override { return false; }
};

// "Создать!" on the seal page before any stage draws: the wipe of the 768 x 768 working
// canvas and the reduced preview refresh.
void BM_RenderPassEmpty(benchmark::State& state) {
  OneFamilyFontEngine fonts;
  NoDialogs dialogs;
  TForm1 form(fonts, dialogs);
  form.Button3Click();
  for (auto _ : state) {
    form.Button6Click();
    benchmark::DoNotOptimize(form.Image6.canvas.pixel(100, 100));
  }
}
BENCHMARK(BM_RenderPassEmpty)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo
