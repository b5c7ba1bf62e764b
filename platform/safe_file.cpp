#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/cp1251.h"

namespace velmo {

namespace {

TemporaryFileWatcher temporaryFileWatcher = nullptr;

void announce(const std::string& name, bool made) {
  if (temporaryFileWatcher != nullptr) {
    temporaryFileWatcher(name, made);
  }
}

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
      announce(name_, false);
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
        announce(name_, true);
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
    announce(name_, false);
    return {};
  }

  int fd() const { return fd_; }

 private:
  std::string name_;
  int fd_ = -1;
  bool renamed_ = false;
};

}  // namespace

void watchTemporaryFiles(TemporaryFileWatcher watcher) {
  temporaryFileWatcher = watcher;
}

std::string fileErrorMessage(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return cp1251(u8"Файл или папка не найдены.");
    case ENOTDIR:
      return cp1251(u8"Часть пути к файлу не является папкой.");
    case EACCES:
    case EPERM:
      return cp1251(u8"Нет доступа к файлу.");
    case EROFS:
      return cp1251(u8"Диск открыт только для чтения.");
    case EISDIR:
      return cp1251(u8"Это папка, а не файл.");
    case ETXTBSY:
      return cp1251(u8"Файл занят другой программой.");
    case ENOSPC:
    case EDQUOT:
      return cp1251(u8"На диске нет места.");
    case ENAMETOOLONG:
      return cp1251(u8"Имя файла слишком длинное.");
    case ELOOP:
      return cp1251(u8"На пути к файлу слишком много ссылок.");
    case EFBIG:
      return cp1251(u8"Файл слишком велик.");
    case EMFILE:
    case ENFILE:
      return cp1251(u8"Открыто слишком много файлов.");
    case ENOMEM:
      return cp1251(u8"Не хватает памяти.");
    case EIO:
      return cp1251(u8"Ошибка чтения или записи на диске.");
    default:
      return cp1251(u8"Ошибка ввода-вывода (код ") + std::to_string(errnoValue) + ").";
  }
}

std::string notARegularFileMessage(bool folder) {
  return folder ? fileErrorMessage(EISDIR)
                : cp1251(u8"Это не обычный файл, а устройство или канал; такой файл не читается.");
}

Result<void> replaceFile(const std::string& path, std::string_view bytes, Flush flush) {
  // Writing in place would follow a link, so the new file goes beside the file it names.
  std::error_code linkError;
  const std::filesystem::path resolved = std::filesystem::canonical(path, linkError);
  const std::string target = linkError ? path : resolved.string();
  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0;
  if (replacing) {
    // A rename would replace what writing in place may not touch.
    if (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0) {
      return Error{fileErrorMessage(EACCES)};
    }
    if (::access(target.c_str(), W_OK) != 0) {
      return lastError();
    }
  } else if (errno != ENOENT) {
    return lastError();
  }
  TemporaryFile temporary;
  if (Result<void> created = temporary.create(target); !created) {
    return created;
  }
  if (replacing && ::fchmod(temporary.fd(), existing.st_mode & 07777) != 0) {
    return lastError();
  }
  if (Result<void> written = temporary.write(bytes); !written) {
    return written;
  }
  return temporary.commit(target, flush);
}

}  // namespace velmo
