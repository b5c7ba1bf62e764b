// velmo-cli: the program's core without a window, for batch work and scripts. It starts the
// design as the window does and presses the same buttons; whatever the window would show in
// a message box goes to standard error.
#include <algorithm>
#include <charconv>
#include <cmath>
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
#include "app/seal_document.h"
#include "output/pdf_printer.h"
#include "params/csv_table.h"
#include "params/excerpt.h"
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
    " -o 'ПАПКА/{столбец}.png|bmp|svg|pdf|eps' [параметры печати] [параметры таблицы]"
    " [параметры пакета]\n"
    "               velmo-cli check [МАКЕТ.v61] [--rules gost|polymer|rubber|ПРАВИЛА.json]"
    " [--json] [--set ПОЛЕ=ЗНАЧЕНИЕ]\n"
    "               velmo-cli resave ИЗ.v61 В.v61\n"
    "               velmo-cli print МАКЕТ.v61 -o ФАЙЛ.pdf [--sharp] [--set ПОЛЕ=ЗНАЧЕНИЕ]\n"
    "               velmo-cli stamp ДОКУМЕНТ.pdf [МАКЕТ.v61] -o ФАЙЛ.pdf --at X,Y"
    " [параметры документа] [--set ПОЛЕ=ЗНАЧЕНИЕ] [эффекты]\n"
    "               velmo-cli dump МАКЕТ.v61 [-o ФАЙЛ.json]\n"
    "               velmo-cli build ФАЙЛ.json -o МАКЕТ.v61\n"
    "               velmo-cli fields\n"
    "               velmo-cli --help | --version\n";

// Printed by --help alone, after the command forms. The limits and exit codes are repeated here as
// plain text, so a change to the parsers or to a returned code needs a change here too.
constexpr std::string_view kHelpDetails =
    "\n"
    "Команды:\n"
    "  render   печать макета (без макета: начального) в файл; с папкой после -o: печать\n"
    "           каждого макета в ПАПКА/<имя макета>.<формат> (по умолчанию png)\n"
    "  merge    по печати на каждую строку таблицы CSV: столбец с именем поля задаёт это\n"
    "           поле, {столбец} в образце имени подставляет значение строки\n"
    "  resave   загрузить макет и сохранить его снова\n"
    "  print    напечатать печать на лист A4 в файл PDF с разрешением макета\n"
    "  stamp    поставить печать на документ PDF в натуральную величину, краской поверх\n"
    "           текста (умножением); документ не меняется, пишется ФАЙЛ.pdf\n"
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
    "Параметры документа (stamp):\n"
    "  --at X,Y             центр печати в мм от левого верхнего угла страницы, как она\n"
    "                       видна (после поворота страницы, в пределах её видимой части)\n"
    "  --page N|last|all    страница (по умолчанию 1), последняя или все\n"
    "  --angle ГРАДУСЫ      поворот печати против часовой стрелки (-12: вправо)\n"
    "  --password ПАРОЛЬ    пароль зашифрованного документа\n"
    "  --ink black          печать чёрной краской\n"
    "  --break-signatures   поставить печать и на подписанный документ: подписи станут\n"
    "                       недействительными\n"
    "\n"
    "Параметры таблицы (merge):\n"
    "  --separator ,|;|tab  разделитель ячеек (по умолчанию тот, что в заголовке)\n"
    "  --encoding utf-8|windows-1251  кодировка таблицы (по умолчанию по её байтам)\n"
    "  --set ПОЛЕ='текст {столбец}'  значение из текста и ячеек строки; {{ и }} пишут скобку\n"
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

// Bad usage: what was wrong, when known, then how the commands go.
int usage(std::string_view reason = {}) {
  // Returns the exit code as well as printing, so a command can leave with "return usage()". An
  // empty reason skips the first line, and the command forms speak for themselves.
  if (!reason.empty()) {
    std::cerr << "velmo-cli: " << reason << '\n';
  }
  std::cerr << kUsage << "Подробнее: velmo-cli --help\n";
  return kBadUsage;
}

