#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/result.h"

// Reading the files a user or a design names. Only regular files are read: a FIFO, a device
// or a folder is refused at once, never waited on, since opening one could block for ever
// (a FIFO without a writer) or give bytes without end (/dev/zero).
namespace velmo {

class RegularFile {
 public:
  // Opens the file without waiting and looks at what was opened, not at the name again, so
  // that what was checked is what is read. Fails with the reason as a Russian sentence;
  // `notRegular`, when given, tells whether the name was there but no regular file.
  static Result<RegularFile> open(const std::filesystem::path& fileName,
                                  bool* notRegular = nullptr);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&&) = delete;
  RegularFile(const RegularFile&) = delete;
  ~RegularFile();

  // The length the file had when it was opened.
  std::uint64_t size() const { return size_; }

  // The file from its start, at most `limit` bytes; fewer where it ends. The length given
  // at opening only sizes the buffer: a file may give more or less than it said.
  Result<std::vector<std::uint8_t>> readUpTo(std::size_t limit);

  // False when the system reports a failure on closing.
  bool close();

 private:
  RegularFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
  int descriptor_;
  std::uint64_t size_;
};

}  // namespace velmo
