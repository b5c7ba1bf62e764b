// velmo-cli: the program's core without a window, for batch work and scripts. It starts the
// design as the window does and presses the same buttons; whatever the window would show in
// a message box goes to standard error.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli_data.h"
#include "app/cli_seals.h"
#include "app/main_window.h"
#include "app/output_names.h"
#include "output/pdf_printer.h"
#include "platform/font_catalogue.h"
#include "platform/system_files.h"

namespace velmo {
namespace {

constexpr std::string_view kUsage =
    "usage: velmo-cli render [DESIGN.v61] -o OUT.bmp|png|svg|pdf [--smear] [--scratch] [--auto]"
    " [--seed N]\n"
    "                         [--scale K] [--mirror] [--negative]\n"
    "       velmo-cli render DESIGN.v61... -o DIR/ [--format bmp|png|svg|pdf] [the same options]\n"
    "       velmo-cli merge TEMPLATE.v61 TABLE.csv -o 'DIR/{column}.png|bmp|svg|pdf'"
    " [the same options]\n"
    "       velmo-cli resave IN.v61 OUT.v61\n"
    "       velmo-cli print DESIGN.v61 -o OUT.pdf\n"
    "       velmo-cli print DESIGN.v61 -o OUT.pdf --sharp\n"
    "       velmo-cli dump DESIGN.v61 [-o OUT.json]\n"
    "       velmo-cli build IN.json -o OUT.v61\n"
    "render, merge and print also take --set NAME=VALUE (any number of times): the design"
    " file's field NAME set to VALUE\n";

int usage() {
  std::cerr << kUsage;
  return kBadUsage;
}

// The options a command takes besides its file names.
enum Option : unsigned {
  kOutput = 1,
  kFormat = 2,
  kEffects = 4,  // --smear, --scratch, --auto and --seed
  kSettings = 8,
  kPicture = 16,  // --scale, --mirror and --negative
};

struct CommandLine {
  std::vector<std::string> files;
  std::optional<std::string> output;
  std::optional<SealFormat> format;
  SealRecipe recipe;
};

std::optional<std::uint32_t> parseSeed(std::string_view text) {
  std::uint32_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return seed;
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

// The command's files and options; nothing for bad usage.
std::optional<CommandLine> parseOptions(const std::vector<std::string>& args, unsigned allowed) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "-o" && hasValue && (allowed & kOutput) && !line.output) {
      line.output = args[++i];
    } else if (arg == "--format" && hasValue && (allowed & kFormat) && !line.format) {
      line.format = sealFormatOf(args[++i]);
      if (!line.format || args[i].starts_with('.')) {
        return std::nullopt;
      }
    } else if (arg == "--seed" && hasValue && (allowed & kEffects)) {
      line.recipe.seed = parseSeed(args[++i]);
      if (!line.recipe.seed) {
        return std::nullopt;
      }
    } else if (arg == "--scale" && hasValue && (allowed & kPicture)) {
      line.recipe.scale = parseScale(args[++i]);
      if (!line.recipe.scale) {
        return std::nullopt;
      }
    } else if (arg == "--mirror" && (allowed & kPicture)) {
      line.recipe.engraving.mirrored = true;
    } else if (arg == "--negative" && (allowed & kPicture)) {
      line.recipe.engraving.negative = true;
    } else if (arg == "--smear" && (allowed & kEffects)) {
      line.recipe.effects.push_back(Effect::Smear);
    } else if (arg == "--scratch" && (allowed & kEffects)) {
      line.recipe.effects.push_back(Effect::Scratch);
    } else if (arg == "--auto" && (allowed & kEffects)) {
      line.recipe.effects.push_back(Effect::Auto);
    } else if (arg == "--set" && hasValue && (allowed & kSettings)) {
      const std::string& setting = args[++i];
      const std::size_t equals = setting.find('=');
      if (equals == std::string::npos || equals == 0) {
        return std::nullopt;
      }
      line.recipe.settings.push_back({setting.substr(0, equals), setting.substr(equals + 1)});
    } else if (arg.starts_with("-")) {
      return std::nullopt;
    } else {
      line.files.push_back(arg);
    }
  }
  return line;
}

// The settings checked before any work: an unknown field is bad usage, a refused value a
// failure; both are named.
std::optional<int> refuseSettings(const SealRecipe& recipe) {
  bool unknownField = false;
  const std::optional<std::string> refusal = refusedSetting(recipe.settings, unknownField);
  if (!refusal) {
    return std::nullopt;
  }
  std::cerr << "velmo-cli: " << *refusal << '\n';
  return unknownField ? usage() : kFailed;
}

bool isFolderOutput(const std::string& output) {
  std::error_code ignored;
  return output.ends_with('/') || std::filesystem::is_directory(output, ignored);
}

