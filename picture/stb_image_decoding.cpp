// stb_image is compiled into this file alone, with its functions static so that they cannot
// clash with the copy in the system's libstb, and with only the three formats we accept.
//
// The build leaves out the shift checks of the undefined-behaviour sanitizer here, and here only
// (picture/CMakeLists.txt): after a marker inside a JPEG's entropy-coded data stb_image's bit
// reader stops refilling, a fast Huffman decode then drives its bit count below zero, and the
// next refill shifts a zero byte by 32 or more. The value shifted is zero whichever way the
// shift is taken and no memory is touched, but the checking build would stop the program on
// any damaged JPEG of that kind.
#include "picture/stb_image_decoding.h"

#include <cstdlib>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Zeroed memory: stb_image reads some of what it allocates before writing it (the Huffman
// tables of a JPEG that never defines them), and must then read the same zeros every time.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace velmo::stb {

bool info(const std::uint8_t* bytes, int length, int* width, int* height, int* channels) {
  return stbi_info_from_memory(bytes, length, width, height, channels) != 0;
}

std::uint8_t* load(const std::uint8_t* bytes, int length, int* width, int* height, int* channels,
                   int wanted) {
  return stbi_load_from_memory(bytes, length, width, height, channels, wanted);
}

void release(std::uint8_t* pixels) {
  stbi_image_free(pixels);
}

}  // namespace velmo::stb
