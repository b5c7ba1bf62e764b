#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows-1251 is the encoding of every text the program holds: one byte per character.
// These conversions reach the outside world, which speaks Unicode (fontconfig, the window
// toolkit, file names).
namespace velmo {

// The Unicode character of a Windows-1251 byte. Bytes below 0x80 are ASCII; 0x98, which the
// code page leaves unassigned, stands for U+0098 as the system's own conversion has it, so
// that every byte survives a round trip through Unicode.
char32_t cp1251ToUnicode(unsigned char byte);

// The Windows-1251 byte of a character, or nothing when the code page cannot hold it.
std::optional<unsigned char> unicodeToCp1251(char32_t character);

std::string cp1251ToUtf8(std::string_view bytes);

// Whether the text is whole, well-formed UTF-8: no overlong forms, surrogates or code points
// beyond U+10FFFF.
bool isUtf8(std::string_view text);

// A character that Windows-1251 cannot hold becomes '?', and so does each byte of a broken
// UTF-8 sequence.
std::string utf8ToCp1251(std::string_view utf8);

// The Windows-1251 bytes of a UTF-8 text, or nothing when a character has no byte there (or
// the text is not UTF-8): for a name that must come back as it went in.
std::optional<std::string> utf8ToCp1251Exactly(std::string_view utf8);

// The same for outside input (a command line, a table, a JSON file) whose refusal must say
// what was refused: `refused` holds the first character the code page cannot hold (as UTF-8),
// or the first byte of broken UTF-8, and then `bytes` is empty.
struct ExactCp1251 {
  std::string bytes;
  std::optional<std::string> refused;
};
ExactCp1251 utf8ToCp1251Checked(std::string_view utf8);

// The program's own Russian texts are written as UTF-8 literals and held as Windows-1251
// bytes, like every text: cp1251(u8"Создать!").
inline std::string cp1251(std::u8string_view text) {
  return utf8ToCp1251(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

}  // namespace velmo