// The options a command takes besides its file names.
enum Option : unsigned {
  // Each value is a bit of its own: a command joins those it accepts with |, and parseOptions
  // tests them with &. A new group needs the next unused power of two.
  kOutput = 1,
  kFormat = 2,
  kEffects = 4,  // --smear, --scratch, --auto and --seed
  kSettings = 8,
  kPicture = 16,  // --scale, --mirror, --negative and --negative-margin
  kBatch = 32,    // --jobs, --keep, --quiet and --sheet
  kChecks = 64,   // --check and --check-strict
  kTable = 128,   // --separator and --encoding
  kInk = 256,     // --ink
};

// What parseOptions read, before any file is opened. An empty optional means that the option was
// not given, which commands use to pick a default or to refuse a combination.
struct CommandLine {
  std::vector<std::string> files;
  // Only the name as typed; loadChecks turns it into rules inside the recipe.
  std::optional<std::string> checks;  // the rules named by --check
  std::optional<std::string> output;
  std::optional<SealFormat> format;
  SealRecipe recipe;
  BatchOptions batch;
  CsvFormat table;
};

// The whole text must be one number: "12x" stops early and is refused, a minus sign is not
// accepted for an unsigned type, and 4294967296 is reported as out of range instead of wrapping to
// 0.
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
  // A fraction such as "3.5" stops the parse at the dot, so it is refused rather than cut to 3.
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
  // Zero and negative numbers parse but are refused here, so a count asked for by the user is at
  // least one when it reaches batchWorkers.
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
  // Two optionals carry three answers: the outer one empty is a refused value, the inner one empty
  // is "square", and both filled is a margin in millimetres.
  if (text == "square") {
    return std::optional<double>();
  }
  // from_chars knows only the dot, so "1,5" becomes "1.5"; "1,5,2" becomes "1.5.2", stops at the
  // second dot and is refused.
  std::replace(text.begin(), text.end(), ',', '.');
  double margin = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), margin);
  // Written as !(margin >= 0) so that "nan", which from_chars accepts, is refused as well;
  // infinity falls to the upper limit.
  if (error != std::errc() || end != text.data() + text.size() || !(margin >= 0) || margin > 10) {
    return std::nullopt;
  }
  return std::optional<double>(margin);
}

// Why an option's value was refused.
Error badValue(const std::string& option, const std::string& value, std::string_view wanted) {
  // The value is shown through excerpt, next to the option's name and what was expected of it.
  return Error{option + ": «" + excerpt(value) + "» не подходит: " + std::string(wanted)};
}

