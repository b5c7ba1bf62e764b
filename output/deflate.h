#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"

// The program's one deflater, zlib's: libpng packs the PNG's image data with it, and these
// pack the printed PDF's image and the seals that the undo history keeps.
namespace velmo {

enum class DeflateEffort {
  fastest,  // for data kept in memory a moment, mostly long runs anyway
  usual,    // for files
};

// The zlib stream (deflate) of `bytes`, as PNG and PDF files carry their compressed data.
// Fails only when memory runs out.
Result<std::string> zlibCompress(std::string_view bytes,
                                 DeflateEffort effort = DeflateEffort::usual);

// Unpacks a zlib stream into `bytes`; true only when it was whole and filled them exactly.
bool zlibUncompress(std::string_view deflated, std::span<std::uint8_t> bytes);

}  // namespace velmo
