// Feeds arbitrary bytes to the table reader, finding the separator and encoding itself and
// with each separator given. A refusal must say why in a message of bounded length; a table
// read must have a named column for every cell of every row, rows numbered upward past the
// header, and well-formed UTF-8 cells.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "params/csv_table.h"
#include "platform/cp1251.h"

namespace {

// The longest refusal: a row, a column and its excerpted name, and the advice that follows.
constexpr std::size_t kLongestMessage = 400;

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "table reader broken: %s\n", what);
  std::abort();
}

void check(std::string_view bytes, const velmo::CsvFormat& format) {
  const velmo::Result<velmo::CsvTable> table = velmo::parseCsv(bytes, format);
  if (!table) {
    if (table.error().empty() || table.error().size() > kLongestMessage ||
        !velmo::isUtf8(table.error())) {
      broken("a refusal without a message, or one too long or not UTF-8");
    }
    return;
  }
  std::size_t lastRow = 1;
  for (const std::string& column : table.value().columns) {
    if (column.empty() || !velmo::isUtf8(column)) {
      broken("a column without a name, or one not in UTF-8");
    }
  }
  for (const velmo::CsvRow& row : table.value().rows) {
    if (row.cells.size() != table.value().columns.size() || row.number <= lastRow) {
      broken("a row of another width, or numbered out of order");
    }
    lastRow = row.number;
    for (const std::string& cell : row.cells) {
      if (!velmo::isUtf8(cell)) {
        broken("a cell not in UTF-8");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(bytes, {});
  for (char separator : {',', ';', '\t'}) {
    check(bytes, {separator, std::nullopt});
  }
  check(bytes, {std::nullopt, velmo::CsvEncoding::Windows1251});
  return 0;
}
