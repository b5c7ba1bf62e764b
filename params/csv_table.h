#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

// A table as spreadsheets save it for others (RFC 4180 and its everyday variants): UTF-8 with
// or without a byte order mark, or Windows-1251; records ending in CR LF, LF or a lone CR;
// fields parted by commas, semicolons (Russian spreadsheets) or tabs, a field in double quotes
// holding separators, line breaks and doubled quotes. The first record names the columns.
namespace velmo {

enum class CsvEncoding { Utf8, Windows1251 };

// No table a person keeps comes near these; a larger one is refused before it fills memory.
inline constexpr std::size_t kMaxCsvColumns = 10'000;
inline constexpr std::size_t kMaxCsvRows = 250'000;
inline constexpr std::size_t kMaxCsvCells = 4'000'000;

// What the table says of itself is found from its bytes unless given here.
struct CsvFormat {
  std::optional<char> separator;  // ',', ';' or '\t'
  std::optional<CsvEncoding> encoding;
};

struct CsvRow {
  std::size_t number = 0;  // the row as a spreadsheet numbers it: the header is row 1
  std::vector<std::string> cells;
};

struct CsvTable {
  char separator = ',';
  CsvEncoding encoding = CsvEncoding::Utf8;
  std::vector<std::string> columns;
  std::vector<CsvRow> rows;  // rows with no text at all are left out
};

// The separator a command line names: ",", ";" or "tab".
std::optional<char> csvSeparatorNamed(std::string_view name);
// The encoding a command line names: "utf-8" or "windows-1251" (also "utf8", "cp1251").
std::optional<CsvEncoding> csvEncodingNamed(std::string_view name);

// "запятая", "точка с запятой", "табуляция".
std::string_view csvSeparatorName(char separator);

// The table a text holds, its cells in UTF-8. The separator, unless given, is the one of the
// three that the header uses most outside quotes (a comma when it uses none); the encoding,
// unless given, is UTF-8 when the text has a byte order mark or is whole UTF-8, Windows-1251
// otherwise. Refused, with a Russian message in UTF-8 naming the row (and the column), when it
// is empty, a column name is empty or repeated, a row has another number of cells than the
// header, the table is larger than the limits above, a quote is left open or followed by more than
// a separator or the row's end, or a cell is not UTF-8 when UTF-8 was asked for.
Result<CsvTable> parseCsv(std::string_view text, const CsvFormat& format = {});

// "строка 3, столбец 2 (Edit1)": where a cell is, for messages.
std::string csvCellPlace(const CsvTable& table, const CsvRow& row, std::size_t column);

}  // namespace velmo
