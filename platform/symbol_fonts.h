#pragma once

#include <array>
#include <string_view>

// The symbol fonts Symbol, Wingdings and Webdings are not installed; a text in one of them
// is drawn as the Unicode characters its byte codes stand for, from whichever installed font
// has them.
namespace velmo {

enum class SymbolFamily { None, Symbol, Wingdings, Webdings };

// Which symbol family a family name (Windows-1251 bytes) names; names are compared without
// regard to case, as font names are ("wingdings" is Wingdings).
SymbolFamily symbolFamilyOf(std::string_view name);

// The Unicode character that a byte code stands for in a symbol family; 0 where the code has
// no stand-in or the family is None.
char32_t symbolCharacter(SymbolFamily family, unsigned char code);

// The characters of every code of Symbol, Wingdings and Webdings, in that order (0: none).
// The build writes it from platform/symbol-fonts.tsv.
extern const std::array<std::array<char32_t, 256>, 3> symbolFontCodes;

}  // namespace velmo
