// One undo and one redo step: of a design change (the design brought back onto the controls,
// outline and pictures) and of "Авто" (the seal inflated back onto the working canvas).
#include <benchmark/benchmark.h>

#include "app/main_window.h"
#include "bench/bench_stand_ins.h"
#include "platform/font_catalogue.h"

namespace velmo {
namespace {

// The default seal drawn with the machine's fonts, then one step of the given kind.
struct SealWithOneStep {
  FontCatalogue fonts;
  bench::CancellingDialogs dialogs;
  TForm1 form{fonts, dialogs};
  explicit SealWithOneStep(bool designStep) {
    form.Button3Click();
    form.Button6Click();
    form.seedRandom(1);
    form.history.reset();
    if (designStep) {
      form.Edit1.setText("*  OOO VELMO  *");
    } else {
      form.Button11Click();
    }
    form.history.record();
  }
};

// Times the undo (or the redo) only; the other direction runs outside the clock.
void undoOrRedo(benchmark::State& state, bool designStep, bool timeUndo) {
  SealWithOneStep seal(designStep);
  for (auto _ : state) {
    if (!timeUndo) {
      state.PauseTiming();
    }
    seal.form.history.undo();
    if (timeUndo) {
      state.PauseTiming();
    } else {
      state.ResumeTiming();
    }
    seal.form.history.redo();
    if (timeUndo) {
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(seal.form.Image6.canvas.pixel(100, 100));
  }
}

void BM_UndoDesignStep(benchmark::State& state) {
  undoOrRedo(state, true, true);
}
void BM_RedoDesignStep(benchmark::State& state) {
  undoOrRedo(state, true, false);
}
void BM_UndoAutoStep(benchmark::State& state) {
  undoOrRedo(state, false, true);
}
void BM_RedoAutoStep(benchmark::State& state) {
  undoOrRedo(state, false, false);
}
BENCHMARK(BM_UndoDesignStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoDesignStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoAutoStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoAutoStep)->Unit(benchmark::kMillisecond);

// Recording the step of "Авто": the canvas compared and deflated.
void BM_RecordAutoStep(benchmark::State& state) {
  SealWithOneStep seal(false);
  for (auto _ : state) {
    state.PauseTiming();
    seal.form.Button11Click();
    state.ResumeTiming();
    benchmark::DoNotOptimize(seal.form.history.record());
  }
}
BENCHMARK(BM_RecordAutoStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo
