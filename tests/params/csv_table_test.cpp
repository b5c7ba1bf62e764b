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
      {"too few cells", "a,b\n1,2\n3\n",
       "строка 3: 1 ячейка, а в заголовке 2 столбца (разделитель — запятая; другой можно указать: "
       "--separator)"},
      {"too many cells", "a,b\n1,2,3\n",
       "строка 2: 3 ячейки, а в заголовке 2 столбца (разделитель — запятая; другой можно указать: "
       "--separator)"},
      {"many more cells", "a;b\n1;2;3;4;5;6;7;8;9;10;11;12\n",
       "строка 2: 12 ячеек, а в заголовке 2 столбца (разделитель — точка с запятой; другой можно "
       "указать: --separator)"},
      {"one column, commas in a semicolon table", "a\n1;2;3;4;5\n1,2,3,4,5\n",
       "строка 3: 5 ячеек, а в заголовке 1 столбец (разделитель — запятая; другой можно указать: "
       "--separator)"},
      {"text after quote, semicolons", "a;b\n1;\"two\"x\n",
       "строка 2, столбец 2: после закрывающей кавычки нужна точка с запятой или конец строки"},
      {"empty column name", "a,,c\n", "строка 1, столбец 2: у столбца нет имени"},
      {"repeated column", "a,b,a\n", "строка 1, столбец 3: столбец a назван второй раз"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<CsvTable> table = parseCsv(c.text);
    ASSERT_FALSE(table.ok());
    EXPECT_EQ(table.error(), c.message);
  }
  // Windows-1251 bytes where UTF-8 was asked for.
  const Result<CsvTable> asked =
      parseCsv("a\n\xCF\xE5\xF7\xE0\xF2\xFC\n", {std::nullopt, CsvEncoding::Utf8});
  ASSERT_FALSE(asked.ok());
  EXPECT_EQ(
      asked.error(),
      "строка 2, столбец 1: текст не в кодировке UTF-8 (сохраните таблицу как CSV в UTF-8 или "
      "укажите --encoding windows-1251)");
}

// Protects what is found from the table's bytes: the separator from the header, the encoding
// from the byte order mark or the bytes themselves; and what a command line says instead.
TEST(CsvTable, SeparatorAndEncodingAreFoundFromTheFile) {
  const Rows rows{{"Иванов, И. И.", "ООО \"Ромашка\""}, {"2", "три"}};
  const std::vector<std::string> columns{"Edit1", "Имя"};
  const struct {
    const char* what;
    std::string text;
    char separator;
    CsvEncoding encoding;
  } cases[] = {
      {"commas, UTF-8", "Edit1,Имя\n\"Иванов, И. И.\",\"ООО \"\"Ромашка\"\"\"\n2,три\n", ',',
       CsvEncoding::Utf8},
      {"semicolons, UTF-8 with a mark, CR LF",
       "\xEF\xBB\xBF"
       "Edit1;Имя\r\nИванов, И. И.;\"ООО \"\"Ромашка\"\"\"\r\n2;три\r\n",
       ';', CsvEncoding::Utf8},
      {"tabs, lone CR", "Edit1\tИмя\rИванов, И. И.\t\"ООО \"\"Ромашка\"\"\"\r2\tтри", '\t',
       CsvEncoding::Utf8},
      {"semicolons, Windows-1251",
       "Edit1;\xC8\xEC\xFF\n\xC8\xE2\xE0\xED\xEE\xE2, \xC8. \xC8.;\"\xCE\xCE\xCE "
       "\"\"\xD0\xEE\xEC\xE0\xF8\xEA\xE0\"\"\"\n2;\xF2\xF0\xE8\n",
       ';', CsvEncoding::Windows1251},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<CsvTable> table = parseCsv(c.text);
    ASSERT_TRUE(table.ok()) << table.error();
    EXPECT_EQ(table.value().separator, c.separator);
    EXPECT_EQ(table.value().encoding, c.encoding);
    EXPECT_EQ(table.value().columns, columns);
    EXPECT_EQ(cellsOf(table.value()), rows);
  }
  // Said on the command line: the semicolon inside a comma table is then a cell's own.
  const Result<CsvTable> given = parseCsv("a;b,c\n1;2,3\n", {',', std::nullopt});
  ASSERT_TRUE(given.ok()) << given.error();
  EXPECT_EQ(given.value().columns, (std::vector<std::string>{"a;b", "c"}));
  // Bytes that only look like UTF-8 (a lead byte no character takes) are Windows-1251.
  const Result<CsvTable> lookalike = parseCsv("a\n\xF7\xBA\n");
  ASSERT_TRUE(lookalike.ok()) << lookalike.error();
  EXPECT_EQ(lookalike.value().encoding, CsvEncoding::Windows1251);
  EXPECT_EQ(cellsOf(lookalike.value()), (Rows{{"\xD1\x87\xD1\x94"}}));
  const Result<CsvTable> asCp1251 =
      parseCsv("a\n\xD0\xAF\n", {std::nullopt, CsvEncoding::Windows1251});
  ASSERT_TRUE(asCp1251.ok()) << asCp1251.error();
  EXPECT_EQ(cellsOf(asCp1251.value()), (Rows{{"Р\xD0\x87"}}));
  EXPECT_EQ(csvSeparatorNamed("tab"), '\t');
  EXPECT_EQ(csvSeparatorNamed(";"), ';');
  EXPECT_EQ(csvSeparatorNamed("|"), std::nullopt);
  EXPECT_EQ(csvEncodingNamed("CP1251"), CsvEncoding::Windows1251);
  EXPECT_EQ(csvEncodingNamed("UTF-8"), CsvEncoding::Utf8);
  EXPECT_EQ(csvEncodingNamed("koi8-r"), std::nullopt);
}

