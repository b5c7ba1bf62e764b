#pragma once

#include <string>
#include <string_view>

#include "platform/cp1251.h"

namespace velmo {

// The window's Russian texts are written here as UTF-8 literals and held as Windows-1251
// bytes, as every text of the program.
inline std::string cp1251(std::u8string_view text) {
  return utf8ToCp1251(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

}  // namespace velmo
