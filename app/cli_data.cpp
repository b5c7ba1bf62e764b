#include "app/cli_data.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "app/output_names.h"
#include "params/csv_table.h"
#include "params/design_fields.h"
#include "params/design_file.h"
#include "params/design_json.h"
#include "params/design_values.h"
#include "params/excerpt.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/font_catalogue.h"
#include "platform/regular_file.h"
#include "platform/safe_file.h"
#include "platform/system_files.h"

namespace velmo {

namespace {

// Tables and JSON forms are read whole; no sensible one comes near this size.
constexpr std::size_t kMaxDataFileBytes = 64 * 1024 * 1024;

void printFailure(std::string_view message) {
  std::cerr << "velmo-cli: " << message << '\n';
}

// The whole file, or the toolkit's message for why it cannot be read (in UTF-8). Only a
// regular file is read, and one longer than the limit is refused from its length at once.
Result<std::string> readDataFile(const std::string& path) {
  Result<RegularFile> file = RegularFile::open(system_files::pathOf(path));
  if (!file) {
    return Error{cp1251ToUtf8(file.error())};
  }
  const std::string tooLarge =
      "файл больше " + std::to_string(kMaxDataFileBytes / (1024 * 1024)) + " МБ";
  if (file.value().size() > kMaxDataFileBytes) {
    return Error{tooLarge};
  }
  // A file may have grown since it was opened: one byte over the limit tells.
  Result<std::vector<std::uint8_t>> bytes = file.value().readUpTo(kMaxDataFileBytes + 1);
  if (!bytes) {
    return Error{cp1251ToUtf8(bytes.error())};
  }
  if (bytes.value().size() > kMaxDataFileBytes) {
    return Error{tooLarge};
  }
  return std::string(bytes.value().begin(), bytes.value().end());
}

// A --set whose value takes text from the row's columns ("ИНН {inn}"); any brace makes one.
bool isComposed(const FieldSetting& setting) {
  return setting.value.find_first_of("{}") != std::string::npos;
}

// A row's settings, or where and why the row is refused (refusal not empty).
struct RowSettings {
  std::vector<FieldSetting> settings;
  std::string place;
  std::string refusal;
};

struct ComposedSetting {
  std::string name;
  ColumnTemplate value;
};

// What each column of the table does, and how a row becomes its seal's settings.
class TableMerge {
 public:
  TableMerge(const std::string& tableFile, const CsvTable& table)
      : file_(tableFile), table_(table) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      index_.emplace(table.columns[i], i);
    }
  }

  // A column a pattern or a composed value names; false, with the message printed, when the
  // table lacks it.
  bool use(const std::vector<std::string>& columns, const std::string& usedBy) {
    for (const std::string& column : columns) {
      const auto found = index_.find(column);
      if (found == index_.end()) {
        printFailure("в таблице " + file_ + " нет столбца «" + excerpt(column) +
                     "», названного в " + usedBy);
        return false;
      }
      used_.insert(found->second);
    }
    return true;
  }

  bool addComposed(const FieldSetting& setting, ColumnTemplate value) {
    if (!use(value.columns(), "--set " + setting.name)) {
      return false;
    }
    for (const std::string& column : value.columns()) {
      composedFrom_.insert(index_.at(column));
    }
    composed_.push_back({setting.name, std::move(value)});
    return true;
  }

  // After the pattern and the composed values are known: the columns that set fields, a
  // refusal for a column whose name nearly is a field's, or for a table that sets none; a
  // warning names the columns nothing uses.
  bool settleColumns() {
    std::vector<std::string> unused;
    for (std::size_t i = 0; i < table_.columns.size(); ++i) {
      const std::string& name = table_.columns[i];
      if (isSettableField(name)) {
        fields_.push_back(i);
        continue;
      }
      if (used_.contains(i)) {
        continue;
      }
      if (const std::optional<std::string> meant = fieldNameMeant(name)) {
        printFailure(file_ + ": строка 1, столбец " + std::to_string(i + 1) + ": поля «" +
                     excerpt(name) + "» нет; может быть, " + *meant + "?");
        return false;
      }
      unused.push_back("«" + excerpt(name) + "»");
    }
    if (fields_.empty() && composedFrom_.empty()) {
      printFailure(file_ +
                   ": ни один столбец не задаёт поле макета и не входит в --set: все печати вышли "
                   "бы одинаковыми (столбцы называют полями, например Edit1)");
      return false;
    }
    if (!unused.empty()) {
      std::string list;
      for (const std::string& name : unused) {
        list += (list.empty() ? "" : ", ") + name;
      }
      printFailure(
          "предупреждение: " + file_ +
          (unused.size() == 1 ? ": не используется столбец " : ": не используются столбцы ") +
          list + " (это не поля макета, и их нет ни в образце имени, ни в --set)");
    }
    return true;
  }

