#pragma once

#include <string>
#include <string_view>

// Values from outside can be of any length: a message shows only the start of one.
namespace velmo {

inline constexpr std::size_t kExcerptCharacters = 40;

// The first kExcerptCharacters characters of a UTF-8 text, with "…" when more followed; line
// breaks and tabs written as \n, \r and \t and other control characters as '?', so that the
// message stays one line.
std::string excerpt(std::string_view utf8);

}  // namespace velmo