bool hasExtension(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::size_t dot = fileName.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// One design, saved as the window's "Сохранить" does, in the format its name's extension
// asks for (BMP when it has none).
int renderOne(const CommandLine& line) {
  const std::string& output = *line.output;
  const std::optional<SealFormat> format =
      hasExtension(output) ? sealFormatOfName(output) : SealFormat::Bmp;
  if (!format) {
    return usage();
  }
  const FontCatalogue fonts;
  CommandLineDialogs dialogs;
  DesignSource source;
  if (!line.files.empty()) {
    source.file = line.files.front();
  }
  const int status =
      makeSeal(fonts, dialogs, source, line.recipe, sealPicture(output, *format, line.recipe));
  fonts.saveAnswers();
  return status;
}

// Every design into the folder as <design's name>.<format>, one start-up for all; a design
// that fails is reported under its name and the others are still made.
int renderMany(const CommandLine& line) {
  const SealFormat format = line.format.value_or(SealFormat::Png);
  const std::filesystem::path folder = system_files::pathOf(*line.output);
  if (!prepareOutputFolder(folder)) {
    return kFailed;
  }
  int status = 0;
  std::vector<SealJob> jobs;
  std::map<std::string, std::string> madeFrom;  // output file -> the design that makes it
  for (const std::string& design : line.files) {
    const std::string name =
        safeFileName(system_files::utf8Of(system_files::pathOf(design).stem()));
    const std::string output = system_files::utf8Of(
        folder / system_files::pathOf(name + "." + std::string(sealFormatExtension(format))));
    if (const auto [earlier, fresh] = madeFrom.emplace(output, design); !fresh) {
      CommandLineDialogs(false, design)
          .report("печать " + output + " уже делается из " + earlier->second +
                  ", этот макет пропущен");
      status = kFailed;
      continue;
    }
    DesignSource source;
    source.file = design;
    jobs.push_back({design, std::move(source), sealPicture(output, format, line.recipe)});
  }
  const FontCatalogue fonts;
  status = std::max(status, makeSeals(fonts, jobs, line.recipe, batchWorkers(jobs.size())));
  fonts.saveAnswers();
  return status;
}

int render(const std::vector<std::string>& args) {
  const std::optional<CommandLine> line =
      parseOptions(args, kOutput | kFormat | kEffects | kSettings | kPicture);
  if (!line || !line->output || line->output->empty()) {
    return usage();
  }
  const bool many = isFolderOutput(*line->output);
  if (many ? line->files.empty() : line->files.size() > 1 || line->format) {
    return usage();
  }
  if (const std::optional<int> refused = refuseSettings(line->recipe)) {
    return *refused;
  }
  return many ? renderMany(*line) : renderOne(*line);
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
int print(std::vector<std::string> args) {
  // --sharp ticks "Чётко" before printing.
  const auto sharpOption = std::find(args.begin(), args.end(), std::string("--sharp"));
  const bool sharp = sharpOption != args.end();
  if (sharp) {
    args.erase(sharpOption);
  }
  const std::optional<CommandLine> line = parseOptions(args, kOutput | kSettings);
  if (!line || line->files.size() != 1 || !line->output) {
    return usage();
  }
  if (const std::optional<int> refused = refuseSettings(line->recipe)) {
    return *refused;
  }
  const FontCatalogue fonts;
  CommandLineDialogs dialogs(true);
  TForm1 form(fonts, dialogs);
  PdfPrinter printer(*line->output);
  form.setPrinter(printer);
  DesignSource source;
  source.file = line->files.front();
  if (!prepareSeal(form, source, line->recipe)) {
    return kFailed;
  }
  form.CheckBox51.setChecked(sharp);
  form.Button10Click();
  fonts.saveAnswers();
  return dialogs.status();
}

int merge(const std::vector<std::string>& args) {
  const std::optional<CommandLine> line =
      parseOptions(args, kOutput | kEffects | kSettings | kPicture);
  if (!line || line->files.size() != 2 || !line->output) {
    return usage();
  }
  if (const std::optional<int> refused = refuseSettings(line->recipe)) {
    return *refused;
  }
  const int status = mergeTable(line->files[0], line->files[1], *line->output, line->recipe);
  return status == kBadUsage ? usage() : status;
}

int dump(const std::vector<std::string>& args) {
  const std::optional<CommandLine> line = parseOptions(args, kOutput);
  if (!line || line->files.size() != 1) {
    return usage();
  }
  return dumpDesign(line->files.front(), line->output);
}

int build(const std::vector<std::string>& args) {
  const std::optional<CommandLine> line = parseOptions(args, kOutput);
  if (!line || line->files.size() != 1 || !line->output) {
    return usage();
  }
  return buildDesign(line->files.front(), *line->output);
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
    return render(rest);
  }
  if (command == "resave" && rest.size() == 2) {
    return resave(rest[0], rest[1]);
  }
  if (command == "print") {
    return print(rest);
  }
  if (command == "merge") {
    return merge(rest);
  }
  if (command == "dump") {
    return dump(rest);
  }
  if (command == "build") {
    return build(rest);
  }
  return usage();
}

}  // namespace
}  // namespace velmo

int main(int argc, char** argv) {
  try {
    return velmo::run(velmo::system_files::programArguments(argc, argv));
  } catch (const std::bad_alloc&) {
    std::cerr << "velmo-cli: Не хватает памяти.\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "velmo-cli: Непредвиденная ошибка: " << error.what() << '\n';
    return 2;
  }
}