  // The row's settings in the order they apply (composed values, then the columns that name
  // fields), each checked on a copy of the design; or the first refusal, with its place.
  RowSettings rowSettings(const CsvRow& row, DesignRecord design) const {
    RowSettings result;
    const auto refuse = [&](std::string place, std::string reason) {
      return RowSettings{{}, std::move(place), std::move(reason)};
    };
    for (std::size_t column : composedFrom_) {
      if (std::optional<std::string> refusal = unshownCharacter(row.cells[column])) {
        return refuse(csvCellPlace(table_, row, column), *refusal);
      }
    }
    for (const ComposedSetting& composed : composed_) {
      FieldSetting setting{composed.name, composed.value.fill([&](const std::string& column) {
                             return row.cells[index_.at(column)];
                           })};
      if (const std::optional<FieldRefusal> refusal =
              setDesignField(design, setting.name, setting.value)) {
        return refuse(rowPlace(row), "--set " + composed.name + ": " + refusal->message);
      }
      result.settings.push_back(std::move(setting));
    }
    for (std::size_t column : fields_) {
      if (std::optional<std::string> refusal = unshownCharacter(row.cells[column])) {
        return refuse(csvCellPlace(table_, row, column), *refusal);
      }
      FieldSetting setting{table_.columns[column], row.cells[column]};
      if (const std::optional<FieldRefusal> refusal =
              setDesignField(design, setting.name, setting.value)) {
        return refuse(csvCellPlace(table_, row, column), refusal->message);
      }
      result.settings.push_back(std::move(setting));
    }
    if (const std::optional<std::string> refusal = TForm1::designRefusal(design)) {
      return refuse(rowPlace(row), cp1251ToUtf8(*refusal));
    }
    return result;
  }

  std::string cell(const CsvRow& row, const std::string& column) const {
    return row.cells[index_.at(column)];
  }

  static std::string rowPlace(const CsvRow& row) { return "строка " + std::to_string(row.number); }

 private:
  // A seal has no line breaks, tabs or other control characters to draw: a cell with one would
  // show missing-glyph boxes.
  static std::optional<std::string> unshownCharacter(std::string_view cell) {
    const auto control = std::find_if(cell.begin(), cell.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (control == cell.end()) {
      return std::nullopt;
    }
    const std::string what = *control == '\n' || *control == '\r' ? "перенос строки"
                             : *control == '\t'                   ? "табуляция"
                                                : "управляющий знак";
    return "в ячейке " + what + ", а на печати его не показать (уберите его из ячейки)";
  }

  const std::string& file_;
  const CsvTable& table_;
  std::map<std::string, std::size_t> index_;
  std::set<std::size_t> used_;  // by the pattern or a composed value
  std::vector<std::size_t> fields_;
  std::vector<ComposedSetting> composed_;
  std::set<std::size_t> composedFrom_;  // the columns composed values take text from
};

bool isBlankRow(const CsvRow& row) {
  return std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& cell) {
    return cell.find_first_not_of(' ') == std::string::npos;
  });
}

// One table row per field; the parts of a line's look are rows of their own.
class FieldTable {
 public:
  explicit FieldTable(std::ostream& out) : out_(out) {}

  void text(const DesignField& field, const std::string&) {
    row(field, "текст, до " + std::to_string(kMaxTextBytes) + " байт в Windows-1251");
  }
  void look(const DesignField& field, const LineLook& look) {
    forEachLookPart(field.name, look, LookParts{*this, field.meaning, {}});
  }
  void byte(const DesignField& field, std::uint8_t, const FieldRange& range) {
    ranged(field, range);
  }
  void int32(const DesignField& field, std::int32_t) { row(field, "целое (32 бита)"); }
  void count(const DesignField& field, std::int32_t, const FieldRange& range) {
    ranged(field, range);
  }
  void vertices(const DesignField& field, const std::vector<Point>&, std::int32_t) {
    row(field, "пары целых [x, y], столько, сколько vertCount");
  }
  void flag(const DesignField& field, bool) { row(field, "флажок: 1, 0, true или false"); }

