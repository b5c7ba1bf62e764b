#pragma once

#include <cstdint>

// stb_image, compiled into a file of its own (picture/stb_image_decoding.cpp): the only three
// calls the picture decoder makes.
namespace velmo::stb {

// The size and channels from the header alone; false when stb_image cannot read it.
bool info(const std::uint8_t* bytes, int length, int* width, int* height, int* channels);

// The decoded pixels, `wanted` channels each (0: as stored), or null; free them with release.
std::uint8_t* load(const std::uint8_t* bytes, int length, int* width, int* height, int* channels,
                   int wanted);
void release(std::uint8_t* pixels);

}  // namespace velmo::stb
