#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

// Writing whole files so that nothing is lost when a write fails.
namespace velmo {

// Why a file operation failed with this errno value, as a Russian sentence in Windows-1251
// ("Файл не найден."). It says nothing of which file: the caller, who knows what it was
// doing with which file, puts it after that (failureMessage in platform/failure_message.h).
std::string fileErrorMessage(int errnoValue);

// Why a name that is a folder, a FIFO or a device was not read as a file.
std::string notARegularFileMessage(bool folder);

// Makes `bytes` the whole content of the file at `path`. They go into a new file beside it
// that is renamed over it only once complete, so on any failure an existing file keeps its old
// content and no temporary file is left. A link is written through and an existing file keeps
// its permission bits. An existing target that is not a regular file, or that has no write
// permission bit at all (which would not stop the superuser writing in place, but stops this),
// is refused as access denied (EACCES).
//
// By default the new content is flushed to the disk before the rename, so that not even a
// power cut can leave the file empty. A file made again from something kept elsewhere (a
// seal picture from its design) may skip that wait: it is still replaced whole or not at all.
enum class Flush { ToDisk, No };
Result<void> replaceFile(const std::string& path, std::string_view bytes,
                         Flush flush = Flush::ToDisk);

// Told of every temporary file replaceFile makes (made true) and of its end (renamed over its
// target or removed), so that a process that shares its work can have another remove what
// it leaves when it is killed. One watcher per process; nullptr for none.
using TemporaryFileWatcher = void (*)(const std::string& name, bool made);
void watchTemporaryFiles(TemporaryFileWatcher watcher);

}  // namespace velmo