// The command's files and options; for bad usage, why (empty when the usage says it).
Result<CommandLine> parseOptions(const std::vector<std::string>& args, unsigned allowed) {
  // One pass over the arguments, where an option with a value moves the index past it. The mask
  // decides what the command knows: an option outside it matches no branch and ends as unknown.
  // Required options and the number of files are left to the caller.
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    const auto takes = [&](std::string_view name, unsigned option) {
      return arg == name && (allowed & option);
    };
    // This test stands before the branches because they read args[++i] without looking. An option
    // that takes a value must be listed here too, or it would read past the end when it comes
    // last.
    if ((takes("-o", kOutput) || takes("--format", kFormat) || takes("--seed", kEffects) ||
         takes("--scale", kPicture) || takes("--set", kSettings) || takes("--separator", kTable) ||
         takes("--encoding", kTable) || takes("--jobs", kBatch) || takes("--sheet", kBatch) ||
         takes("--check", kChecks) || takes("--negative-margin", kPicture) ||
         takes("--ink", kInk)) &&
        !hasValue) {
      return Error{arg + ": после него нужно значение"};
    }
    if (takes("-o", kOutput)) {
      // A second -o is refused rather than letting the later one win silently; options such as
      // --seed or --scale simply take the last value.
      if (line.output) {
        return Error{std::string("-o задан дважды")};
      }
      line.output = args[++i];
    } else if (takes("--format", kFormat)) {
      line.format = sealFormatOf(args[++i]);
      // A name with a leading dot is refused even if sealFormatOf recognises it: the option wants
      // "png", not ".png".
      if (!line.format || args[i].starts_with('.')) {
        return badValue(arg, args[i], "нужно png, bmp, svg или pdf");
      }
    } else if (takes("--seed", kEffects)) {
      line.recipe.seed = parseSeed(args[++i]);
      if (!line.recipe.seed) {
        return badValue(arg, args[i], "нужно целое число от 0 до 4294967295");
      }
    } else if (takes("--scale", kPicture)) {
      line.recipe.scale = parseScale(args[++i]);
      if (!line.recipe.scale) {
        return badValue(arg, args[i],
                        "масштаб K — целое число от " + std::to_string(kMinSealScale) + " до " +
                            std::to_string(kMaxSealScale));
      }
    } else if (takes("--separator", kTable)) {
      line.table.separator = csvSeparatorNamed(args[++i]);
      if (!line.table.separator) {
        return badValue(arg, args[i], "нужно «,», «;» или tab");
      }
    } else if (takes("--encoding", kTable)) {
      line.table.encoding = csvEncodingNamed(args[++i]);
      if (!line.table.encoding) {
        return badValue(arg, args[i], "нужно utf-8 или windows-1251");
      }
    } else if (takes("--jobs", kBatch)) {
      line.batch.jobs = parseJobs(args[++i]);
      if (!line.batch.jobs) {
        return badValue(arg, args[i], "нужно целое число от 1 до 1024");
      }
    } else if (takes("--keep", kBatch)) {
      line.batch.keep = true;
    } else if (takes("--quiet", kBatch)) {
      line.batch.quiet = true;
    } else if (takes("--sheet", kBatch)) {
      if (line.batch.sheet) {
        return Error{std::string("--sheet задан дважды")};
      }
      // The value is stored first and then judged by its extension. A name with no known format
      // gives an empty optional, which also differs from Pdf and is refused.
      line.batch.sheet = args[++i];
      if (sealFormatOfName(*line.batch.sheet) != SealFormat::Pdf) {
        return badValue(arg, args[i], "лист проверки пишется в файл .pdf");
      }
    } else if (takes("--check", kChecks)) {
      if (line.checks) {
        return Error{std::string("--check задан дважды")};
      }
      // Any text is accepted at this point; whether such rules exist shows when loadChecks reads
      // them.
      line.checks = args[++i];
    } else if (takes("--check-strict", kChecks)) {
      line.recipe.checksStrict = true;
    } else if (takes("--mirror", kPicture)) {
      line.recipe.engraving.mirrored = true;
    } else if (takes("--negative", kPicture)) {
      line.recipe.engraving.negative = true;
    } else if (takes("--negative-margin", kPicture)) {
      const std::optional<std::optional<double>> margin = parseNegativeMargin(args[++i]);
      if (!margin) {
        return badValue(arg, args[i], "нужно число миллиметров от 0 до 10 или square");
      }
      line.recipe.engraving.negativeMargin = *margin;
    } else if (takes("--ink", kInk)) {
      // The index moves inside the comparison, so args[i] in the message below is already the
      // value, while arg still names the option.
      if (args[++i] != "black") {
        return badValue(arg, args[i], "нужно black");
      }
      line.recipe.engraving.blackInk = true;
    } else if (takes("--smear", kEffects)) {
      // Effects are appended in the order typed, repeats included, since each one works on the
      // result of those before it.
      line.recipe.effects.push_back(Effect::Smear);
    } else if (takes("--scratch", kEffects)) {
      line.recipe.effects.push_back(Effect::Scratch);
    } else if (takes("--auto", kEffects)) {
      line.recipe.effects.push_back(Effect::Auto);
    } else if (takes("--set", kSettings)) {
      const std::string& setting = args[++i];
      // The first equals sign divides name from value, so "Edit1=a=b" sets Edit1 to "a=b".
      // "Edit1=" is allowed and gives an empty text; an empty name is not.
      const std::size_t equals = setting.find('=');
      if (equals == std::string::npos || equals == 0) {
        return badValue(arg, setting, "нужно ИМЯ=ЗНАЧЕНИЕ, например Edit1=ООО Ромашка");
      }
      line.recipe.settings.push_back({setting.substr(0, equals), setting.substr(equals + 1)});
    } else if (arg.starts_with("-")) {
      // Reached by misspelt options and by real ones that the command's mask leaves out. It must
      // stay after the option branches and before the file branch, or a mistyped option would be
      // taken for a file name.
      return Error{"параметр «" + excerpt(arg) + "» этой команде неизвестен"};
    } else {
      // The order is kept, since stamp, merge and others tell their files apart by position.
      line.files.push_back(arg);
    }
  }
  return line;
}

