#pragma once

#include <cairo.h>

#include <string>

// Cairo's surfaces that write a file hand their bytes to a function: these collect them in a
// string, to be written whole through replaceFile.
namespace velmo {

inline cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace velmo
