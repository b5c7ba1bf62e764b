// The Windows back end of platform/system_files.h, and replaceFile. Every name goes to the
// system in UTF-16 (the W functions, _wopen), every file is opened in binary mode, and the
// system's error codes are turned into the errno values fileErrorMessage says.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/safe_file.h"
#include "platform/system_files.h"

namespace velmo {

namespace {

int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_ACCESS:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return ETXTBSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    default:
      return EIO;
  }
}

Error lastError() {
  return Error{fileErrorMessage(errnoOf(::GetLastError()))};
}

// The new file beside the target. Unless it was moved over the target, it is closed and
// removed when it goes out of scope, so a failure at any step leaves nothing behind.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      ::CloseHandle(handle_);
    }
    if (!name_.empty() && !moved_) {
      ::DeleteFileW(name_.c_str());
      system_files::announceTemporaryFile(system_files::utf8Of(name_), false);
    }
  }

  // Creates "<target>.tmp", or "<target>.tmp1" and on when a stale one is in the way; a file
  // that is already there is never touched. A target whose own name leaves no room for the
  // ending within the limit on one name gets a short name in its folder.
  Result<void> create(const std::filesystem::path& target) {
    constexpr std::size_t longestName = 255;
    constexpr std::size_t longestEnding = 6;  // ".tmp99"
    const std::wstring base = target.filename().native().size() + longestEnding <= longestName
                                  ? target.native()
                                  : (target.parent_path() / L".velmo-save").native();
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::wstring name = base + L".tmp" + (attempt == 0 ? L"" : std::to_wstring(attempt));
      handle_ = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle_ != INVALID_HANDLE_VALUE) {
        name_ = std::move(name);
        system_files::announceTemporaryFile(system_files::utf8Of(name_), true);
        return {};
      }
      if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        break;
      }
    }
    return lastError();
  }

  Result<void> write(std::string_view bytes) {
    while (!bytes.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
      DWORD written = 0;
      if (!::WriteFile(handle_, bytes.data(), chunk, &written, nullptr)) {
        return lastError();
      }
      if (written == 0) {
        return Error{fileErrorMessage(ENOSPC)};
      }
      bytes.remove_prefix(written);
    }
    return {};
  }

  // Puts the complete file in the target's place: moved over it, the move itself written
  // through to the disk when the content was.
  Result<void> commit(const std::filesystem::path& target, Flush flush) {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (flush == Flush::ToDisk && !::FlushFileBuffers(handle)) {
      const Error error = lastError();
      ::CloseHandle(handle);
      return error;
    }
    const DWORD how =
        MOVEFILE_REPLACE_EXISTING | (flush == Flush::ToDisk ? MOVEFILE_WRITE_THROUGH : 0);
    if (!::CloseHandle(handle) || !::MoveFileExW(name_.c_str(), target.c_str(), how)) {
      return lastError();
    }
    moved_ = true;
    system_files::announceTemporaryFile(system_files::utf8Of(name_), false);
    return {};
  }

 private:
  std::wstring name_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool moved_ = false;
};

std::string utf8OfWide(std::wstring_view text) {
  const int length = static_cast<int>(text.size());
  const int bytes =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

}  // namespace

// A link at the name is replaced as a name either way: the new file is renamed over the name
// itself, and Windows has no links that a user makes in passing.
Result<void> replaceFile(const std::string& path, std::string_view bytes, Flush flush, AtLink) {
  const std::filesystem::path named = system_files::pathOf(path);
  std::error_code linkError;
  const std::filesystem::path resolved = std::filesystem::canonical(named, linkError);
  const std::filesystem::path target = linkError ? named : resolved;
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // A move would replace what writing in place may not touch: a folder, a read-only file.
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
      return Error{fileErrorMessage(EACCES)};
    }
  } else if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
    return lastError();
  }
  TemporaryFile temporary;
  if (Result<void> created = temporary.create(target); !created) {
    return created;
  }
  if (Result<void> written = temporary.write(bytes); !written) {
    return written;
  }
  return temporary.commit(target, flush);
}

namespace system_files {

const int kQuotaExceeded = -1;

std::filesystem::path pathOf(std::string_view utf8) {
  const int length = static_cast<int>(utf8.size());
  const int units = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), units);
  return wide;
}

std::string utf8Of(const std::filesystem::path& path) {
  return utf8OfWide(path.native());
}

int openForReading(const std::filesystem::path& path) {
  const int descriptor = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  // A folder cannot be opened at all; say what it is rather than that access was denied.
  std::error_code error;
  if (descriptor < 0 && errno == EACCES && std::filesystem::is_directory(path, error)) {
    errno = EISDIR;
  }
  return descriptor;
}

std::int64_t readSome(int descriptor, void* into, std::size_t bytes) {
  return ::_read(descriptor, into, static_cast<unsigned>(std::min<std::size_t>(bytes, INT_MAX)));
}

bool closeFile(int descriptor) {
  return ::_close(descriptor) == 0;
}

namespace {

void describe(const struct _stat64& info, FileStatus& status) {
  status.regular = (info.st_mode & _S_IFMT) == _S_IFREG;
  status.folder = (info.st_mode & _S_IFMT) == _S_IFDIR;
  status.size = static_cast<std::uint64_t>(info.st_size);
  status.modifiedNanoseconds = std::int64_t{info.st_mtime} * 1'000'000'000;
}

}  // namespace

bool statusOf(int descriptor, FileStatus& status) {
  struct _stat64 info {};
  if (::_fstat64(descriptor, &info) != 0) {
    return false;
  }
  describe(info, status);
  return true;
}

bool statusOf(const std::filesystem::path& path, FileStatus& status) {
  struct _stat64 info {};
  if (::_wstat64(path.c_str(), &info) != 0) {
    return false;
  }
  describe(info, status);
  return true;
}

std::filesystem::path makeTemporaryFolder(std::string_view stem) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  for (int attempt = 0; !error && attempt < 100; ++attempt) {
    const std::filesystem::path folder =
        base / pathOf(std::string(stem) + "-" + std::to_string(::GetCurrentProcessId()) + "-" +
                      std::to_string(::GetTickCount64() + static_cast<unsigned>(attempt)));
    if (std::filesystem::create_directory(folder, error)) {
      return folder;
    }
  }
  errno = error ? error.value() : EEXIST;
  return {};
}

std::filesystem::path userCacheFolder() {
  const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
  std::error_code error;
  if (local == nullptr || !std::filesystem::is_directory(local, error)) {
    return {};
  }
  return local;
}

std::filesystem::path programFile() {
  std::wstring name(MAX_PATH, L'\0');
  while (true) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) {
      return {};
    }
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(2 * name.size());
  }
}

std::vector<std::string> programArguments(int, char**) {
  ::SetConsoleOutputCP(CP_UTF8);
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    arguments.push_back(utf8OfWide(wide[i]));
  }
  ::LocalFree(wide);
  return arguments;
}

}  // namespace system_files
}  // namespace velmo
