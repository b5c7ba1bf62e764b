// "Создать!" in the real window, from the click on the button to the preview painted, beside
// the render pass alone on the same form.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "app/main_window.h"
#include "bench/bench_stand_ins.h"
#include "platform/font_catalogue.h"
#include "window/form_window.h"
#include "window/main_form.h"

namespace velmo {
namespace {

struct SealPageWindow {
  FontCatalogue fonts;
  bench::CancellingDialogs dialogs;
  TForm1 form{fonts, dialogs};
  qt::FormWindow window{qt::describeForm(form)};
  SealPageWindow() {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
      throw std::runtime_error("the window did not show");
    }
    QTest::mouseClick(window.widgetFor(form.Button3), Qt::LeftButton);
    QApplication::processEvents();
  }
};

void BM_RenderClickToPreviewShown(benchmark::State& state) {
  SealPageWindow shown;
  QWidget& button = *shown.window.widgetFor(shown.form.Button6);
  QWidget& preview = *shown.window.widgetFor(shown.form.Image6);
  for (auto _ : state) {
    QTest::mouseClick(&button, Qt::LeftButton);
    // The preview's paint, as the window would show it next.
    preview.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_RenderClickToPreviewShown)->Unit(benchmark::kMillisecond);

void BM_RenderPassInTheWindowsForm(benchmark::State& state) {
  SealPageWindow shown;
  for (auto _ : state) {
    shown.form.Button6Click();
    benchmark::DoNotOptimize(shown.form.Image6.canvas.pixel(100, 100));
  }
}
BENCHMARK(BM_RenderPassInTheWindowsForm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
