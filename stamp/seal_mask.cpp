/*
 * Packs the seal's bitmap into one bit per pixel, ink set and paper clear, and has qpdf::maskPdf
 * wrap the bits as a one-page PDF filled in one colour.
 */
#include "stamp/seal_mask.h"

#include <span>

#include "output/bmp_export.h"
#include "output/seal_vectors.h"
#include "platform/cp1251.h"
#include "stamp/qpdf_document.h"

namespace velmo {

Result<std::string> sealMaskPdf(const Bitmap& seal, int scale, Color ink) {
  const int side = kSealSide * scale;
  const std::size_t rowBytes = (static_cast<std::size_t>(side) + 7) / 8;
  std::string bits(rowBytes * static_cast<std::size_t>(side), '\0');
  // A smaller bitmap leaves the rest as paper; a larger one is cut.
  for (int y = 0; y < side && y < seal.height(); ++y) {
    const std::span<const std::uint32_t> row = seal.row(y);
    char* to = bits.data() + rowBytes * static_cast<std::size_t>(y);
    for (int x = 0; x < side && x < seal.width(); ++x) {
      if (!isPaper(Color(row[static_cast<std::size_t>(x)]))) {
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        to[x / 8] = static_cast<char>(to[x / 8] | (0x80 >> (x % 8)));
      }
    }
  }
  const std::optional<std::string> pdf = qpdf::maskPdf(
      bits, side, kSealSizePoints, ink.red() / 255.0, ink.green() / 255.0, ink.blue() / 255.0);
  if (!pdf) {
    return Error{cp1251(u8"Библиотека qpdf не смогла записать печать.")};
  }
  return *pdf;
}

}  // namespace velmo
