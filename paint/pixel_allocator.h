#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace velmo {

// Memory for pixels. Large blocks are mapped from the system with all their pages given at
// once rather than a fault at a time; elements are not zeroed when made, since a bitmap
// writes every pixel before it reads one.
namespace pixel_memory {
// Blocks from this size on are mapped.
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

  // A new element is left as the memory has it; one made from a value takes the value.
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

}  // namespace velmo
