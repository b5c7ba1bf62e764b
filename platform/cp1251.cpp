/*
 * Converts text between Windows-1251 and UTF-8 one character at a time, with a Unicode code point
 * as the step between. UTF-8 is read through decodeUtf8 alone, so the check and the conversions
 * agree on what counts as broken. Bytes 0x80 to 0xBF go through a table, the rest through plain
 * arithmetic. No state is kept between calls.
 */
#include "platform/cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmo {
namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF are the Cyrillic capitals and small letters U+0410..U+044F.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};
constexpr char32_t kFirstLetter = 0x0410;

// Writes six bits to each trailing byte: 0x0416 gives 0xD0 0x96, and 0x20AC gives 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the UTF-8 sequence at `at`, advancing past it; a broken sequence yields nothing
// and advances by one byte.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at) {
  // The caller keeps `at` inside the text. It moves before anything is checked, so every failure
  // below leaves it one byte on and the callers' loops always end.
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) {
    return lead;
  }
  // `length` counts the bytes after the lead, and `least` is the smallest code point that needs
  // this form.
  int length = 0;
  char32_t c = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    c = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    c = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    c = lead & 0x07;
    least = 0x10000;
  } else {
    return std::nullopt;
  }
  // `at` is at most the size here, so the subtraction cannot wrap.
  if (text.size() - at < static_cast<std::size_t>(length)) {
    return std::nullopt;
  }
  for (int i = 0; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      return std::nullopt;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // The bytes 0xC1 0x81 would give 0x41, which is below 0x80 and so an overlong form.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return std::nullopt;
  }
  at += length;
  return c;
}

}  // namespace

bool isUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (!decodeUtf8(text, at)) {
      return false;
    }
  }
  return true;
}

char32_t cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) {
    return byte;
  }
  if (byte < 0xC0) {
    return kUpperHalf[byte - 0x80];
  }
  return kFirstLetter + (byte - 0xC0);
}

std::optional<unsigned char> unicodeToCp1251(char32_t character) {
  if (character < 0x80) {
    return static_cast<unsigned char>(character);
  }
  if (character >= kFirstLetter && character < kFirstLetter + 64) {
    return static_cast<unsigned char>(0xC0 + (character - kFirstLetter));
  }
  // The table values widen for the comparison, so a character above 0xFFFF matches nothing. 0x0401
  // is found at index 40 and gives 0x80 + 40 = 0xA8.
  const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), character);
  if (found == kUpperHalf.end()) {
    return std::nullopt;
  }
  return static_cast<unsigned char>(0x80 + (found - kUpperHalf.begin()));
}

std::string cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char byte : bytes) {
    appendUtf8(out, cp1251ToUnicode(static_cast<unsigned char>(byte)));
  }
  return out;
}

std::string utf8ToCp1251(std::string_view utf8) {
  std::string out;
  // Each step takes at least one byte and adds exactly one, so the result never outgrows this.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> character = decodeUtf8(utf8, at);
    const std::optional<unsigned char> byte =
        character ? unicodeToCp1251(*character) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
  }
  return out;
}

std::optional<std::string> utf8ToCp1251Exactly(std::string_view utf8) {
  // A character replaced by '?' does not come back as itself.
  std::string bytes = utf8ToCp1251(utf8);
  // A question mark that was in the text already does come back, so it is not mistaken for a
  // replacement, as it would be in a search for '?'.
  if (cp1251ToUtf8(bytes) != utf8) {
    return std::nullopt;
  }
  return bytes;
}

ExactCp1251 utf8ToCp1251Checked(std::string_view utf8) {
  ExactCp1251 result;
  result.bytes.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    // decodeUtf8 moves `at`, and the refused piece is cut from here: a whole character, or one
    // byte of a broken sequence.
    const std::size_t start = at;
    const std::optional<char32_t> character = decodeUtf8(utf8, at);
    const std::optional<unsigned char> byte =
        character ? unicodeToCp1251(*character) : std::nullopt;
    if (!byte) {
      result.refused = std::string(utf8.substr(start, at - start));
      result.bytes.clear();
      return result;
    }
    result.bytes += static_cast<char>(*byte);
  }
  return result;
}

}  // namespace velmo
