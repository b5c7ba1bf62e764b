#pragma once

#include <cstddef>
#include <memory>

namespace velmo {

// Memory for pixels. A large bitmap is written whole as soon as it is made (it starts
// white), so its pages are asked of the system all at once rather than one fault at a time.
namespace pixel_memory {
// Blocks from this size on are mapped with their pages in place.
inline constexpr std::size_t kMappedFrom = std::size_t{1} << 20;
void* map(std::size_t bytes);  // throws std::bad_alloc
void unmap(void* block, std::size_t bytes);
}  // namespace pixel_memory

template <typename T>
struct PixelAllocator {
  using value_type = T;

  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) {}

  T* allocate(std::size_t count) {
    if (count * sizeof(T) >= pixel_memory::kMappedFrom) {
      return static_cast<T*>(pixel_memory::map(count * sizeof(T)));
    }
    return std::allocator<T>().allocate(count);
  }
  void deallocate(T* block, std::size_t count) {
    if (count * sizeof(T) >= pixel_memory::kMappedFrom) {
      pixel_memory::unmap(block, count * sizeof(T));
    } else {
      std::allocator<T>().deallocate(block, count);
    }
  }

  friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

}  // namespace velmo