// The rules of --check loaded into the recipe; a failure is named and ends the run.
bool loadChecks(CommandLine& line) {
  // Without --check there is nothing to load, and that counts as success.
  if (!line.checks) {
    return true;
  }
  Result<RuleSet> rules = loadRules(*line.checks);
  if (!rules) {
    CommandLineDialogs().showMessage(rules.error());
    return false;
  }
  // The set is named as the user typed it, whatever name the loaded rules carried.
  rules.value().name = *line.checks;
  line.recipe.checks = std::move(rules.value());
  return true;
}

// The settings checked before any work: an unknown field is bad usage, a refused value a
// failure; both are named.
std::optional<int> refuseSettings(const SealRecipe& recipe) {
  // An empty result means that the settings pass and the command goes on; otherwise the value is
  // the exit code to return at once. The test comes before the fonts are started, so a typing
  // error costs no start-up.
  bool unknownField = false;
  const std::optional<std::string> refusal = refusedSetting(recipe.settings, unknownField);
  if (!refusal) {
    return std::nullopt;
  }
  std::cerr << "velmo-cli: " << *refusal << '\n';
  return unknownField ? usage() : kFailed;
}

// A trailing slash means a folder even if it does not exist yet; without one, only an existing
// folder counts. If the path cannot be examined, it is taken for a file name.
bool isFolderOutput(const std::string& output) {
  std::error_code ignored;
  return output.ends_with('/') || std::filesystem::is_directory(output, ignored);
}

