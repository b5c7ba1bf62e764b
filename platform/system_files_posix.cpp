// The POSIX back end of platform/system_files.h, and replaceFile.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/safe_file.h"
#include "platform/system_files.h"

namespace velmo {

namespace {

Error lastError() {
  return Error{fileErrorMessage(errno)};
}

// The new file beside the target. Unless it was renamed over the target, it is closed and
// removed when it goes out of scope, so a failure at any step leaves nothing behind.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    if (!name_.empty() && !renamed_) {
      ::unlink(name_.c_str());
      system_files::announceTemporaryFile(name_, false);
    }
  }

  // Creates "<target>.tmp", or "<target>.tmp1" and on when a stale one is in the way; a file
  // that is already there is never touched. A target whose own name leaves no room for the
  // ending within the file system's limit on one name gets a short name in its folder.
  Result<void> create(const std::string& target) {
    const std::filesystem::path targetPath(target);
    const std::string leaf = targetPath.filename().string();
    constexpr std::size_t longestEnding = 6;  // ".tmp99"
    const std::string base = leaf.size() + longestEnding <= NAME_MAX
                                 ? target
                                 : (targetPath.parent_path() / ".velmo-save").string();
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = base + ".tmp" + (attempt == 0 ? "" : std::to_string(attempt));
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        name_ = std::move(name);
        system_files::announceTemporaryFile(name_, true);
        return {};
      }
      if (errno != EEXIST) {
        break;
      }
    }
    return lastError();
  }

  Result<void> write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        return written == 0 ? Error{fileErrorMessage(ENOSPC)} : lastError();
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
  }

  // Puts the complete file in the target's place.
  Result<void> commit(const std::string& target, Flush flush) {
    const int fd = fd_;
    fd_ = -1;
    if (flush == Flush::ToDisk && ::fsync(fd) != 0) {
      const int error = errno;
      ::close(fd);
      return Error{fileErrorMessage(error)};
    }
    if (::close(fd) != 0 || ::rename(name_.c_str(), target.c_str()) != 0) {
      return lastError();
    }
    renamed_ = true;
    system_files::announceTemporaryFile(name_, false);
    return {};
  }

  int fd() const { return fd_; }

 private:
  std::string name_;
  int fd_ = -1;
  bool renamed_ = false;
};

}  // namespace

Result<void> replaceFile(const std::string& path, std::string_view bytes, Flush flush,
                         AtLink atLink) {
  // Followed, a link leads to the file to replace, and the new file goes beside that one.
  std::error_code linkError;
  const std::filesystem::path resolved = atLink == AtLink::Follow
                                             ? std::filesystem::canonical(path, linkError)
                                             : std::filesystem::path(path);
  const std::string target = linkError ? path : resolved.string();
  struct stat existing {};
  const bool replacing = (atLink == AtLink::Follow ? ::stat(target.c_str(), &existing)
                                                   : ::lstat(target.c_str(), &existing)) == 0;
  const bool link = replacing && S_ISLNK(existing.st_mode);
  if (replacing && !link) {
    // A rename would replace what writing in place may not touch.
    if (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0) {
      return Error{fileErrorMessage(EACCES)};
    }
    if (::access(target.c_str(), W_OK) != 0) {
      return lastError();
    }
  } else if (!replacing && errno != ENOENT) {
    return lastError();
  }
  TemporaryFile temporary;
  if (Result<void> created = temporary.create(target); !created) {
    return created;
  }
  if (replacing && !link && ::fchmod(temporary.fd(), existing.st_mode & 07777) != 0) {
    return lastError();
  }
  if (Result<void> written = temporary.write(bytes); !written) {
    return written;
  }
  return temporary.commit(target, flush);
}

namespace system_files {

const int kQuotaExceeded = EDQUOT;

std::filesystem::path pathOf(std::string_view utf8) {
  return std::filesystem::path(utf8);
}

std::string utf8Of(const std::filesystem::path& path) {
  return path.native();
}

int openForReading(const std::filesystem::path& path) {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer. Reads of a regular
  // file never wait whatever the flag says.
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

std::int64_t readSome(int descriptor, void* into, std::size_t bytes) {
  while (true) {
    const ssize_t got = ::read(descriptor, into, bytes);
    if (got >= 0 || errno != EINTR) {
      return got;
    }
  }
}

bool closeFile(int descriptor) {
  return ::close(descriptor) == 0;
}

namespace {

void describe(const struct stat& info, FileStatus& status) {
  status.regular = S_ISREG(info.st_mode);
  status.folder = S_ISDIR(info.st_mode);
  status.size = static_cast<std::uint64_t>(info.st_size);
  status.modifiedNanoseconds =
      std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
}

}  // namespace

bool statusOf(int descriptor, FileStatus& status) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    return false;
  }
  describe(info, status);
  return true;
}

bool statusOf(const std::filesystem::path& path, FileStatus& status) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return false;
  }
  describe(info, status);
  return true;
}

std::filesystem::path makeTemporaryFolder(std::string_view stem) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / (std::string(stem) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    return {};
  }
  return pattern;
}

std::filesystem::path userCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::error_code error;
  if (cache != nullptr && *cache == '/') {
    return cache;
  }
  if (home != nullptr && *home == '/' && std::filesystem::is_directory(home, error)) {
    return std::filesystem::path(home) / ".cache";
  }
  return {};
}

std::filesystem::path programFile() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
}

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace system_files
}  // namespace velmo
