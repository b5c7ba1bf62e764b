#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "paint/bitmap.h"
#include "platform/regular_file.h"
#include "platform/result.h"

// Turning picture files into bitmaps: BMP (uncompressed, 1, 4, 8, 16, 24 or 32 bits per pixel,
// rows bottom-up or top-down), PNG and JPEG. Pixels come out as 0x00BBGGRR; transparent
// pixels are laid over white paper, so a see-through pixel reads as paper.
namespace velmo {

// Pictures beyond these sizes are refused from their header, before any pixel is decoded, so
// that a small hostile file cannot ask for gigabytes.
inline constexpr int maxPictureSide = 16384;
inline constexpr std::int64_t maxPicturePixels = 64'000'000;
// The longest file such a picture can be: every pixel in 16-bit RGBA stored without
// compression (PNG allows that), with room for the headers and chunks around it. A longer
// file is refused from its length, before any of it is read.
inline constexpr std::uint64_t maxPictureFileBytes = maxPicturePixels * 8 + (64u << 20);

// The messages a refused picture carries, written here in UTF-8; the error holds them as
// Windows-1251 bytes like every text of the program.
namespace pictureMessages {
inline constexpr std::string_view notAPicture = "Файл не является рисунком BMP, PNG или JPEG";
inline constexpr std::string_view damaged = "Файл рисунка повреждён или обрезан";
inline constexpr std::string_view tooLarge =
    "Рисунок слишком велик: больше 16384 x 16384 точек или 64 миллионов точек";
inline constexpr std::string_view compressedBmp =
    "Упакованный рисунок BMP не поддерживается, сохраните его без сжатия";
inline constexpr std::string_view unsupportedBmp = "Этот вид рисунка BMP не поддерживается";
inline constexpr std::string_view tooLongFile =
    "Файл слишком велик для рисунка: больше 16384 x 16384 точек или 64 миллионов точек";
inline constexpr std::string_view outOfMemory = "Не хватает памяти, чтобы прочесть рисунок";
}  // namespace pictureMessages

// The error of a refused picture: one of the messages above as Windows-1251 bytes.
Error pictureError(std::string_view message);

// Decodes a whole picture file held in memory. The bitmap is never empty.
Result<Bitmap> decodePicture(std::span<const std::uint8_t> bytes);

// Reads a whole picture file without decoding it, failing as loadPicture does when the file
// cannot be read.
Result<std::vector<std::uint8_t>> readPictureFile(const std::filesystem::path& fileName);

// The rest of an opened picture file, refused when it is longer than any picture can be.
Result<std::vector<std::uint8_t>> readPictureFile(RegularFile& file);

// Reads and decodes a picture file. A file that cannot be read gives the reason
// (fileErrorMessage); one that is not a regular file (a folder, a FIFO, a device) is refused
// without waiting on it.
Result<Bitmap> loadPicture(const std::filesystem::path& fileName);

}  // namespace velmo
