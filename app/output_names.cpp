/*
 * Turns a pattern for output names into one path per table row. Parsing splits the pattern at its
 * last slash, takes the seal format from the extension and cuts the file name into literal and
 * column pieces; filling joins those pieces with the row's values. Filling relies on parsing
 * having accepted the extension, since it splits the finished name at its last dot. The folder
 * goes through unchanged, while the name before the extension passes through safeFileName.
 */
#include "app/output_names.h"

namespace velmo {

std::optional<SealFormat> sealFormatOf(std::string_view extension) {
  if (extension.starts_with('.')) {
    extension.remove_prefix(1);
  }
  // Only one leading dot was dropped, so "..png" still holds a dot here and is refused, as is
  // "a.png", which would otherwise be looked up as "seal.a.png".
  if (extension.empty() || extension.find_first_of("./") != std::string_view::npos) {
    return std::nullopt;
  }
  return sealFormatOfName("seal." + std::string(extension));
}

std::string safeFileName(std::string_view text) {
  std::string name;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The unsigned byte matters: where char is signed, the bytes of Cyrillic UTF-8 text are
    // negative and would all pass for control characters.
    name += c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F ? '_' : c;
  }
  for (char& c : name) {
    if (c != '.') {
      break;
    }
    c = '_';
  }
  return name.empty() ? "_" : name;
}

Result<OutputPattern> OutputPattern::parse(std::string_view pattern) {
  OutputPattern result;
  const std::size_t slash = pattern.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  result.folder_ = std::string(pattern.substr(0, nameStart));
  const std::string quoted = "«" + std::string(pattern) + "»";
  if (result.folder_.find_first_of("{}") != std::string::npos) {
    return Error{"в образце имени " + quoted +
                 " {столбец} стоит в имени папки: значения таблицы выбирают только имя файла"};
  }
  const std::string_view name = pattern.substr(nameStart);
  const std::size_t dot = name.rfind('.');
  const std::optional<SealFormat> format =
      dot == std::string_view::npos ? std::nullopt : sealFormatOf(name.substr(dot + 1));
  if (!format) {
    return Error{"образец имени " + quoted +
                 " должен кончаться на .png, .bmp, .svg, .pdf или .eps"};
  }
  result.format_ = *format;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t open = name.find_first_of("{}", at);
    if (open == std::string_view::npos) {
      result.pieces_.push_back({std::string(name.substr(at)), false});
      break;
    }
    const std::size_t close = name.find('}', open + 1);
    const std::size_t nextOpen = name.find('{', open + 1);
    // With no further '{', nextOpen is npos, the largest value, and the last test passes. In
    // "{a{b}.png" the next '{' is at 2, before the '}' at 4, so the pattern is refused.
    if (name[open] == '}' || close == std::string_view::npos || close == open + 1 ||
        nextOpen < close) {
      return Error{"в образце имени " + quoted + " скобки {} не парные или пустые"};
    }
    if (open > at) {
      result.pieces_.push_back({std::string(name.substr(at, open - at)), false});
    }
    std::string column(name.substr(open + 1, close - open - 1));
    if (std::find(result.columns_.begin(), result.columns_.end(), column) ==
        result.columns_.end()) {
      result.columns_.push_back(column);
    }
    result.pieces_.push_back({std::move(column), true});
    at = close + 1;
  }
  if (result.columns_.empty()) {
    return Error{"в образце имени " + quoted +
                 " нет ни одного {столбца}: все печати получили бы одно имя"};
  }
  return result;
}

std::string OutputPattern::fill(
    const std::function<std::string(const std::string& column)>& value) const {
  std::string name;
  for (const Piece& piece : pieces_) {
    if (piece.isColumn) {
      std::string text = value(piece.text);
      const std::size_t first = text.find_first_not_of(' ');
      const std::size_t last = text.find_last_not_of(' ');
      name += first == std::string::npos ? "" : text.substr(first, last - first + 1);
    } else {
      name += piece.text;
    }
  }
  // The extension is the pattern's own; what stands before it is made safe as a whole.
  const std::size_t dot = name.rfind('.');
  // A blank value in "{a}.png" leaves ".png", whose empty stem becomes "_", giving "_.png". Dots
  // inside a value stand before the last one and stay in the stem.
  return folder_ + safeFileName(name.substr(0, dot)) + name.substr(dot);
}

}  // namespace velmo
