#pragma once

#include <cstddef>

// Pages for pixel blocks straight from the system, all given at once: one file for each system
// (pixel_pages_posix.cpp, pixel_pages_windows.cpp; the CMake list picks one).
namespace velmo::pixel_memory {

void* systemPages(std::size_t bytes);  // nullptr when the system has none
void returnSystemPages(void* block, std::size_t bytes);

}  // namespace velmo::pixel_memory