 private:
  // A look's parts, each said of the line its box holds.
  struct LookParts {
    FieldTable& table;
    std::u8string_view line;
    void text(const DesignField& part, const std::string& value) {
      table.text(ofLine(part), value);
    }
    void int32(const DesignField& part, std::int32_t value) { table.int32(ofLine(part), value); }
    void flag(const DesignField& part, bool value) { table.flag(ofLine(part), value); }
    DesignField ofLine(const DesignField& part) {
      said = std::u8string(part.meaning) + u8" (" + std::u8string(line) + u8")";
      return DesignField(part.name, {}, said);
    }
    std::u8string said;
  };

  void ranged(const DesignField& field, const FieldRange& range) {
    row(field, "целое, " + std::to_string(range.low) + ".." + std::to_string(range.high));
  }
  void row(const DesignField& field, const std::string& type) {
    out_ << "| `" << field.name << "` | " << type << " | "
         << std::string_view(reinterpret_cast<const char*>(field.meaning.data()),
                             field.meaning.size())
         << " |\n";
  }

  std::ostream& out_;
};

}  // namespace

int listFields() {
  std::cout << "| Поле | Тип и значения | Что задаёт |\n|---|---|---|\n";
  const DesignRecord design;
  forEachDesignField(design, FieldTable(std::cout));
  return std::cout.flush() ? 0 : kFailed;
}

bool prepareOutputFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (folder.empty() || std::filesystem::is_directory(folder, error)) {
    return true;
  }
  std::filesystem::create_directories(folder, error);
  if (error) {
    printFailure(system_files::utf8Of(folder) + ": папку не удалось создать (" +
                 cp1251ToUtf8(fileErrorMessage(error.value())) + ")");
    return false;
  }
  return true;
}

int mergeTable(const std::string& templateFile, const std::string& tableFile,
               const std::string& patternText, const SealRecipe& recipe, const CsvFormat& format,
               const BatchOptions& options) {
  const Result<OutputPattern> pattern = OutputPattern::parse(patternText);
  if (!pattern) {
    printFailure(pattern.error());
    return kBadUsage;
  }
  // Fixed settings are checked as every command checks them; composed ones once for their
  // braces and field here, and for their values row by row.
  SealRecipe rowRecipe = recipe;
  std::vector<FieldSetting> composedSettings;
  std::erase_if(rowRecipe.settings, [&](const FieldSetting& setting) {
    if (isComposed(setting)) {
      composedSettings.push_back(setting);
    }
    return isComposed(setting);
  });
  bool unknownField = false;
  if (const std::optional<std::string> refusal = refusedSetting(rowRecipe.settings, unknownField)) {
    printFailure(*refusal);
    return unknownField ? kBadUsage : kFailed;
  }
  std::vector<std::pair<FieldSetting, ColumnTemplate>> composed;
  for (const FieldSetting& setting : composedSettings) {
    if (!isSettableField(setting.name)) {
      printFailure(*refusedSetting({{setting.name, ""}}, unknownField));
      return kBadUsage;
    }
    Result<ColumnTemplate> value = ColumnTemplate::parse(setting.value);
    if (!value) {
      printFailure("--set " + setting.name + ": в значении «" + excerpt(setting.value) + "» " +
                   value.error() + " (скобка пишется как {{ или }})");
      return kBadUsage;
    }
    composed.emplace_back(setting, std::move(value.value()));
  }
  Result<DesignRecord> loaded = loadDesignFile(templateFile);
  if (!loaded) {
    printFailure(cp1251ToUtf8(
        failureMessage(whatFailed::loadDesign, shownFileName(templateFile), loaded.error())));
    return kFailed;
  }
  const auto design = std::make_shared<const DesignRecord>(std::move(loaded.value()));
  const Result<std::string> text = readDataFile(tableFile);
  if (!text) {
    printFailure(tableFile + ": " + text.error());
    return kFailed;
  }
  const Result<CsvTable> table = parseCsv(text.value(), format);
  if (!table) {
    printFailure(tableFile + ": " + table.error());
    return kFailed;
  }
  TableMerge merge(tableFile, table.value());
  if (!merge.use(pattern.value().columns(), "образце имени «" + patternText + "»")) {
    return kBadUsage;
  }
  for (auto& [setting, value] : composed) {
    if (!merge.addComposed(setting, std::move(value))) {
      return kBadUsage;
    }
  }
  if (std::all_of(table.value().rows.begin(), table.value().rows.end(), isBlankRow)) {
    printFailure(tableFile + ": в таблице только заголовок, нет ни одной строки с данными");
    return kFailed;
  }
  if (!merge.settleColumns() ||
      !prepareOutputFolder(system_files::pathOf(pattern.value().fill([](const std::string&) {
                             return "_";
                           })).parent_path())) {
    return kFailed;
  }

  std::vector<SealJob> jobs;
  std::map<std::string, std::size_t> madeBy;  // output file -> the row that makes it
  for (const CsvRow& row : table.value().rows) {
    // A row a spreadsheet leaves with only its separators is no seal.
    if (isBlankRow(row)) {
      continue;
    }
    const std::string subject = tableFile + ", " + TableMerge::rowPlace(row);
    RowSettings settings = merge.rowSettings(row, [&] {
      DesignRecord withRecipe = *design;
      for (const FieldSetting& setting : rowRecipe.settings) {
        (void)setDesignField(withRecipe, setting.name, setting.value);  // checked above
      }
      return withRecipe;
    }());
    const std::string output =
        pattern.value().fill([&](const std::string& column) { return merge.cell(row, column); });
    std::optional<SealJob> refused;
    if (!settings.refusal.empty()) {
      refused = SealJob{tableFile + ", " + settings.place, {}, {}, std::move(settings.refusal)};
    } else if (std::filesystem::path(output).filename().string().size() >
               system_files::kLongestFileName) {
      refused = SealJob{subject,
                        {},
                        {},
                        "имя файла «" + excerpt(output) + "» длиннее " +
                            std::to_string(system_files::kLongestFileName) +
                            " байт, эта строка пропущена"};
    } else if (const auto [earlier, fresh] = madeBy.emplace(output, row.number); !fresh) {
      refused = SealJob{subject,
                        {},
                        {},
                        "печать " + output + " уже делается из строки " +
                            std::to_string(earlier->second) + ", эта строка пропущена"};
    }
    if (refused) {
      CommandLineDialogs(false, refused->subject).report(refused->refusal);
      jobs.push_back(std::move(*refused));
      continue;
    }
    jobs.push_back({subject,
                    DesignSource{templateFile, design, std::move(settings.settings)},
                    sealPicture(output, pattern.value().format(), recipe, AtLink::Replace),
                    {}});
  }
  const FontCatalogue fonts;
  const int status = makeSeals(fonts, jobs, rowRecipe, options);
  fonts.saveAnswers();
  return status;
}

