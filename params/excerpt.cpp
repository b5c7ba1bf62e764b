#include "params/excerpt.h"

namespace velmo {

std::string excerpt(std::string_view utf8) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    const bool starts = (byte & 0xC0) != 0x80;
    if (starts && characters++ == kExcerptCharacters) {
      return shown + "…";
    }
    switch (byte) {
      case '\n':
        shown += "\\n";
        break;
      case '\r':
        shown += "\\r";
        break;
      case '\t':
        shown += "\\t";
        break;
      default:
        shown += byte < 0x20 || byte == 0x7F ? '?' : utf8[at];
    }
  }
  return shown;
}

}  // namespace velmo
