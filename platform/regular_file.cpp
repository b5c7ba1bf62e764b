/*
 * Opens a path, checks the open descriptor with fstat, and reads the content through a RegularFile
 * that owns the descriptor. System failures come back as an Error with the message for errno.
 * Either close or the destructor closes the descriptor, once.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/safe_file.h"

namespace velmo {

Result<RegularFile> RegularFile::open(const std::filesystem::path& fileName, bool* notRegular) {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer. Reads of a regular
  // file never wait whatever the flag says.
  const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    return Error{fileErrorMessage(errno)};
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    return Error{fileErrorMessage(error)};
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(descriptor);
    if (notRegular != nullptr) {
      *notRegular = true;
    }
    return Error{notARegularFileMessage(S_ISDIR(info.st_mode))};
  }
  return RegularFile(descriptor, static_cast<std::uint64_t>(info.st_size));
}

// The source is left with -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

RegularFile::~RegularFile() {
  (void)close();
}

Result<std::vector<std::uint8_t>> RegularFile::readUpTo(std::size_t limit) {
  // The extra byte lets the read that finds the end run without growing the buffer: 10000 bytes
  // get 10001. The 4096 floor serves files that report size 0.
  std::vector<std::uint8_t> bytes(
      std::min<std::uint64_t>(limit, std::max<std::uint64_t>(size_ + 1, 4096)));
  std::size_t filled = 0;
  while (filled < limit) {
    if (filled == bytes.size()) {
      bytes.resize(std::min(limit, 2 * bytes.size()));
    }
    const ssize_t got = ::read(descriptor_, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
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
  // Cleared before closing, so a second call returns true and cannot close a reused number.
  const int descriptor = std::exchange(descriptor_, -1);
  return descriptor < 0 || ::close(descriptor) == 0;
}

}  // namespace velmo
