#pragma once

#include <string>

namespace velmo {

// The file's bytes without what its writer stamps on each file of a process: cairo numbers
// its surfaces across the process, and a PDF carries the time it was made.
inline std::string drawnPart(std::string bytes) {
  // Cut what follows each marker up to its end: the surface's digits, the date's bracket.
  const auto cut = [&bytes](const std::string& marker, const std::string& end) {
    for (std::size_t at = bytes.find(marker); at != std::string::npos;
         at = bytes.find(marker, at + marker.size())) {
      const std::size_t stop = bytes.find_first_of(end, at + marker.size());
      bytes.erase(at + marker.size(), stop - at - marker.size());
    }
  };
  cut("id=\"surface", "\"");
  cut("/CreationDate (", ")");
  return bytes;
}

}  // namespace velmo
