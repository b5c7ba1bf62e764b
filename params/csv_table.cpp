/*
 * Turns the bytes of a delimited table into named columns and numbered rows, or into a Russian
 * message saying where reading failed. parseCsv settles the encoding first and the separator
 * second, because separators are counted in the decoded text, and then walks that text with
 * CsvReader. The reader holds a read position and a row number that move on with each next(). The
 * first record becomes the header, and its width decides how many cells of later records are kept
 * and accepted. The first error ends the parse, so a partly filled table is never returned.
 */
#include "params/csv_table.h"

#include <algorithm>
#include <array>
#include <set>

#include "params/excerpt.h"
#include "platform/cp1251.h"
#include "platform/plural.h"

// Written here rather than taken from a library: the format is a page long, and the messages
// must name the spreadsheet's own rows and columns.
namespace velmo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string rowPlace(std::size_t row) {
  return "строка " + std::to_string(row);
}

// The separator the first record uses most outside quotes; a comma when it uses none, as a
// table of one column does.
char separatorOfHeader(std::string_view text) {
  constexpr std::array<char, 3> candidates{',', ';', '\t'};
  std::array<std::size_t, 3> counts{};
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      // A doubled quote flips the state twice and so leaves it as it was.
      quoted = !quoted;
    } else if (!quoted && (c == '\n' || c == '\r')) {
      break;
    } else if (!quoted) {
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        counts[i] += c == candidates[i];
      }
    }
  }
  // max_element gives the first of equal counts, so a tie goes to the earlier candidate: "a;b,c"
  // counts one each and is read with commas.
  const auto most = std::max_element(counts.begin(), counts.end());
  return *most == 0 ? ',' : candidates[static_cast<std::size_t>(most - counts.begin())];
}

std::string cellsCounted(std::size_t n) {
  return std::to_string(n) + " " + std::string(pluralRu(n, "ячейка", "ячейки", "ячеек"));
}

std::string columnsCounted(std::size_t n) {
  return std::to_string(n) + " " + std::string(pluralRu(n, "столбец", "столбца", "столбцов"));
}

// Reads the records one by one, counting them as a spreadsheet counts rows.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator, bool utf8Asked)
      : text_(text), separator_(separator), utf8Asked_(utf8Asked) {}

  // True right after a final line break too, so a text ending in one yields no extra record.
  bool atEnd() const { return at_ >= text_.size(); }
  std::size_t row() const { return row_; }

  // The next record's cells, at most `kept` of them, and how many it has; an empty line has
  // none. Cells beyond those kept are read and counted only, so that a row of a million
  // separators costs no million strings.
  struct Record {
    std::vector<std::string> cells;
    // May exceed cells.size(), so a width check must use this and not the vector.
    std::size_t count = 0;
  };
  Result<Record> next(std::size_t kept) {
    // Counts records, not lines of text: a line break inside quotes does not advance it.
    ++row_;
    Record record;
    if (lineEnds()) {
      return record;
    }
    while (true) {
      Result<std::string> cell = nextCell(record.count + 1);
      if (!cell) {
        return Error{cell.error()};
      }
      if (++record.count <= kept) {
        record.cells.push_back(std::move(cell.value()));
      }
      if (atEnd() || lineEnds()) {
        return record;
      }
      // nextCell stops at a separator, a line break or the end, and the last two have returned
      // above. After a trailing separator the loop reads one more, empty cell: "a," has two.
      ++at_;  // the separator
    }
  }

 private:
  // Reads text_[at_] unchecked, so callers test atEnd() first.
  bool atLineBreak() const { return text_[at_] == '\n' || text_[at_] == '\r'; }

  // Steps over the line break at the read position (LF, CR LF or a lone CR), if there is one.
  bool lineEnds() {
    if (atEnd()) {
      return true;
    }
    if (text_[at_] == '\n') {
      ++at_;
      return true;
    }
    if (text_[at_] == '\r') {
      // compare cuts its range at the end of the text, so a CR as the very last byte compares
      // unequal and counts as one.
      at_ += text_.compare(at_, 2, "\r\n") == 0 ? 2 : 1;
      return true;
    }
    return false;
  }

  Result<std::string> nextCell(std::size_t column) {
    // Written only when something is refused: a row may have millions of cells.
    const auto place = [&] { return rowPlace(row_) + ", столбец " + std::to_string(column); };
    // A quote opens a quoted cell only as its first character; in ab"c it is ordinary text.
    if (atEnd() || text_[at_] != '"') {
      const std::size_t start = at_;
      while (!atEnd() && text_[at_] != separator_ && !atLineBreak()) {
        ++at_;
      }
      return checked(std::string(text_.substr(start, at_ - start)), place);
    }
    ++at_;
    std::string cell;
    while (true) {
      // Each pass copies up to the next quote, and a second quote right behind it stands for one
      // in the text: "a""b" gives a, then a quote, then b. Separators and line breaks in between
      // are copied as they are.
      const std::size_t quote = text_.find('"', at_);
      if (quote == std::string_view::npos) {
        return Error{place() + ": кавычка открыта и не закрыта до конца таблицы"};
      }
      cell.append(text_.substr(at_, quote - at_));
      at_ = quote + 1;
      if (atEnd() || text_[at_] != '"') {
        break;
      }
      cell += '"';
      ++at_;
    }
    if (!atEnd() && text_[at_] != separator_ && !atLineBreak()) {
      return Error{place() + ": после закрывающей кавычки нужна " +
                   std::string(csvSeparatorName(separator_)) + " или конец строки"};
    }
    return checked(std::move(cell), place);
  }

  template <class Place>
  Result<std::string> checked(std::string cell, const Place& place) const {
    // Checked cell by cell so that the message can name the place. Splitting first is harmless, as
    // separators, quotes and line breaks are ASCII and never occur inside a multibyte UTF-8
    // character.
    if (utf8Asked_ && !isUtf8(cell)) {
      return Error{place() +
                   ": текст не в кодировке UTF-8 (сохраните таблицу как CSV в UTF-8 или укажите "
                   "--encoding windows-1251)"};
    }
    return cell;
  }

  // A view only: the text must outlive the reader.
  std::string_view text_;
  char separator_;
  bool utf8Asked_;
  std::size_t at_ = 0;
  std::size_t row_ = 0;
};

}  // namespace