// The dot must lie after the last slash: "v1.2/seal" has no extension, "v1.2/seal.png" has one.
bool hasExtension(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::size_t dot = fileName.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// One design, saved as the window's "Сохранить" does, in the format its name's extension
// asks for (BMP when it has none).
int renderOne(const CommandLine& line) {
  // Needs line.output to be set, which render has checked.
  const std::string& output = *line.output;
  // A missing extension means BMP, but one that names no known format is bad usage, so "seal.xyz"
  // is refused rather than written as BMP.
  const std::optional<SealFormat> format =
      hasExtension(output) ? sealFormatOfName(output) : SealFormat::Bmp;
  if (!format) {
    return usage();
  }
  const FontCatalogue fonts;
  CommandLineDialogs dialogs;
  DesignSource source;
  // With no file named, the source stays empty and the program's initial design is drawn.
  if (!line.files.empty()) {
    source.file = line.files.front();
  }
  const int status = makeSeal(fonts, dialogs, source, line.recipe,
                              sealPicture(output, *format, line.recipe, AtLink::Follow))
                         .status();
  // The font answers are saved whatever became of the seal, so that a failed run also spares the
  // next one that work.
  fonts.saveAnswers();
  return status;
}

// Every design into the folder as <design's name>.<format>, one start-up for all; a design
// that fails is reported under its name and the others are still made.
int renderMany(const CommandLine& line) {
  // The format comes from --format here, because the output names a folder and has no extension to
  // go by.
  const SealFormat format = line.format.value_or(SealFormat::Png);
  const std::filesystem::path folder = system_files::pathOf(*line.output);
  if (!prepareOutputFolder(folder)) {
    return kFailed;
  }
  std::vector<SealJob> jobs;
  // Keyed by the full output path, so two designs that would write the same file are found before
  // either is drawn.
  std::map<std::string, std::string> madeFrom;  // output file -> the design that makes it
  for (const std::string& design : line.files) {
    const std::string name =
        safeFileName(system_files::utf8Of(system_files::pathOf(design).stem()));
    const std::string output = system_files::utf8Of(
        folder / system_files::pathOf(name + "." + std::string(sealFormatExtension(format))));
    // emplace leaves an existing entry alone, so the first design keeps the name: with a/x.v61 and
    // b/x.v61 both leading to x.png, the second is refused and told which design came first.
    if (const auto [earlier, fresh] = madeFrom.emplace(output, design); !fresh) {
      const std::string refusal =
          "печать " + output + " уже делается из " + earlier->second + ", этот макет пропущен";
      CommandLineDialogs(false, design).report(refusal);
      // The refused design still becomes a job, with its reason filled in. The batch draws nothing
      // for it but counts it as not made, so the summary and exit code include it.
      jobs.push_back({design, {}, {}, refusal});
      continue;
    }
    DesignSource source;
    source.file = design;
    jobs.push_back(
        {design, std::move(source), sealPicture(output, format, line.recipe, AtLink::Replace), {}});
  }
  const FontCatalogue fonts;
  const int status = makeSeals(fonts, jobs, line.recipe, line.batch);
  fonts.saveAnswers();
  return status;
}

int render(const std::vector<std::string>& args) {
  // All usage errors are settled first, then the settings, then the rules file; drawing starts
  // only after these pass.
  Result<CommandLine> parsed = parseOptions(
      args, kOutput | kFormat | kEffects | kSettings | kPicture | kInk | kBatch | kChecks);
  if (!parsed) {
    return usage(parsed.error());
  }
  CommandLine* line = &parsed.value();
  // --check-strict without --check is bad usage, since there would be no rules to be strict about.
  if (!line->output || line->output->empty() || (line->recipe.checksStrict && !line->checks)) {
    return usage();
  }
  const bool many = isFolderOutput(*line->output);
  const bool batchOptions =
      line->batch.jobs || line->batch.keep || line->batch.quiet || line->batch.sheet;
  // A folder needs at least one design. A single file takes at most one, and refuses --format,
  // whose place the extension takes, and the batch options, which would have no effect.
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

// Goes through the form's own load and save without making a seal. The exit code is the status of
// the dialogs, so what was told to the user along the way can count even when both steps succeed.
int resave(const std::string& input, const std::string& output) {
  const FontCatalogue fonts;
  CommandLineDialogs dialogs;
  TForm1 form(fonts, dialogs);
  // Saving is not tried when loading fails, so the output file is left alone.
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
  // Remembered before the erase, which invalidates the iterator. The option is removed because
  // parseOptions would refuse it; the arguments are taken by value for this reason.
  const bool sharp = sharpOption != args.end();
  if (sharp) {
    args.erase(sharpOption);
  }
  const Result<CommandLine> parsed = parseOptions(args, kOutput | kSettings);
  if (!parsed) {
    return usage(parsed.error());
  }
  const CommandLine* line = &parsed.value();
  // Unlike render, a design must be named here: there is no fallback to the initial one.
  if (line->files.size() != 1 || !line->output) {
    return usage();
  }
  if (const std::optional<int> refused = refuseSettings(line->recipe)) {
    return *refused;
  }
  const FontCatalogue fonts;
  CommandLineDialogs dialogs(true);
  TForm1 form(fonts, dialogs);
  PdfPrinter printer(*line->output);
  // The form must have its printer before the print button is pressed below.
  form.setPrinter(printer);
  DesignSource source;
  source.file = line->files.front();
  if (!prepareSeal(form, source, line->recipe)) {
    return kFailed;
  }
  // Set in both directions after the design is prepared, so without --sharp the box is cleared.
  form.CheckBox51.setChecked(sharp);
  form.Button10Click();
  fonts.saveAnswers();
  return dialogs.status();
}

// Takes a dot for decimals whatever the system's locale. Text left over after the number, an empty
// text, infinity and "nan" are refused, so callers can compare the result without special cases.
std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// --page: a page number, "last" or "all". A number the document lacks (0 among them) is its
// refusal, not bad usage.
std::optional<StampPages> parsePages(std::string_view text) {
  // The number beside Last and All is a filler; it has a meaning only with Kind::Number.
  if (text == "last") {
    return StampPages{StampPages::Kind::Last, 0};
  }
  if (text == "all") {
    return StampPages{StampPages::Kind::All, 0};
  }
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return StampPages{StampPages::Kind::Number, number};
}

// The options of stamp's own, taken out of the arguments; nothing for bad usage.
std::optional<StampRequest> takeStampOptions(std::vector<std::string>& args) {
  // Picks out stamp's own options and leaves the rest, in order, for parseOptions. An option
  // without its value or a second --at is left there too and is then refused as unknown. The
  // caller's list is replaced only on success.
  StampRequest request;
  bool placed = false;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--at" && hasValue && !placed) {
      // A view into the argument itself, which is valid because args is not changed until the loop
      // is over.
      const std::string_view at = args[++i];
      const std::size_t comma = at.find(',');
      const std::optional<double> x = parseNumber(at.substr(0, comma));
      // "120,45.5" gives x 120 and y 45.5. Without a comma there is no y; with two, as in "1,2,3",
      // the second part is "2,3", which is not a number. Both are bad usage, so decimals here need
      // a dot.
      const std::optional<double> y =
          comma == std::string_view::npos ? std::nullopt : parseNumber(at.substr(comma + 1));
      if (!x || !y) {
        return std::nullopt;
      }
      request.place.xMillimetres = *x;
      request.place.yMillimetres = *y;
      placed = true;
    } else if (arg == "--angle" && hasValue) {
      const std::optional<double> angle = parseNumber(args[++i]);
      // Either direction is accepted, up to one full turn.
      if (!angle || std::fabs(*angle) > 360) {
        return std::nullopt;
      }
      request.place.angleDegrees = *angle;
    } else if (arg == "--page" && hasValue) {
      const std::optional<StampPages> pages = parsePages(args[++i]);
      if (!pages) {
        return std::nullopt;
      }
      request.pages = *pages;
    } else if (arg == "--password" && hasValue) {
      request.password = args[++i];
    } else if (arg == "--break-signatures") {
      request.breakSignatures = true;
    } else {
      rest.push_back(arg);
    }
  }
  // The place has no default: a stamp without --at is bad usage.
  if (!placed) {
    return std::nullopt;
  }
  args = std::move(rest);
  return request;
}

