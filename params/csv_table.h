#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

// A table as spreadsheets save it for others (RFC 4180): UTF-8 text, an optional byte order
// mark, records ending in CR LF or LF, fields parted by commas, a field in double quotes
// holding commas, line breaks and doubled quotes. The first record names the columns.
namespace velmo {

struct CsvRow {
  std::size_t number = 0;  // the row as a spreadsheet numbers it: the header is row 1
  std::vector<std::string> cells;
};

struct CsvTable {
  std::vector<std::string> columns;
  std::vector<CsvRow> rows;  // rows with no text at all are left out
};

// The table a text holds. Refused, with a Russian message in UTF-8 naming the row (and the
// column), when it is empty, a column name is empty or repeated, a row has another number of
// cells than the header, a quote is left open or followed by more than a comma or the row's
// end, or a cell is not UTF-8.
Result<CsvTable> parseCsv(std::string_view text);

// "строка 3, столбец 2 (Edit1)": where a cell is, for messages.
std::string csvCellPlace(const CsvTable& table, const CsvRow& row, std::size_t column);

}  // namespace velmo
