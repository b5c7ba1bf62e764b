/*
 * Turns errno values into Russian sentences and passes news of temporary files on to the process's
 * watcher. The two halves share no state. The watcher is a plain global pointer that
 * watchTemporaryFiles sets and announceTemporaryFile reads without a lock, while the messages
 * depend on their arguments alone.
 */
#include "platform/safe_file.h"

#include <cerrno>

#include "platform/cp1251.h"
#include "platform/system_files.h"

namespace velmo {

namespace {

TemporaryFileWatcher temporaryFileWatcher = nullptr;

}  // namespace

// A new watcher displaces the one before it, and files made earlier are not announced to it again.
void watchTemporaryFiles(TemporaryFileWatcher watcher) {
  temporaryFileWatcher = watcher;
}

namespace system_files {

void announceTemporaryFile(const std::string& name, bool made) {
  if (temporaryFileWatcher != nullptr) {
    temporaryFileWatcher(name, made);
  }
}

}  // namespace system_files

std::string fileErrorMessage(int errnoValue) {
  // Folded into ENOSPC ahead of the switch, since kQuotaExceeded is defined by each back end and
  // its value is not known here, so it cannot be a case label. Where it is -1, no real errno value
  // matches it.
  if (errnoValue == system_files::kQuotaExceeded) {
    errnoValue = ENOSPC;
  }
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
    case EEXIST:
      return cp1251(u8"Файл с таким именем уже есть.");
    case ENOTEMPTY:
      return cp1251(u8"Папка не пуста.");
    case EBUSY:
      return cp1251(u8"Файл или устройство заняты.");
    case EXDEV:
      return cp1251(u8"Файл нельзя перенести на другой диск одним переименованием.");
    case EAGAIN:
      return cp1251(u8"Файл сейчас недоступен, повторите позже.");
    case ENXIO:
    case ENODEV:
      return cp1251(u8"Устройство не найдено.");
    case EINVAL:
      return cp1251(u8"Недопустимое имя файла или действие с ним.");
    case EPIPE:
      return cp1251(u8"Программа, читавшая вывод, закрыла его.");
    // A value without a sentence of its own keeps its number, so 200 ends in "(код 200).".
    default:
      return cp1251(u8"Ошибка ввода-вывода (код ") + std::to_string(errnoValue) + ").";
  }
}

// A folder borrows the EISDIR sentence, so it reads the same whether the system or the status
// check refused it.
std::string notARegularFileMessage(bool folder) {
  return folder ? fileErrorMessage(EISDIR)
                : cp1251(u8"Это не обычный файл, а устройство или канал; такой файл не читается.");
}

}  // namespace velmo
