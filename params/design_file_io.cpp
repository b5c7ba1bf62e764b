#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "params/design_file.h"
#include "platform/safe_file.h"

namespace velmo {

namespace {

// Closes the descriptor it owns.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }

  int get() const { return fd_; }

 private:
  int fd_;
};

Error lastError() {
  return Error{fileErrorMessage(errno)};
}

}  // namespace

Result<void> saveDesignFile(const std::string& path, const DesignRecord& record) {
  const Result<std::string> bytes = encodeDesign(record);
  if (!bytes) {
    return Error{bytes.error()};
  }
  return replaceFile(path, bytes.value());
}

Result<DesignRecord> loadDesignFile(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    return lastError();
  }
  // Bytes after the last field are ignored, so nothing beyond the longest design is read.
  // A directory opens but fails here with EISDIR, "File access denied".
  std::string bytes(kMaxDesignFileBytes, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return lastError();
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return decodeDesign(bytes);
}

}  // namespace velmo