namespace {

// False, with the message printed, when the output names the input itself: writing the one
// form over the other would lose what was read.
bool outputIsNotInput(const std::string& input, const std::string& output) {
  std::error_code ignored;
  if (!std::filesystem::equivalent(input, output, ignored)) {
    return true;
  }
  printFailure(output + ": это тот же файл, что и " + input +
               "; он был бы заменён, выберите другое имя");
  return false;
}

// All of the text onto standard output, or why not.
Result<void> writeStandardOutput(std::string_view text) {
  std::cout.flush();
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return Error{fileErrorMessage(written == 0 ? ENOSPC : errno)};
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

}  // namespace

int dumpDesign(const std::string& designFile, const std::optional<std::string>& output) {
  if (output && !outputIsNotInput(designFile, *output)) {
    return kFailed;
  }
  const Result<DesignRecord> design = loadDesignFile(designFile);
  if (!design) {
    printFailure(cp1251ToUtf8(
        failureMessage(whatFailed::loadDesign, shownFileName(designFile), design.error())));
    return kFailed;
  }
  const std::string json = designToJson(design.value());
  const Result<void> written = output ? replaceFile(*output, json) : writeStandardOutput(json);
  if (!written) {
    printFailure(output.value_or("стандартный вывод") + ": " + cp1251ToUtf8(written.error()));
    return kFailed;
  }
  return 0;
}

int buildDesign(const std::string& jsonFile, const std::string& output) {
  if (!outputIsNotInput(jsonFile, output)) {
    return kFailed;
  }
  const Result<std::string> text = readDataFile(jsonFile);
  if (!text) {
    printFailure(jsonFile + ": " + text.error());
    return kFailed;
  }
  const Result<DesignRecord> design = designFromJson(text.value());
  if (!design) {
    printFailure(jsonFile + ": " + design.error());
    return kFailed;
  }
  const Result<void> saved = saveDesignFile(output, design.value());
  if (!saved) {
    printFailure(
        cp1251ToUtf8(failureMessage(whatFailed::saveDesign, shownFileName(output), saved.error())));
    return kFailed;
  }
  return 0;
}

}  // namespace velmo
