#include "app/cli_data.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "app/output_names.h"
#include "params/csv_table.h"
#include "params/design_fields.h"
#include "params/design_file.h"
#include "params/design_json.h"
#include "params/design_values.h"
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

// The index of each column that names a field of the design.
std::vector<std::size_t> fieldColumns(const CsvTable& table) {
  std::vector<std::size_t> columns;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (isSettableField(table.columns[i])) {
      columns.push_back(i);
    }
  }
  return columns;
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
               const std::string& patternText, const SealRecipe& recipe,
               const BatchOptions& options) {
  const Result<OutputPattern> pattern = OutputPattern::parse(patternText);
  if (!pattern) {
    printFailure(pattern.error());
    return kBadUsage;
  }
  const Result<DesignRecord> design = loadDesignFile(templateFile);
  if (!design) {
    printFailure(cp1251ToUtf8(
        failureMessage(whatFailed::loadDesign, shownFileName(templateFile), design.error())));
    return kFailed;
  }
  const Result<std::string> text = readDataFile(tableFile);
  if (!text) {
    printFailure(tableFile + ": " + text.error());
    return kFailed;
  }
  const Result<CsvTable> table = parseCsv(text.value());
  if (!table) {
    printFailure(tableFile + ": " + table.error());
    return kFailed;
  }
  std::map<std::string, std::size_t> columnIndex;
  for (std::size_t i = 0; i < table.value().columns.size(); ++i) {
    columnIndex.emplace(table.value().columns[i], i);
  }
  for (const std::string& column : pattern.value().columns()) {
    if (!columnIndex.contains(column)) {
      printFailure("в таблице " + tableFile + " нет столбца «" + column +
                   "», названного в образце имени «" + patternText + "»");
      return kBadUsage;
    }
  }
  if (!prepareOutputFolder(system_files::pathOf(pattern.value().fill([](const std::string&) {
                             return "_";
                           })).parent_path())) {
    return kFailed;
  }

  const std::vector<std::size_t> fields = fieldColumns(table.value());
  std::vector<SealJob> jobs;
  std::map<std::string, std::size_t> madeBy;  // output file -> the row that makes it
  for (const CsvRow& row : table.value().rows) {
    const std::string subject = tableFile + ", строка " + std::to_string(row.number);
    DesignSource source{templateFile, design.value()};
    for (const FieldSetting& setting : recipe.settings) {
      (void)setDesignField(*source.design, setting.name, setting.value);  // checked before
    }
    std::optional<SealJob> refused;
    for (std::size_t column : fields) {
      if (const std::optional<FieldRefusal> refusal =
              setDesignField(*source.design, table.value().columns[column], row.cells[column])) {
        refused = SealJob{
            tableFile + ", " + csvCellPlace(table.value(), row, column), {}, {}, refusal->message};
        printFailure(refused->subject + ": " + refused->refusal);
        break;
      }
    }
    const std::string output = pattern.value().fill(
        [&](const std::string& column) { return row.cells[columnIndex.at(column)]; });
    if (!refused) {
      if (const auto [earlier, fresh] = madeBy.emplace(output, row.number); !fresh) {
        refused = SealJob{subject,
                          {},
                          {},
                          "печать " + output + " уже делается из строки " +
                              std::to_string(earlier->second) + ", эта строка пропущена"};
        CommandLineDialogs(false, subject).report(refused->refusal);
      }
    }
    if (refused) {
      jobs.push_back(std::move(*refused));
      continue;
    }
    jobs.push_back(
        {subject, std::move(source), sealPicture(output, pattern.value().format(), recipe), {}});
  }
  // The rows' fields are in their designs now, the command line's settings first.
  SealRecipe rowRecipe = recipe;
  rowRecipe.settings.clear();
  const FontCatalogue fonts;
  const int status = makeSeals(fonts, jobs, rowRecipe, options);
  fonts.saveAnswers();
  return status;
}

int dumpDesign(const std::string& designFile, const std::optional<std::string>& output) {
  const Result<DesignRecord> design = loadDesignFile(designFile);
  if (!design) {
    printFailure(cp1251ToUtf8(
        failureMessage(whatFailed::loadDesign, shownFileName(designFile), design.error())));
    return kFailed;
  }
  const std::string json = designToJson(design.value());
  if (!output) {
    std::cout << json;
    return std::cout.flush() ? 0 : kFailed;
  }
  const Result<void> written = replaceFile(*output, json);
  if (!written) {
    printFailure(*output + ": " + cp1251ToUtf8(written.error()));
    return kFailed;
  }
  return 0;
}

int buildDesign(const std::string& jsonFile, const std::string& output) {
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