// The seal drawn as "render" draws it, with its effects, then put on the document.
int stamp(std::vector<std::string> args) {
  // Must come before parseOptions, which knows none of these options and would refuse them.
  const std::optional<StampRequest> request = takeStampOptions(args);
  if (!request) {
    return usage();
  }
  const Result<CommandLine> parsed = parseOptions(args, kOutput | kEffects | kSettings | kInk);
  if (!parsed) {
    return usage(parsed.error());
  }
  const CommandLine* line = &parsed.value();
  // The first file is the document and the optional second one the design.
  if (line->files.empty() || line->files.size() > 2 || !line->output || line->output->empty()) {
    return usage();
  }
  if (const std::optional<int> refused = refuseSettings(line->recipe)) {
    return *refused;
  }
  const FontCatalogue fonts;
  CommandLineDialogs dialogs;
  TForm1 form(fonts, dialogs);
  DesignSource source;
  if (line->files.size() == 2) {
    source.file = line->files[1];
  }
  if (!prepareSeal(form, source, line->recipe)) {
    return kFailed;
  }
  // The effects change the drawn seal, so they go after prepareSeal and before it is put on the
  // document.
  applyEffects(form, line->recipe);
  const StampFailure failure =
      stampWithSeal(form, line->files[0], *line->output, *request, line->recipe.engraving.blackInk);
  fonts.saveAnswers();
  // The reason is shown first; two refusals also get a hint naming the option that would let the
  // command through. The document's own file name is passed separately from the output, which is
  // the one written.
  if (failure.refusal != StampRefusal::None) {
    dialogs.showMessage(failure.reason);
    if (failure.refusal == StampRefusal::Signed) {
      dialogs.report("чтобы всё же поставить печать, сломав подписи, добавьте --break-signatures");
    } else if (failure.refusal == StampRefusal::Encrypted) {
      dialogs.report("пароль документа даётся так: --password ПАРОЛЬ");
    }
  }
  // The exit code is taken from the dialogs, not from the refusal itself.
  return dialogs.status();
}

int merge(const std::vector<std::string>& args) {
  // --format is left out of the mask, since the extension in the name pattern gives the format.
  Result<CommandLine> parsed = parseOptions(
      args, kOutput | kEffects | kSettings | kPicture | kInk | kBatch | kChecks | kTable);
  if (!parsed) {
    return usage(parsed.error());
  }
  CommandLine& line = parsed.value();
  // Exactly two files, the template first and the table second.
  if (line.files.size() != 2 || !line.output || (line.recipe.checksStrict && !line.checks)) {
    return usage();
  }
  // The settings are checked with the table: a composed value is known only with its row.
  if (!loadChecks(line)) {
    return kFailed;
  }
  // A table's row may overfill a ring that the template's texts did not: each is told.
  line.recipe.warnOverfull = true;
  const int status =
      mergeTable(line.files[0], line.files[1], *line.output, line.recipe, line.table, line.batch);
  // mergeTable can find bad usage of its own, such as an unfit name pattern; the command forms are
  // then added, with the same exit code.
  return status == kBadUsage ? usage() : status;
}

