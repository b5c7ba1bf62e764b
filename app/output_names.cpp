#include "app/output_names.h"

#include <algorithm>

namespace velmo {

std::optional<SealFormat> sealFormatOf(std::string_view extension) {
  if (extension.starts_with('.')) {
    extension.remove_prefix(1);
  }
  if (extension.empty() || extension.find_first_of("./") != std::string_view::npos) {
    return std::nullopt;
  }
  return sealFormatOfName("seal." + std::string(extension));
}

namespace {

// The length of a character at the start of UTF-8 text that must not reach a file name: the
// C1 controls U+0080..U+009F, and the bidirectional embeddings, overrides and isolates
// U+202A..U+202E and U+2066..U+2069, which make a name read otherwise than it is
// ("gnp.exe" shown for "exe.png"). 0 for any other.
std::size_t hiddenCharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.size() >= 2 && byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) {
    return 2;
  }
  if (text.size() >= 3 && byte(0) == 0xE2 &&
      ((byte(1) == 0x80 && byte(2) >= 0xAA && byte(2) <= 0xAE) ||
       (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9))) {
    return 3;
  }
  return 0;
}

}  // namespace

std::string safeFileName(std::string_view text) {
  std::string name;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (const std::size_t hidden = hiddenCharacterLength(text.substr(at))) {
      name += '_';
      at += hidden;
      continue;
    }
    name += c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F ? '_' : c;
    ++at;
  }
  for (char& c : name) {
    if (c != '.') {
      break;
    }
    c = '_';
  }
  return name.empty() ? "_" : name;
}

Result<ColumnTemplate> ColumnTemplate::parse(std::string_view text) {
  ColumnTemplate result;
  std::string plain;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
      plain += c;
      at += 2;
      continue;
    }
    if (c == '}') {
      return Error{std::string("скобки {} не парные или пустые")};
    }
    if (c != '{') {
      plain += c;
      ++at;
      continue;
    }
    const std::size_t close = text.find_first_of("{}", at + 1);
    if (close == std::string_view::npos || text[close] != '}' || close == at + 1) {
      return Error{std::string("скобки {} не парные или пустые")};
    }
    if (!plain.empty()) {
      result.pieces_.push_back({std::move(plain), false});
      plain.clear();
    }
    std::string column(text.substr(at + 1, close - at - 1));
    if (std::find(result.columns_.begin(), result.columns_.end(), column) ==
        result.columns_.end()) {
      result.columns_.push_back(column);
    }
    result.pieces_.push_back({std::move(column), true});
    at = close + 1;
  }
  if (!plain.empty()) {
    result.pieces_.push_back({std::move(plain), false});
  }
  return result;
}

std::string ColumnTemplate::fill(
    const std::function<std::string(const std::string& column)>& value) const {
  std::string text;
  for (const Piece& piece : pieces_) {
    text += piece.isColumn ? value(piece.text) : piece.text;
  }
  return text;
}

Result<OutputPattern> OutputPattern::parse(std::string_view pattern) {
  const std::size_t slash = pattern.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string folder(pattern.substr(0, nameStart));
  const std::string quoted = "«" + std::string(pattern) + "»";
  if (folder.find_first_of("{}") != std::string::npos) {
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
  Result<ColumnTemplate> places = ColumnTemplate::parse(name);
  if (!places) {
    return Error{"в образце имени " + quoted + " " + places.error()};
  }
  if (places.value().columns().empty()) {
    return Error{"в образце имени " + quoted +
                 " нет ни одного {столбца}: все печати получили бы одно имя"};
  }
  OutputPattern result(std::move(places.value()));
  result.folder_ = folder;
  result.format_ = *format;
  return result;
}

std::string OutputPattern::fill(
    const std::function<std::string(const std::string& column)>& value) const {
  const std::string name = name_.fill([&](const std::string& column) {
    const std::string text = value(column);
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  });
  // The extension is the pattern's own; what stands before it is made safe as a whole.
  const std::size_t dot = name.rfind('.');
  return folder_ + safeFileName(name.substr(0, dot)) + name.substr(dot);
}

}  // namespace velmo
