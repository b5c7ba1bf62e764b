// Protects the table reader: tables as spreadsheets save them (quotes, commas, line breaks
// and doubled quotes in cells, CR LF, a byte order mark), rows numbered as the spreadsheet
// shows them, and refusals that name the row and column.
#include "params/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmo {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows cellsOf(const CsvTable& table) {
  Rows rows;
  for (const CsvRow& row : table.rows) {
    rows.push_back(row.cells);
  }
  return rows;
}

// Protects the cells a spreadsheet's own quoting gives back.
TEST(CsvTable, ReadsQuotedCellsAsSpreadsheetsWriteThem) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> columns;
    Rows rows;
  } cases[] = {
      {"plain, LF", "a,b\n1,2\n", {"a", "b"}, {{"1", "2"}}},
      {"CR LF, no last break", "a,b\r\n1,2\r\n3,4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
      {"byte order mark",
       "\xEF\xBB\xBF"
       "file,Edit1\nx,y\n",
       {"file", "Edit1"},
       {{"x", "y"}}},
      {"comma in quotes", "a,b\n\"Иванов, И. И.\",2\n", {"a", "b"}, {{"Иванов, И. И.", "2"}}},
      {"doubled quotes", "a\n\"ООО \"\"Ромашка\"\"\"\n", {"a"}, {{"ООО \"Ромашка\""}}},
      {"line break in quotes", "a,b\n\"one\r\ntwo\",3\n", {"a", "b"}, {{"one\r\ntwo", "3"}}},
      {"empty cells", "a,b,c\n,,\n\"\",x,\n", {"a", "b", "c"}, {{"", "", ""}, {"", "x", ""}}},
      {"empty lines left out", "a\n\nx\n\n", {"a"}, {{"x"}}},
      {"spaces kept", "a\n  x  \n", {"a"}, {{"  x  "}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<CsvTable> table = parseCsv(c.text);
    ASSERT_TRUE(table.ok()) << table.error();
    EXPECT_EQ(table.value().columns, c.columns);
    EXPECT_EQ(cellsOf(table.value()), c.rows);
  }
}

// Protects row numbers: the header is row 1, a line break inside quotes stays in its row and
// an empty line still counts.
TEST(CsvTable, RowsAreNumberedAsTheSpreadsheetShowsThem) {
  const Result<CsvTable> table = parseCsv("a,b\n\"x\ny\",1\n\n2,3\n");
  ASSERT_TRUE(table.ok()) << table.error();
  ASSERT_EQ(table.value().rows.size(), 2u);
  EXPECT_EQ(table.value().rows[0].number, 2u);
  EXPECT_EQ(table.value().rows[1].number, 4u);
  EXPECT_EQ(csvCellPlace(table.value(), table.value().rows[1], 1), "строка 4, столбец 2 (b)");
}

// Protects the refusals, each naming where the table is wrong.
TEST(CsvTable, BrokenTablesAreRefusedNamingRowAndColumn) {
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"nothing", "", "строка 1: нет заголовка с именами столбцов"},
      {"open quote", "a,b\n1,\"two\n3,4\n",
       "строка 2, столбец 2: кавычка открыта и не закрыта до конца таблицы"},
      {"text after quote", "a,b\n1,\"two\"x\n",
       "строка 2, столбец 2: после закрывающей кавычки нужна запятая или конец строки"},
      {"too few cells", "a,b\n1,2\n3\n", "строка 3: 1 ячеек, а столбцов в заголовке 2"},
      {"too many cells", "a,b\n1,2,3\n", "строка 2: 3 ячеек, а столбцов в заголовке 2"},
      {"empty column name", "a,,c\n", "строка 1, столбец 2: у столбца нет имени"},
      {"repeated column", "a,b,a\n", "строка 1, столбец 3: столбец a назван второй раз"},
      {"Windows-1251 text", "a\n\xCF\xE5\xF7\xE0\xF2\xFC\n",
       "строка 2, столбец 1: текст не в кодировке UTF-8 (сохраните таблицу как CSV в UTF-8)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<CsvTable> table = parseCsv(c.text);
    ASSERT_FALSE(table.ok());
    EXPECT_EQ(table.error(), c.message);
  }
}

}  // namespace
}  // namespace velmo
