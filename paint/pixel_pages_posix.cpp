#include <sys/mman.h>

#include "paint/pixel_pages.h"

namespace velmo::pixel_memory {

void* systemPages(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

void returnSystemPages(void* block, std::size_t bytes) {
  ::munmap(block, bytes);
}

}  // namespace velmo::pixel_memory
