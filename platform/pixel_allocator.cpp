#include "platform/pixel_allocator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace velmo::pixel_memory {

void* map(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) {
    throw std::bad_alloc();
  }
  return block;
}

void unmap(void* block, std::size_t bytes) {
  ::munmap(block, bytes);
}

void prefault(void* start, std::size_t bytes) {
  static const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(pageSize - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
  // Only a saving of time: where the system cannot do it, the pages fault in one by one.
  static_cast<void>(::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE));
}

}  // namespace velmo::pixel_memory
