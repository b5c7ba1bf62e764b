/*
 * Packs and unpacks whole buffers, each in a single zlib call, so the unpacking side must already
 * know the original length.
 */
#include "output/deflate.h"

#include <zlib.h>

#include <limits>

#include "platform/cp1251.h"

namespace velmo {

Result<std::string> zlibCompress(std::string_view bytes, DeflateEffort effort) {
  // compressBound adds a margin to the length; staying within half of uLong's range, 32 bits on
  // some platforms, keeps that sum from wrapping.
  if (bytes.size() > std::numeric_limits<uLong>::max() / 2) {
    return Error{cp1251(u8"Не хватает памяти.")};
  }
  const auto sourceBytes = static_cast<uLong>(bytes.size());
  uLongf size = compressBound(sourceBytes);
  std::string out(size, '\0');
  const int level = effort == DeflateEffort::fastest ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), sourceBytes, level) != Z_OK) {
    return Error{cp1251(u8"Не хватает памяти.")};
  }
  // compress2 has replaced the bound in size with the stream's real length.
  out.resize(size);
  out.shrink_to_fit();
  return out;
}

bool zlibUncompress(std::string_view deflated, std::span<std::uint8_t> bytes) {
  auto size = static_cast<uLongf>(bytes.size());
  // A stream that unpacks short still gives Z_OK, so the written count is compared too.
  return uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size,
                    reinterpret_cast<const Bytef*>(deflated.data()),
                    static_cast<uLong>(deflated.size())) == Z_OK &&
         size == bytes.size();
}

}  // namespace velmo