std::optional<char> csvSeparatorNamed(std::string_view name) {
  if (name == "," || name == ";") {
    return name.front();
  }
  if (name == "tab" || name == "\t") {
    return '\t';
  }
  return std::nullopt;
}

std::optional<CsvEncoding> csvEncodingNamed(std::string_view name) {
  std::string lower;
  for (char c : name) {
    // Lowers ASCII letters only, independent of the locale.
    lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (lower == "utf-8" || lower == "utf8") {
    return CsvEncoding::Utf8;
  }
  if (lower == "windows-1251" || lower == "cp1251") {
    return CsvEncoding::Windows1251;
  }
  return std::nullopt;
}

std::string_view csvSeparatorName(char separator) {
  return separator == ';' ? "точка с запятой" : separator == '\t' ? "табуляция" : "запятая";
}

Result<CsvTable> parseCsv(std::string_view bytes, const CsvFormat& format) {
  CsvTable table;
  const bool marked = bytes.starts_with(kByteOrderMark);
  // A marked text counts as UTF-8 even if its bytes are not all valid; the reader then refuses the
  // first bad cell.
  table.encoding = format.encoding.value_or(marked || isUtf8(bytes) ? CsvEncoding::Utf8
                                                                    : CsvEncoding::Windows1251);
  // Declared out here because text, and through it the reader, may view it until the parse ends.
  std::string converted;
  std::string_view text = bytes;
  if (table.encoding == CsvEncoding::Windows1251) {
    converted = cp1251ToUtf8(bytes);
    text = converted;
  } else if (marked) {
    // Left in place, the mark would become part of the first column's name and hide a quote that
    // opens it.
    text.remove_prefix(kByteOrderMark.size());
  }
  table.separator = format.separator.value_or(separatorOfHeader(text));
  CsvReader reader(text, table.separator, table.encoding == CsvEncoding::Utf8);
  Result<CsvReader::Record> header = reader.next(kMaxCsvColumns);
  if (!header) {
    return Error{header.error()};
  }
  // Must precede any use of the cells, which were cut at the limit while count went on.
  if (header.value().count > kMaxCsvColumns) {
    return Error{rowPlace(1) + ": " + columnsCounted(header.value().count) +
                 ", а таблица может иметь не больше " + std::to_string(kMaxCsvColumns)};
  }
  table.columns = std::move(header.value().cells);
  if (table.columns.empty()) {
    return Error{rowPlace(1) + ": нет заголовка с именами столбцов"};
  }
  std::set<std::string> seen;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const std::string& name = table.columns[i];
    const std::string place = rowPlace(1) + ", столбец " + std::to_string(i + 1);
    if (name.empty()) {
      return Error{place + ": у столбца нет имени"};
    }
    // Names are compared byte for byte, so those differing only in case are distinct.
    if (!seen.insert(name).second) {
      return Error{place + ": столбец " + excerpt(name) + " назван второй раз"};
    }
  }
  // The header check above rules out division by zero. With 10 columns the row limit of 250,000
  // holds; with 100 the cell limit allows 40,000.
  const std::size_t maxRows = std::min(kMaxCsvRows, kMaxCsvCells / table.columns.size());
  while (!reader.atEnd()) {
    Result<CsvReader::Record> cells = reader.next(table.columns.size());
    if (!cells) {
      return Error{cells.error()};
    }
    // An empty line is skipped but keeps its row number. A line of separators alone has cells, so
    // it is stored as a row of empty ones.
    if (cells.value().count == 0) {
      continue;
    }
    if (cells.value().count != table.columns.size()) {
      return Error{rowPlace(reader.row()) + ": " + cellsCounted(cells.value().count) +
                   ", а в заголовке " + columnsCounted(table.columns.size()) + " (разделитель — " +
                   std::string(csvSeparatorName(table.separator)) +
                   "; другой можно указать: --separator)"};
    }
    // Tested before adding, so exactly maxRows rows pass and only a further non-empty one is
    // refused.
    if (table.rows.size() == maxRows) {
      return Error{rowPlace(reader.row()) + ": в таблице больше " + std::to_string(maxRows) +
                   " строк с данными (или больше " + std::to_string(kMaxCsvCells) +
                   " ячеек); разделите её на части"};
    }
    table.rows.push_back({reader.row(), std::move(cells.value().cells)});
  }
  return table;
}

// column counts from zero and must be below table.columns.size(); the message shows it counted
// from one.
std::string csvCellPlace(const CsvTable& table, const CsvRow& row, std::size_t column) {
  return rowPlace(row.number) + ", столбец " + std::to_string(column + 1) + " (" +
         excerpt(table.columns[column]) + ")";
}

}  // namespace velmo
