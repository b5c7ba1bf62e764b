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
#include "app/seal_check.h"
#include "output/pdf_printer.h"
#include "platform/font_catalogue.h"
#include "platform/system_files.h"

namespace velmo {
namespace {

// The command forms, shown after bad usage and at the head of --help.
constexpr std::string_view kUsage =
    "Использование: velmo-cli render [МАКЕТ.v61] -o ФАЙЛ.bmp|png|svg|pdf|eps [параметры печати]\n"
    "               velmo-cli render МАКЕТ.v61... -o ПАПКА/ [--format bmp|png|svg|pdf|eps]"
    " [параметры печати] [параметры пакета]\n"
    "               velmo-cli merge ОБРАЗЕЦ.v61 ТАБЛИЦА.csv"
    " -o 'ПАПКА/{столбец}.png|bmp|svg|pdf|eps' [параметры печати] [параметры пакета]\n"
    "               velmo-cli check [МАКЕТ.v61] [--rules gost|polymer|rubber|ПРАВИЛА.json]"
    " [--json] [--set ПОЛЕ=ЗНАЧЕНИЕ]\n"
    "               velmo-cli resave ИЗ.v61 В.v61\n"
    "               velmo-cli print МАКЕТ.v61 -o ФАЙЛ.pdf [--sharp] [--set ПОЛЕ=ЗНАЧЕНИЕ]\n"
    "               velmo-cli dump МАКЕТ.v61 [-o ФАЙЛ.json]\n"
    "               velmo-cli build ФАЙЛ.json -o МАКЕТ.v61\n"
    "               velmo-cli fields\n"
    "               velmo-cli --help | --version\n";

constexpr std::string_view kHelpDetails =
    "\n"
    "Команды:\n"
    "  render   печать макета (без макета: начального) в файл; с папкой после -o: печать\n"
    "           каждого макета в ПАПКА/<имя макета>.<формат> (по умолчанию png)\n"
    "  merge    по печати на каждую строку таблицы CSV: столбец с именем поля задаёт это\n"
    "           поле, {столбец} в образце имени подставляет значение строки\n"
    "  resave   загрузить макет и сохранить его снова\n"
    "  print    напечатать печать на лист A4 в файл PDF с разрешением макета\n"
    "  dump     макет в виде JSON (без -o: на стандартный вывод)\n"
    "  build    макет из JSON\n"
    "  check    проверка макета перед изготовлением: размер, ободок, высота букв, толщина\n"
    "           линий и просветов, поля до ободка, переполненные строки\n"
    "  fields   список полей макета: тип, допустимые значения и что поле задаёт\n"
    "\n"
    "Параметры печати:\n"
    "  --set ПОЛЕ=ЗНАЧЕНИЕ  задать поле макета (сколько угодно раз; поля: velmo-cli fields)\n"
    "  --smear, --scratch, --auto  эффекты «Размазать», «Неточность», «Авто», по порядку\n"
    "  --seed N             начало случайных чисел эффектов, 0..4294967295\n"
    "  --scale K            в K раз мельче, K от 1 до 8\n"
    "  --mirror             отразить слева направо\n"
    "  --negative           поменять местами краску и бумагу внутри края печати с полем\n"
    "  --negative-margin MM|square  поле негатива вокруг края печати, мм (по умолчанию 1),\n"
    "                       или square: весь квадрат\n"
    "  --ink black          чёрная краска, каков бы ни был цвет макета\n"
    "  --check ПРАВИЛА      (render, merge) проверить каждую печать: gost, polymer, rubber\n"
    "                       или файл правил JSON; найденное выводится строкой на печать\n"
    "  --check-strict       печать с нарушениями не записывается\n"
    "  --sharp              (print) каждая точка из печати, нарисованной мельче, как «Чётко»\n"
    "\n"
    "Параметры пакета (render в папку, merge):\n"
    "  --jobs N             сколько процессов делают печати (по умолчанию по числу\n"
    "                       доступных процессоров)\n"
    "  --keep               не переделывать печати, файлы которых уже есть\n"
    "  --quiet              без строки хода работы и итоговой строки\n"
    "  --sheet ФАЙЛ.pdf     ещё и лист проверки: все печати в натуральную величину на\n"
    "                       страницах A4, каждая с именем своего файла\n"
    "\n"
    "Код завершения:\n"
    "  0  всё сделано\n"
    "  1  неверный вызов: неизвестный параметр или поле, негодный образец имени\n"
    "  2  сбой: файл не прочитан или не записан, значение отвергнуто, печать не сделана,\n"
    "     работа прервана; сообщение на стандартном выводе ошибок\n"
    "  3  проверка нашла нарушения (check; render и merge с --check-strict)\n";

int usage() {
  std::cerr << kUsage << "Подробнее: velmo-cli --help\n";
  return kBadUsage;
}

// The options a command takes besides its file names.
enum Option : unsigned {
  kOutput = 1,
  kFormat = 2,
  kEffects = 4,  // --smear, --scratch, --auto and --seed
  kSettings = 8,
  kPicture = 16,  // --scale, --mirror, --negative, --negative-margin and --ink
  kBatch = 32,    // --jobs, --keep, --quiet and --sheet
  kChecks = 64,   // --check and --check-strict
};

struct CommandLine {
  std::vector<std::string> files;
  std::optional<std::string> checks;  // the rules named by --check
  std::optional<std::string> output;
  std::optional<SealFormat> format;
  SealRecipe recipe;
  BatchOptions batch;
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

// N of --jobs: a whole number 1..1024.
std::optional<int> parseJobs(std::string_view text) {
  int jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > 1024) {
    return std::nullopt;
  }
  return jobs;
}

// The margin of --negative-margin: millimetres from 0 to 10 (a dot or a comma before the
// decimals), or "square" for the whole square.
std::optional<std::optional<double>> parseNegativeMargin(std::string text) {
  if (text == "square") {
    return std::optional<double>();
  }
  std::replace(text.begin(), text.end(), ',', '.');
  double margin = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), margin);
  if (error != std::errc() || end != text.data() + text.size() || !(margin >= 0) || margin > 10) {
    return std::nullopt;
  }
  return std::optional<double>(margin);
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
    } else if (arg == "--jobs" && hasValue && (allowed & kBatch)) {
      line.batch.jobs = parseJobs(args[++i]);
      if (!line.batch.jobs) {
        return std::nullopt;
      }
    } else if (arg == "--keep" && (allowed & kBatch)) {
      line.batch.keep = true;
    } else if (arg == "--quiet" && (allowed & kBatch)) {
      line.batch.quiet = true;
    } else if (arg == "--sheet" && hasValue && (allowed & kBatch) && !line.batch.sheet) {
      line.batch.sheet = args[++i];
      if (sealFormatOfName(*line.batch.sheet) != SealFormat::Pdf) {
        return std::nullopt;
      }
    } else if (arg == "--check" && hasValue && (allowed & kChecks) && !line.checks) {
      line.checks = args[++i];
    } else if (arg == "--check-strict" && (allowed & kChecks)) {
      line.recipe.checksStrict = true;
    } else if (arg == "--mirror" && (allowed & kPicture)) {
      line.recipe.engraving.mirrored = true;
    } else if (arg == "--negative" && (allowed & kPicture)) {
      line.recipe.engraving.negative = true;
    } else if (arg == "--negative-margin" && hasValue && (allowed & kPicture)) {
      const std::optional<std::optional<double>> margin = parseNegativeMargin(args[++i]);
      if (!margin) {
        return std::nullopt;
      }
      line.recipe.engraving.negativeMargin = *margin;
    } else if (arg == "--ink" && hasValue && (allowed & kPicture)) {
      if (args[++i] != "black") {
        return std::nullopt;
      }
      line.recipe.engraving.blackInk = true;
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

// The rules of --check loaded into the recipe; a failure is named and ends the run.
bool loadChecks(CommandLine& line) {
  if (!line.checks) {
    return true;
  }
  Result<RuleSet> rules = loadRules(*line.checks);
  if (!rules) {
    CommandLineDialogs().showMessage(rules.error());
    return false;
  }
  rules.value().name = *line.checks;
  line.recipe.checks = std::move(rules.value());
  return true;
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
      makeSeal(fonts, dialogs, source, line.recipe, sealPicture(output, *format, line.recipe))
          .status();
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
  std::vector<SealJob> jobs;
  std::map<std::string, std::string> madeFrom;  // output file -> the design that makes it
  for (const std::string& design : line.files) {
    const std::string name =
        safeFileName(system_files::utf8Of(system_files::pathOf(design).stem()));
    const std::string output = system_files::utf8Of(
        folder / system_files::pathOf(name + "." + std::string(sealFormatExtension(format))));
    if (const auto [earlier, fresh] = madeFrom.emplace(output, design); !fresh) {
      const std::string refusal =
          "печать " + output + " уже делается из " + earlier->second + ", этот макет пропущен";
      CommandLineDialogs(false, design).report(refusal);
      jobs.push_back({design, {}, {}, refusal});
      continue;
    }
    DesignSource source;
    source.file = design;
    jobs.push_back({design, std::move(source), sealPicture(output, format, line.recipe), {}});
  }
  const FontCatalogue fonts;
  const int status = makeSeals(fonts, jobs, line.recipe, line.batch);
  fonts.saveAnswers();
  return status;
}

int render(const std::vector<std::string>& args) {
  std::optional<CommandLine> line =
      parseOptions(args, kOutput | kFormat | kEffects | kSettings | kPicture | kBatch | kChecks);
  if (!line || !line->output || line->output->empty() ||
      (line->recipe.checksStrict && !line->checks)) {
    return usage();
  }
  const bool many = isFolderOutput(*line->output);
  const bool batchOptions =
      line->batch.jobs || line->batch.keep || line->batch.quiet || line->batch.sheet;
  if (many ? line->files.empty() : line->files.size() > 1 || line->format || batchOptions) {
    return usage();
  }
  if (const std::optional<int> refused = refuseSettings(line->recipe)) {
    return *refused;
  }
  if (!loadChecks(*line)) {
    return kFailed;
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
  std::optional<CommandLine> line =
      parseOptions(args, kOutput | kEffects | kSettings | kPicture | kBatch | kChecks);
  if (!line || line->files.size() != 2 || !line->output ||
      (line->recipe.checksStrict && !line->checks)) {
    return usage();
  }
  if (const std::optional<int> refused = refuseSettings(line->recipe)) {
    return *refused;
  }
  if (!loadChecks(*line)) {
    return kFailed;
  }
  // A table's row may overfill a ring that the template's texts did not: each is told.
  line->recipe.warnOverfull = true;
  const int status =
      mergeTable(line->files[0], line->files[1], *line->output, line->recipe, line->batch);
  return status == kBadUsage ? usage() : status;
}

// The design's seal made as "render" makes it and checked; its findings on standard output,
// a line each or as JSON.
int check(std::vector<std::string> args) {
  const auto jsonOption = std::find(args.begin(), args.end(), std::string("--json"));
  const bool json = jsonOption != args.end();
  if (json) {
    args.erase(jsonOption);
  }
  std::string rulesName = "gost";
  const auto rulesOption = std::find(args.begin(), args.end(), std::string("--rules"));
  if (rulesOption != args.end()) {
    if (rulesOption + 1 == args.end()) {
      return usage();
    }
    rulesName = *(rulesOption + 1);
    args.erase(rulesOption, rulesOption + 2);
  }
  std::optional<CommandLine> line = parseOptions(args, kSettings);
  if (!line || line->files.size() > 1) {
    return usage();
  }
  if (const std::optional<int> refused = refuseSettings(line->recipe)) {
    return *refused;
  }
  line->checks = rulesName;
  if (!loadChecks(*line)) {
    return kFailed;
  }
  const FontCatalogue fonts;
  CommandLineDialogs dialogs;
  TForm1 form(fonts, dialogs);
  DesignSource source;
  if (!line->files.empty()) {
    source.file = line->files.front();
  }
  if (!prepareSeal(form, source, line->recipe) || dialogs.status() != 0) {
    return kFailed;
  }
  const std::vector<Finding> found = checkFormSeal(form, *line->recipe.checks);
  fonts.saveAnswers();
  if (json) {
    std::cout << findingsJson(rulesName, found);
  } else {
    for (const Finding& finding : found) {
      std::cout << findingLine(finding) << '\n';
    }
  }
  return found.empty() ? 0 : kFoundFaults;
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
    std::cout << kUsage << kHelpDetails;
    return 0;
  }
  if (command == "--version") {
    std::cout << "velmo-cli " VELMO_VERSION "\n";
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
  if (command == "check") {
    return check(rest);
  }
  if (command == "dump") {
    return dump(rest);
  }
  if (command == "build") {
    return build(rest);
  }
  if (command == "fields" && rest.empty()) {
    return listFields();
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
