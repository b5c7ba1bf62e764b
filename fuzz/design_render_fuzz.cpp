// Restores arbitrary design bytes with the seal page shown, which ends in a render pass, as
// "Загрузить" does in the window. Whatever the file holds, the restore and the pass must end
// without a sanitizer report and within a bounded time. The pictures the design names are
// replaced by the program's own, so that every accepted design is drawn and no input reads
// another file of the machine.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "params/design_file.h"
#include "platform/font_catalogue.h"
#include "platform/user_dialogs.h"

namespace {

// Any design is drawn within 5 s by the program as built for users. This target runs under
// AddressSanitizer and UndefinedBehaviorSanitizer, which make a pass some ten times slower
// (0.66 s became 7 s for one design), so the budget is scaled by a little more than that.
constexpr std::chrono::seconds kReleaseBudget{5};
constexpr int kSanitizerSlowdown = 12;
constexpr std::chrono::seconds kRenderBudget = kReleaseBudget * kSanitizerSlowdown;

// Nobody to ask: dialogs are cancelled and messages dropped (a refused design is no fault).
class SilentDialogs final : public velmo::UserDialogs {
 public:
  std::optional<std::string> openFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  void showMessage(std::string_view) override {}
  bool confirmPrint() override { return false; }
};

const velmo::FontCatalogue& fonts() {
  static const velmo::FontCatalogue catalogue;
  return catalogue;
}

std::string designPath() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  return (folder / ("velmo-design-render-fuzz-" + std::to_string(getpid()) + ".v61")).string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  velmo::Result<velmo::DesignRecord> design = velmo::decodeDesign(bytes);
  if (!design) {
    return 0;
  }
  velmo::DesignRecord record = std::move(design).value();
  record.centrePicFile = "rusgerb.bmp";
  record.framePicFile = "r1.bmp";
  const velmo::Result<std::string> file = velmo::encodeDesign(record);
  if (!file) {
    return 0;
  }
  static const std::string path = designPath();
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(file.value().data(), 1, file.value().size(), out);
    std::fclose(out);
  } else {
    return 0;
  }

  SilentDialogs dialogs;
  velmo::TForm1 form(fonts(), dialogs);
  form.Button3Click();  // the seal page, so that the restore renders
  const auto start = std::chrono::steady_clock::now();
  form.loadparams(path);
  const auto spent = std::chrono::steady_clock::now() - start;
  if (spent > kRenderBudget) {
    std::fprintf(stderr, "restoring and rendering the design took %lld ms\n",
                 static_cast<long long>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(spent).count()));
    std::abort();
  }
  return 0;
}