// The design's seal made as "render" makes it and checked; its findings on standard output,
// a line each or as JSON.
int check(std::vector<std::string> args) {
  const auto jsonOption = std::find(args.begin(), args.end(), std::string("--json"));
  // Kept as a flag before the erase below makes the iterator unusable.
  const bool json = jsonOption != args.end();
  if (json) {
    args.erase(jsonOption);
  }
  std::string rulesName = "gost";
  const auto rulesOption = std::find(args.begin(), args.end(), std::string("--rules"));
  if (rulesOption != args.end()) {
    // Looks for a value before reading it: "--rules" as the last argument has none.
    if (rulesOption + 1 == args.end()) {
      return usage();
    }
    // Copied before the pair is erased. A second --rules stays in the list, and parseOptions then
    // refuses it.
    rulesName = *(rulesOption + 1);
    args.erase(rulesOption, rulesOption + 2);
  }
  Result<CommandLine> parsed = parseOptions(args, kSettings);
  if (!parsed) {
    return usage(parsed.error());
  }
  CommandLine* line = &parsed.value();
  if (line->files.size() > 1) {
    return usage();
  }
  if (const std::optional<int> refused = refuseSettings(line->recipe)) {
    return *refused;
  }
  // Puts the name where --check would have put it, so that loadChecks serves both; it is filled in
  // each time, so the recipe has rules once that call succeeds.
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
  // A seal that drew some message is not judged either, even if it was made: findings about it
  // could mislead, so the command fails instead.
  if (!prepareSeal(form, source, line->recipe) || dialogs.status() != 0) {
    return kFailed;
  }
  const std::vector<Finding> found = checkFormSeal(form, *line->recipe.checks);
  fonts.saveAnswers();
  // Findings go to standard output and messages to standard error, so a script can read the result
  // alone. With --json the function is called even for an empty list; in the plain form no
  // findings means no output.
  if (json) {
    std::cout << findingsJson(rulesName, found);
  } else {
    for (const Finding& finding : found) {
      std::cout << findingLine(finding) << '\n';
    }
  }
  // Faults found have an exit code of their own, so a script can tell a poor seal from a check
  // that could not be carried out.
  return found.empty() ? 0 : kFoundFaults;
}

int dump(const std::vector<std::string>& args) {
  const Result<CommandLine> line = parseOptions(args, kOutput);
  if (!line) {
    return usage(line.error());
  }
  if (line.value().files.size() != 1) {
    return usage();
  }
  // The output is handed on as an optional; when it is empty, the JSON goes to standard output.
  return dumpDesign(line.value().files.front(), line.value().output);
}

int build(const std::vector<std::string>& args) {
  const Result<CommandLine> line = parseOptions(args, kOutput);
  if (!line) {
    return usage(line.error());
  }
  // Here -o is required, unlike in dump: a design is written to a file only.
  if (line.value().files.size() != 1 || !line.value().output) {
    return usage();
  }
  return buildDesign(line.value().files.front(), *line.value().output);
}

// Takes the arguments without the program's name; the first is the command and the rest are its
// own. Each command returns the exit code of the process.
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
    // The macro must be a string literal, since it is joined to its neighbours at compile time.
    std::cout << "velmo-cli " VELMO_VERSION "\n";
    return 0;
  }
  if (command == "render") {
    return render(rest);
  }
  // resave and fields have no option parsing of their own, so the count is tested here; a wrong
  // one falls through to the usage at the end, like an unknown command.
  if (command == "resave" && rest.size() == 2) {
    return resave(rest[0], rest[1]);
  }
  if (command == "print") {
    return print(rest);
  }
  if (command == "stamp") {
    return stamp(rest);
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

// The last stop for exceptions, so that a failure ends with a message and a documented exit code
// instead of an abort.
int main(int argc, char** argv) {
  try {
    return velmo::run(velmo::system_files::programArguments(argc, argv));
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, which would otherwise take it. The text is a
    // plain literal, so no string has to be built when memory has run out.
    std::cerr << "velmo-cli: Не хватает памяти.\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "velmo-cli: Непредвиденная ошибка: " << error.what() << '\n';
    return 2;
  }
}
