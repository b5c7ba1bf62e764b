#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What differs between the systems Velmo runs on, behind one interface: each system has its own
// file (system_files_posix.cpp, system_files_windows.cpp; the CMake list picks one), and the
// rest of the program sees only this. Inside the program file names are UTF-8; the back end
// turns them into what the system takes (UTF-16 on Windows). Failures set errno, so that
// fileErrorMessage (platform/safe_file.h) says them in Russian on every system. replaceFile
// (platform/safe_file.h) is written by each back end too.
namespace velmo::system_files {

// The errno value of a full disk quota, which says the same as a full disk (-1 where the
// system has none).
extern const int kQuotaExceeded;

// The longest name of a file in a folder, in bytes of its UTF-8 name, that both systems take:
// POSIX file systems count 255 bytes (NAME_MAX), Windows 255 UTF-16 units, and a name never has
// more UTF-16 units than UTF-8 bytes.
inline constexpr std::size_t kLongestFileName = 255;

// A UTF-8 file name as the system's path, and back. Neither throws: on Windows bytes that are
// no UTF-8 become U+FFFD, which names no file one could have chosen.
std::filesystem::path pathOf(std::string_view utf8);
std::string utf8Of(const std::filesystem::path& path);

// Opens an existing file for reading its bytes as they are (binary), not handed to programs
// this one starts, and without waiting for a writer where it is a FIFO. -1 on failure.
int openForReading(const std::filesystem::path& path);

// Reads up to `bytes` bytes, again when a signal interrupted it: the count, 0 at the end, -1
// on failure.
std::int64_t readSome(int descriptor, void* into, std::size_t bytes);

// Closes what openForReading opened; false when the system reports a failure.
bool closeFile(int descriptor);

// What an open file, or the file a path names (a link followed), is.
struct FileStatus {
  bool regular = false;
  bool folder = false;
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;  // since the epoch of the system's clock
};
bool statusOf(int descriptor, FileStatus& status);
bool statusOf(const std::filesystem::path& path, FileStatus& status);

// Tells the watcher of platform/safe_file.h (watchTemporaryFiles) that replaceFile made a
// temporary file (UTF-8 name) or that it ended, renamed over its target or removed.
void announceTemporaryFile(const std::string& name, bool made);

// A new folder of this process's own under the system's temporary folder, its name `stem`
// and a few characters more; empty, errno set, when none could be made.
std::filesystem::path makeTemporaryFolder(std::string_view stem);

// The folder for the user's caches: $XDG_CACHE_HOME, or ~/.cache when HOME is a folder, on
// POSIX; %LOCALAPPDATA% on Windows. Empty when there is none.
std::filesystem::path userCacheFolder();

// The program's own file, as the system reports it; empty when it does not.
std::filesystem::path programFile();

// The program's arguments after its name, in UTF-8. On Windows they are read as the system
// keeps them (UTF-16), not through the local code page, and the console is set to show UTF-8.
std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace velmo::system_files
