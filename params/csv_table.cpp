#include "params/csv_table.h"

#include <optional>
#include <set>

// Written here rather than taken from a library: the format is a page long, and the messages
// must name the spreadsheet's own rows and columns.
namespace velmo {

namespace {

std::string rowPlace(std::size_t row) {
  return "строка " + std::to_string(row);
}

// True when the text is whole UTF-8 (the exact conversion to Windows-1251 may still refuse
// it, but a text in another encoding is named as such here).
bool isUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || lead == 0xC0 || lead == 0xC1 || text.size() - at < length) {
      return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
      if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
        return false;
      }
    }
    at += length;
  }
  return true;
}

// Reads the records one by one, counting them as a spreadsheet counts rows.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}

  bool atEnd() const { return at_ >= text_.size(); }
  std::size_t row() const { return row_; }

  // The next record's cells; an empty line gives no cells.
  Result<std::vector<std::string>> next() {
    ++row_;
    std::vector<std::string> cells;
    if (lineEnds()) {
      return cells;
    }
    while (true) {
      Result<std::string> cell = nextCell(cells.size() + 1);
      if (!cell) {
        return Error{cell.error()};
      }
      cells.push_back(std::move(cell.value()));
      if (atEnd() || lineEnds()) {
        return cells;
      }
      ++at_;  // the comma
    }
  }

 private:
  // Steps over the line break at the read position, if there is one.
  bool lineEnds() {
    if (atEnd()) {
      return true;
    }
    if (text_[at_] == '\n') {
      ++at_;
      return true;
    }
    if (text_.compare(at_, 2, "\r\n") == 0) {
      at_ += 2;
      return true;
    }
    return false;
  }

  Result<std::string> nextCell(std::size_t column) {
    std::string cell;
    const std::string place = rowPlace(row_) + ", столбец " + std::to_string(column);
    if (atEnd() || text_[at_] != '"') {
      while (!atEnd() && text_[at_] != ',' && text_[at_] != '\n' &&
             text_.compare(at_, 2, "\r\n") != 0) {
        cell += text_[at_++];
      }
      return checked(std::move(cell), place);
    }
    ++at_;
    while (true) {
      if (atEnd()) {
        return Error{place + ": кавычка открыта и не закрыта до конца таблицы"};
      }
      const char c = text_[at_++];
      if (c == '"') {
        if (!atEnd() && text_[at_] == '"') {
          cell += '"';
          ++at_;
          continue;
        }
        break;
      }
      cell += c;
    }
    if (!atEnd() && text_[at_] != ',' && text_[at_] != '\n' && text_.compare(at_, 2, "\r\n") != 0) {
      return Error{place + ": после закрывающей кавычки нужна запятая или конец строки"};
    }
    return checked(std::move(cell), place);
  }

  static Result<std::string> checked(std::string cell, const std::string& place) {
    if (!isUtf8(cell)) {
      return Error{place + ": текст не в кодировке UTF-8 (сохраните таблицу как CSV в UTF-8)"};
    }
    return cell;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t row_ = 0;
};

}  // namespace

Result<CsvTable> parseCsv(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  CsvReader reader(text);
  CsvTable table;
  Result<std::vector<std::string>> header = reader.next();
  if (!header) {
    return Error{header.error()};
  }
  table.columns = std::move(header.value());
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
    if (!seen.insert(name).second) {
      return Error{place + ": столбец " + name + " назван второй раз"};
    }
  }
  while (!reader.atEnd()) {
    Result<std::vector<std::string>> cells = reader.next();
    if (!cells) {
      return Error{cells.error()};
    }
    if (cells.value().empty()) {
      continue;
    }
    if (cells.value().size() != table.columns.size()) {
      return Error{rowPlace(reader.row()) + ": " + std::to_string(cells.value().size()) +
                   " ячеек, а столбцов в заголовке " + std::to_string(table.columns.size())};
    }
    table.rows.push_back({reader.row(), std::move(cells.value())});
  }
  return table;
}

std::string csvCellPlace(const CsvTable& table, const CsvRow& row, std::size_t column) {
  return rowPlace(row.number) + ", столбец " + std::to_string(column + 1) + " (" +
         table.columns[column] + ")";
}

}  // namespace velmo
