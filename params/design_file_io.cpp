#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "params/design_file.h"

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
  // Closes now, for the caller to see a failure of close itself.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A new file beside the target, removed again unless it was renamed over the target.
class TemporaryFile {
 public:
  TemporaryFile(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!renamed_) {
      if (fd_.get() >= 0) {
        fd_.close();
      }
      ::unlink(name_.c_str());
    }
  }

  int fd() const { return fd_.get(); }
  bool close() { return fd_.close(); }
  bool renameOver(const std::string& target) {
    renamed_ = ::rename(name_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  std::string name_;
  FileDescriptor fd_;
  bool renamed_ = false;
};

Error lastError() {
  return Error{ioErrorMessage(errno)};
}

// Creates "<target>.tmp", or "<target>.tmp1" and so on when a stale one is in the way.
Result<std::unique_ptr<TemporaryFile>> createTemporaryBeside(const std::string& target) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = target + ".tmp" + (attempt == 0 ? "" : std::to_string(attempt));
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return std::make_unique<TemporaryFile>(std::move(name), fd);
    }
    if (errno != EEXIST) {
      return lastError();
    }
  }
  return lastError();
}

Result<void> writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0) {
      return lastError();
    }
    if (written == 0) {
      return Error{std::string(kDiskFull)};
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

}  // namespace

std::string ioErrorMessage(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
      return std::string(kFileNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return std::string(kFileAccessDenied);
    case ENOSPC:
    case EDQUOT:
      return std::string(kDiskFull);
    default:
      return "I/O error " + std::to_string(errnoValue);
  }
}

Result<void> saveDesignFile(const std::string& path, const DesignRecord& record) {
  const Result<std::string> bytes = encodeDesign(record);
  if (!bytes) {
    return Error{bytes.error()};
  }
  // A link is saved through, as writing in place would, so the new file goes beside the
  // file it names.
  std::error_code linkError;
  const std::filesystem::path resolved = std::filesystem::canonical(path, linkError);
  const std::string target = linkError ? path : resolved.string();
  // Renaming would replace what overwriting in place may not: a directory or device, or a
  // file that is read-only (no write bit at all, which binds even the superuser here).
  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0;
  if (replacing) {
    if (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0) {
      return Error{std::string(kFileAccessDenied)};
    }
    if (::access(target.c_str(), W_OK) != 0) {
      return lastError();
    }
  } else if (errno != ENOENT) {
    return lastError();
  }
  Result<std::unique_ptr<TemporaryFile>> created = createTemporaryBeside(target);
  if (!created) {
    return Error{created.error()};
  }
  TemporaryFile& temporary = *created.value();
  if (replacing && ::fchmod(temporary.fd(), existing.st_mode & 07777) != 0) {
    return lastError();
  }
  if (Result<void> written = writeAll(temporary.fd(), bytes.value()); !written) {
    return written;
  }
  if (::fsync(temporary.fd()) != 0 || !temporary.close() || !temporary.renameOver(target)) {
    return lastError();
  }
  return {};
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
