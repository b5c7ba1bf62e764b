/*
 * Matches a font name to a symbol family, then looks up a byte code's character in that family's
 * table.
 */
#include "platform/symbol_fonts.h"

#include <algorithm>
#include <utility>

namespace velmo {
namespace {

// ASCII only: the locale must not decide which bytes count as letters.
char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

SymbolFamily symbolFamilyOf(std::string_view name) {
  constexpr std::pair<std::string_view, SymbolFamily> families[] = {
      {"symbol", SymbolFamily::Symbol},
      {"wingdings", SymbolFamily::Wingdings},
      {"webdings", SymbolFamily::Webdings},
  };
  for (const auto& [lowerName, family] : families) {
    // Lengths must match too, so "Wingdings 2" gives None.
    if (std::ranges::equal(name, lowerName, {}, lowerAscii)) {
      return family;
    }
  }
  return SymbolFamily::None;
}

char32_t symbolCharacter(SymbolFamily family, unsigned char code) {
  if (family == SymbolFamily::None) {
    return 0;
  }
  // None is 0 and has no table, so Wingdings, 2, reads row 1.
  return symbolFontCodes[static_cast<int>(family) - 1][code];
}

}  // namespace velmo
