#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Cairo's surfaces that write a file hand their bytes to a function: these collect them in a
// string, to be written whole through replaceFile. Its PNG reader takes them from one as well:
// from bytes read beforehand through the program's own file names.
namespace velmo {

inline cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Bytes not yet handed to cairo.
struct UnreadBytes {
  const std::uint8_t* next = nullptr;
  std::size_t left = 0;
};

inline cairo_status_t takeBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<UnreadBytes*>(closure);
  if (length > bytes->left) {
    return CAIRO_STATUS_READ_ERROR;
  }
  std::memcpy(data, bytes->next, length);
  bytes->next += length;
  bytes->left -= length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace velmo
