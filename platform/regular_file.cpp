/*
 * Opens a file, checks through the open descriptor that it is a regular one, and reads its bytes
 * into memory up to a limit. The object owns the descriptor, and -1 marks one already closed or
 * moved away. Failures come back as messages made from errno.
 */
#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/safe_file.h"
#include "platform/system_files.h"

namespace velmo {

Result<RegularFile> RegularFile::open(const std::filesystem::path& fileName, bool* notRegular) {
  const int descriptor = system_files::openForReading(fileName);
  if (descriptor < 0) {
    return Error{fileErrorMessage(errno)};
  }
  system_files::FileStatus status;
  if (!system_files::statusOf(descriptor, status)) {
    // Closing may overwrite errno, so the reason statusOf left is kept first.
    const int error = errno;
    system_files::closeFile(descriptor);
    return Error{fileErrorMessage(error)};
  }
  if (!status.regular) {
    system_files::closeFile(descriptor);
    if (notRegular != nullptr) {
      *notRegular = true;
    }
    return Error{notARegularFileMessage(status.folder)};
  }
  return RegularFile(descriptor, status.size);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

RegularFile::~RegularFile() {
  (void)close();
}

Result<std::vector<std::uint8_t>> RegularFile::readUpTo(std::size_t limit) {
  // The extra byte lets the read that finds the end happen without growing the buffer: a
  // 10000-byte file gets 10001 bytes, and after 10000 are filled the next read asks for one and
  // gets 0. The floor of 4096 serves files that state a size of 0.
  std::vector<std::uint8_t> bytes(
      std::min<std::uint64_t>(limit, std::max<std::uint64_t>(size_ + 1, 4096)));
  std::size_t filled = 0;
  while (filled < limit) {
    if (filled == bytes.size()) {
      bytes.resize(std::min(limit, 2 * bytes.size()));
    }
    const std::int64_t got =
        system_files::readSome(descriptor_, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      return Error{fileErrorMessage(errno)};
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

bool RegularFile::close() {
  // Clearing the descriptor first makes a second close, or the destructor after a close, do
  // nothing and count as success.
  const int descriptor = std::exchange(descriptor_, -1);
  return descriptor < 0 || system_files::closeFile(descriptor);
}

}  // namespace velmo
