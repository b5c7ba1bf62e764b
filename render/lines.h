#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/canvas.h"

namespace velmo {

// The blocks of a line from (x1, y1) to (x2, y2), both ends included, in the order they are
// laid: a Bresenham walk from the end with the smaller driving coordinate (equal extents drive
// along X), stepping the minor coordinate whenever the error is zero or more, so a line and
// its reverse give the same blocks. The ends may be any 32-bit values: extents and error are
// kept in 64 bits, so they are exact and never overflow.
template <class Emit>
void forEachLineBlock(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      Emit&& emit) {
  const std::int64_t extentX = std::llabs(std::int64_t{x2} - x1);
  const std::int64_t extentY = std::llabs(std::int64_t{y2} - y1);
  const bool xDrives = extentX >= extentY;
  // Work in (driving, minor) coordinates and map back on every emitted block.
  std::int64_t drive1 = xDrives ? x1 : y1;
  std::int64_t minor1 = xDrives ? y1 : x1;
  std::int64_t drive2 = xDrives ? x2 : y2;
  std::int64_t minor2 = xDrives ? y2 : x2;
  if (drive1 > drive2) {
    std::swap(drive1, drive2);
    std::swap(minor1, minor2);
  }
  const std::int64_t step = minor2 > minor1 ? 1 : -1;
  const std::int64_t driveExtent = drive2 - drive1;
  const std::int64_t minorExtent = xDrives ? extentY : extentX;
  std::int64_t error = 2 * minorExtent - driveExtent;
  auto put = [&](std::int64_t drive, std::int64_t minor) {
    const auto d = static_cast<std::int32_t>(drive);
    const auto m = static_cast<std::int32_t>(minor);
    if (xDrives) {
      emit(d, m);
    } else {
      emit(m, d);
    }
  };
  std::int64_t minor = minor1;
  put(drive1, minor);
  for (std::int64_t drive = drive1 + 1; drive <= drive2; ++drive) {
    if (error >= 0) {
      minor += step;
      error += 2 * (minorExtent - driveExtent);
    } else {
      error += 2 * minorExtent;
    }
    put(drive, minor);
  }
}

// Sets (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1) to the pen colour, in that order, one
// pixel at a time; the canvas clips what falls outside it.
void plotdot(Canvas& canvas, std::int32_t x, std::int32_t y);

// A line of plotdot blocks in the pen colour from (x1, y1) to (x2, y2), both ends included;
// the border line and the underlines are two pixels wide this way. A seal drawn K times finer
// lays blocks of side 2 K instead (blockSide), each filled row by row from (x, y).
void plotline(Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t blockSide = 2);

}  // namespace velmo
