#include <windows.h>

#include "paint/pixel_pages.h"

namespace velmo::pixel_memory {

void* systemPages(std::size_t bytes) {
  return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void returnSystemPages(void* block, std::size_t) {
  ::VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace velmo::pixel_memory