// Protects the limits: a table too large for any person's order is refused with what is too
// large, and a row of very many cells is counted without each being kept.
TEST(CsvTable, TablesBeyondTheLimitsAreRefused) {
  std::string wide;
  for (std::size_t i = 0; i <= kMaxCsvColumns; ++i) {
    wide += "c" + std::to_string(i) + ",";
  }
  wide.back() = '\n';
  const Result<CsvTable> tooWide = parseCsv(wide);
  ASSERT_FALSE(tooWide.ok());
  EXPECT_EQ(tooWide.error(), "строка 1: 10001 столбец, а таблица может иметь не больше 10000");

  const Result<CsvTable> commas = parseCsv("a,b\n" + std::string(3'000'000, ',') + "\n");
  ASSERT_FALSE(commas.ok());
  EXPECT_TRUE(commas.error().starts_with("строка 2: 3000001 ячейка, а в заголовке 2 столбца"))
      << commas.error();

  std::string tall = "a\n";
  for (std::size_t i = 0; i <= kMaxCsvRows; ++i) {
    tall += "x\n";
  }
  const Result<CsvTable> tooTall = parseCsv(tall);
  ASSERT_FALSE(tooTall.ok());
  EXPECT_EQ(tooTall.error(),
            "строка 250002: в таблице больше 250000 строк с данными (или больше 4000000 ячеек); "
            "разделите её на части");
  tall.resize(tall.size() - 2);  // the limit itself is read
  EXPECT_TRUE(parseCsv(tall).ok());

  std::string header;
  for (int i = 0; i < 400; ++i) {
    header += "c" + std::to_string(i) + ",";
  }
  header.back() = '\n';
  std::string manyCells = header;
  const std::string row = std::string(399, ',') + "\n";
  for (int i = 0; i <= 10'000; ++i) {
    manyCells += row;
  }
  const Result<CsvTable> tooMany = parseCsv(manyCells);
  ASSERT_FALSE(tooMany.ok());
  EXPECT_TRUE(tooMany.error().starts_with("строка 10002: в таблице больше 10000 строк"))
      << tooMany.error();
}

// Protects the header-only table: its one record is the header and no rows follow.
TEST(CsvTable, HeaderAloneHasNoRows) {
  for (const char* text : {"a,b", "a,b\n", "a,b\r\r\n\n"}) {
    const Result<CsvTable> table = parseCsv(text);
    ASSERT_TRUE(table.ok()) << table.error();
    EXPECT_EQ(table.value().columns, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(table.value().rows.empty());
  }
}

}  // namespace
}  // namespace velmo
