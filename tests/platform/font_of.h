#pragma once

#include <cstdint>
#include <string_view>

#include "paint/font.h"
#include "platform/cp1251.h"

namespace velmo {

// A font named in UTF-8, as the tests write family names.
inline Font fontOf(std::string_view utf8Name, int size, std::uint8_t style = 0) {
  Font font;
  font.name = utf8ToCp1251(utf8Name);
  font.size = size;
  font.style = style;
  return font;
}

}  // namespace velmo
