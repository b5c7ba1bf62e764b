#include "params/excerpt.h"

#include "platform/cp1251.h"

namespace velmo {

namespace {

// The length of the UTF-8 character at the start of the text, or 0 when it is broken.
std::size_t characterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return length <= text.size() && isUtf8(text.substr(0, length)) ? length : 0;
}

}  // namespace

std::string excerpt(std::string_view utf8) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < utf8.size(); ++characters) {
    if (characters == kExcerptCharacters) {
      return shown + "…";
    }
    const std::size_t length = characterLength(utf8.substr(at));
    const char c = utf8[at];
    if (length == 0) {
      shown += '?';  // a byte of broken UTF-8
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      shown += '?';
    } else {
      shown.append(utf8.substr(at, length));
    }
    at += length == 0 ? 1 : length;
  }
  return shown;
}

}  // namespace velmo
