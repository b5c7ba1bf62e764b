#include "paint/pixel_allocator.h"

#include <array>
#include <cstdint>
#include <mutex>

#include "paint/pixel_pages.h"

namespace velmo::pixel_memory {

namespace {

// Blocks given back are kept, their pages in place, for the next bitmap of the same size: a
// run that makes many seals makes the same bitmaps for each, and asking the system for their
// pages again (and having it clear them) costs more than drawing on them.
class KeptBlocks {
 public:
  void* take(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < count_; ++i) {
      if (blocks_[i].bytes == bytes) {
        void* block = blocks_[i].start;
        blocks_[i] = blocks_[--count_];
        return block;
      }
    }
    return nullptr;
  }
  bool keep(void* start, std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (count_ == blocks_.size() || bytes > kLargestKept) {
      return false;
    }
    blocks_[count_++] = {start, bytes};
    return true;
  }

 private:
  // A seal's working canvas and scratch image are 2.25 MiB each; a larger block (a picture)
  // is given back, so that keeping blocks adds little to a run's memory.
  static constexpr std::size_t kLargestKept = std::size_t{4} << 20;
  struct Block {
    void* start;
    std::size_t bytes;
  };
  std::mutex mutex_;
  std::array<Block, 4> blocks_{};
  std::size_t count_ = 0;
};

KeptBlocks& keptBlocks() {
  static KeptBlocks kept;
  return kept;
}

}  // namespace

void* map(std::size_t bytes) {
  if (void* kept = keptBlocks().take(bytes)) {
    return kept;
  }
  void* block = systemPages(bytes);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

void unmap(void* block, std::size_t bytes) {
  if (!keptBlocks().keep(block, bytes)) {
    returnSystemPages(block, bytes);
  }
}

}  // namespace velmo::pixel_memory
