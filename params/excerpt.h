#pragma once

#include <string>
#include <string_view>

// Values from outside can be of any length: a message shows only the start of one.
namespace velmo {

inline constexpr std::size_t kExcerptCharacters = 40;

// The first kExcerptCharacters characters of a UTF-8 text, with "…" when more followed; line
// breaks and tabs written as \n, \r and \t, other control characters and each byte of broken
// UTF-8 as '?', so that the message stays one line of UTF-8 text.
std::string excerpt(std::string_view utf8);

}  // namespace velmo
