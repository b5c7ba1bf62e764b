/*
 * Maps private anonymous memory for large pixel blocks and gives it back, turning a failed mapping
 * into std::bad_alloc.
 */
#include "platform/pixel_allocator.h"

#include <sys/mman.h>

namespace velmo::pixel_memory {

void* map(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  // mmap reports failure as MAP_FAILED, which is not a null pointer.
  if (block == MAP_FAILED) {
    throw std::bad_alloc();
  }
  return block;
}

void unmap(void* block, std::size_t bytes) {
  ::munmap(block, bytes);
}

}  // namespace velmo::pixel_memory
