/*
 * Flattens the canvas row by row into one packed buffer of 8-bit RGB triples, which
 * stb_image_write then encodes in a single call.
 */
#include "tests/render/look_png.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// stb_image_write is compiled into this file alone, its functions static.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace velmo {

std::string saveLookPng(const Canvas& canvas, const std::string& name) {
  const char* folder = std::getenv("VELMO_LOOK_DIR");
  // An empty value counts as unset; otherwise the path would become "/" + name, in the root
  // folder.
  if (folder == nullptr || *folder == '\0') {
    return {};
  }
  std::vector<std::uint8_t> rgb;
  // The cast comes first so that the whole product is computed in size_t; 768 x 768 pixels take
  // 1,769,472 bytes.
  rgb.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height() * 3);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Color color = canvas.pixel(x, y);
      rgb.push_back(static_cast<std::uint8_t>(color.red()));
      rgb.push_back(static_cast<std::uint8_t>(color.green()));
      rgb.push_back(static_cast<std::uint8_t>(color.blue()));
    }
  }
  const std::string path = std::string(folder) + "/" + name;
  // The stride is width * 3 bytes because the loops leave no padding between rows.
  const bool written = stbi_write_png(path.c_str(), canvas.width(), canvas.height(), 3, rgb.data(),
                                      canvas.width() * 3) != 0;
  // A failed write, for instance into a folder that does not exist, gives the same empty string as
  // an unset variable.
  return written ? path : std::string{};
}

}  // namespace velmo
