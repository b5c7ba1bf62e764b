#include <benchmark/benchmark.h>

#include <string>

#include "app/main_window.h"
#include "app/seal_document.h"
#include "bench/bench_stand_ins.h"
#include "platform/font_catalogue.h"
#include "stamp/document_stamp.h"
#include "tests/stamp/pdf_fixtures.h"

namespace velmo {
namespace {

// The start design drawn, and aged when asked, as velmo-cli stamp makes it.
struct StartSeal {
  explicit StartSeal(bool aged) : form(fonts, dialogs) {
    form.Button3Click();
    form.Button6Click();
    if (aged) {
      form.seedRandom(7);
      form.Button12Click();
      form.Button13Click();
    }
  }
  const FontCatalogue fonts;
  bench::CancellingDialogs dialogs;
  TForm1 form;
};

// A two-page invoice of text, as tests/stamp/pdf_fixtures.h writes it.
std::string invoice() {
  FixtureDocument document;
  document.pages = {FixturePage{}, FixturePage{}};
  document.pages[1].underSeal = ShownPoint{150, 240};
  return fixturePdf(document);
}

StampRequest lastPage() {
  StampRequest request;
  request.place = {150, 240, -12};
  request.pages.kind = StampPages::Kind::Last;
  return request;
}

// The seal's own PDF alone: what "velmo-cli render -o seal.pdf" spends on the seal.
void BM_SealPdfForDocument(benchmark::State& state) {
  StartSeal seal(state.range(0) != 0);
  std::size_t size = 0;
  for (auto _ : state) {
    const Result<std::string> pdf = sealPdfForDocument(seal.form);
    size = pdf ? pdf.value().size() : 0;
    benchmark::DoNotOptimize(size);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SealPdfForDocument)->ArgName("aged")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The seal's PDF made and stamped on the invoice's last page: the whole of velmo-cli stamp's
// work after start-up. The stamped document's size is the counter.
void BM_StampInvoice(benchmark::State& state) {
  StartSeal seal(state.range(0) != 0);
  const std::string document = invoice();
  std::size_t size = 0;
  for (auto _ : state) {
    const Result<std::string> pdf = sealPdfForDocument(seal.form);
    const StampOutcome stamped = stampDocument(document, pdf.value(), lastPage());
    size = stamped.document.size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_StampInvoice)->ArgName("aged")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo
