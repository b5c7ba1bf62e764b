#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The messages a user sees when something fails with a file: what failed, with which file,
// then why, in Russian and in Windows-1251 like every text the program shows:
//   Не удалось загрузить картинку для центра «герб.bmp». Файл или папка не найдены.
// The parts below name what failed; the reason is the sentence a lower layer gave
// (fileErrorMessage, a picture's or a design file's own reason).
namespace velmo {

namespace whatFailed {
inline constexpr std::u8string_view loadDesign = u8"Не удалось загрузить параметры из файла";
inline constexpr std::u8string_view saveDesign = u8"Не удалось сохранить параметры в файл";
inline constexpr std::u8string_view loadCentrePicture =
    u8"Не удалось загрузить картинку для центра";
inline constexpr std::u8string_view loadFramePicture = u8"Не удалось загрузить рамку";
inline constexpr std::u8string_view saveSeal = u8"Не удалось сохранить печать в файл";
inline constexpr std::u8string_view print = u8"Не удалось напечатать печать";
}  // namespace whatFailed

// A name as the file system spells it (UTF-8, or a path), shown in a message: characters that
// Windows-1251 lacks become '?'.
std::string shownFileName(const std::string& fileName);
std::string shownFileName(const std::filesystem::path& fileName);

// "<what> «<file name>». <reason>." (the full stop added when the reason lacks it); the file name
// is Windows-1251 bytes, as the design keeps its picture names (shownFileName for a name from the
// file system).
std::string failureMessage(std::u8string_view what, std::string_view fileName,
                           std::string_view reason);

// "<what>. <reason>", for a failure that concerns no one file.
std::string failureMessage(std::u8string_view what, std::string_view reason);

}  // namespace velmo
