// velmo-cli: the program's core without a window, for batch work and scripts. It starts the
// design as the window does and presses the same buttons; whatever the window would show in
// a message box goes to standard error.
#include <charconv>
#include <cstdint>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/seal_saving.h"
#include "output/pdf_printer.h"
#include "platform/cp1251.h"
#include "platform/font_catalogue.h"
#include "platform/user_dialogs.h"

namespace velmo {
namespace {

constexpr int kBadUsage = 1;
constexpr int kFailed = 2;

constexpr std::string_view kUsage =
    "usage: velmo-cli render [DESIGN.v61] -o OUT.bmp|png|svg|pdf [--smear] [--scratch] [--auto]"
    " [--seed N]\n"
    "                         [--scale K] [--mirror] [--negative]\n"
    "       velmo-cli resave IN.v61 OUT.v61\n"
    "       velmo-cli print DESIGN.v61 -o OUT.pdf\n";

// There is no one to ask: file dialogs are cancelled, and printing goes ahead only when the
// command is to print. Every message is a failure: it is printed in UTF-8 and counted.
class CommandLineDialogs final : public UserDialogs {
 public:
  explicit CommandLineDialogs(bool printing = false) : printing_(printing) {}

  std::optional<std::string> openFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  void showMessage(std::string_view text) override {
    std::cerr << "velmo-cli: " << cp1251ToUtf8(text) << '\n';
    ++shown_;
  }
  bool confirmPrint() override { return printing_; }

  int status() const { return shown_ == 0 ? 0 : kFailed; }

 private:
  bool printing_;
  int shown_ = 0;
};

// The effects of the seal page, run in the order given.
enum class Effect { Smear, Scratch, Auto };

struct RenderJob {
  std::optional<std::string> design;
  SealPictureRequest output;
  std::vector<Effect> effects;
  std::optional<std::uint32_t> seed;
};

std::optional<std::uint32_t> parseSeed(std::string_view text) {
  std::uint32_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return seed;
}

bool hasExtension(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::size_t dot = fileName.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// K of --scale: a whole number 1..8.
std::optional<int> parseScale(std::string_view text) {
  int scale = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  if (error != std::errc() || end != text.data() + text.size() || scale < kMinSealScale ||
      scale > kMaxSealScale) {
    return std::nullopt;
  }
  return scale;
}

std::optional<RenderJob> parseRender(const std::vector<std::string>& args) {
  RenderJob job;
  bool scaleGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "-o" && hasValue) {
      job.output.fileName = args[++i];
    } else if (arg == "--scale" && hasValue) {
      const std::optional<int> scale = parseScale(args[++i]);
      if (!scale) {
        return std::nullopt;
      }
      job.output.scale = *scale;
      scaleGiven = true;
    } else if (arg == "--mirror") {
      job.output.engraving.mirrored = true;
    } else if (arg == "--negative") {
      job.output.engraving.negative = true;
    } else if (arg == "--seed" && hasValue) {
      job.seed = parseSeed(args[++i]);
      if (!job.seed) {
        return std::nullopt;
      }
    } else if (arg == "--smear") {
      job.effects.push_back(Effect::Smear);
    } else if (arg == "--scratch") {
      job.effects.push_back(Effect::Scratch);
    } else if (arg == "--auto") {
      job.effects.push_back(Effect::Auto);
    } else if (arg.starts_with("-") || job.design) {
      return std::nullopt;
    } else {
      job.design = arg;
    }
  }
  // The format comes from the output's extension; a name without one is a BMP, as it always
  // was, and any other extension is bad usage.
  if (job.output.fileName.empty()) {
    return std::nullopt;
  }
  if (hasExtension(job.output.fileName)) {
    const std::optional<SealFormat> format = sealFormatOfName(job.output.fileName);
    if (!format) {
      return std::nullopt;
    }
    job.output.format = *format;
  }
  const bool vector = job.output.format == SealFormat::Svg || job.output.format == SealFormat::Pdf;
  if (vector && !scaleGiven) {
    job.output.scale = kDefaultTraceScale;
  }
  return job;
}

// Each command keeps the fonts' answers for later runs once its work is done.

// Start-up as the window's, the design restored, the seal page shown, "Создать!", the
// effects, then "Сохранить" for the seal picture.
int render(const RenderJob& job) {
  const FontCatalogue fonts;
  CommandLineDialogs dialogs;
  TForm1 form(fonts, dialogs);
  if (job.design && !form.loadparams(*job.design)) {
    return kFailed;
  }
  if (job.seed) {
    form.seedRandom(*job.seed);
  }
  form.Button3Click();
  form.Button6Click();
  for (Effect effect : job.effects) {
    switch (effect) {
      case Effect::Smear:
        form.Button12Click();
        break;
      case Effect::Scratch:
        form.Button13Click();
        break;
      case Effect::Auto:
        form.Button11Click();
        break;
    }
  }
  saveSealPicture(form, job.output);
  fonts.saveAnswers();
  return dialogs.status();
}

int resave(const std::string& input, const std::string& output) {
  const FontCatalogue fonts;
  CommandLineDialogs dialogs;
  TForm1 form(fonts, dialogs);
  if (!form.loadparams(input) || !form.saveparams(output)) {
    return kFailed;
  }
  fonts.saveAnswers();
  return dialogs.status();
}

// The seal drawn as "render" draws it, then "Печатать" onto a PDF page at the design's
// resolution and marker place.
int print(const std::string& design, const std::string& output) {
  const FontCatalogue fonts;
  CommandLineDialogs dialogs(true);
  TForm1 form(fonts, dialogs);
  PdfPrinter printer(output);
  form.setPrinter(printer);
  if (!form.loadparams(design)) {
    return kFailed;
  }
  form.Button3Click();
  form.Button6Click();
  form.Button10Click();
  fonts.saveAnswers();
  return dialogs.status();
}

int usage() {
  std::cerr << kUsage;
  return kBadUsage;
}

int run(const std::vector<std::string>& args) {
  if (args.empty()) {
    return usage();
  }
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "render") {
    const std::optional<RenderJob> job = parseRender(rest);
    return job ? render(*job) : usage();
  }
  if (command == "resave" && rest.size() == 2) {
    return resave(rest[0], rest[1]);
  }
  if (command == "print" && rest.size() == 3 && rest[1] == "-o") {
    return print(rest[0], rest[2]);
  }
  return usage();
}

}  // namespace
}  // namespace velmo

int main(int argc, char** argv) {
  try {
    return velmo::run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    std::cerr << "velmo-cli: Не хватает памяти.\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "velmo-cli: Непредвиденная ошибка: " << error.what() << '\n';
    return 2;
  }
}
