#pragma once

// Pixel pictures: a small part of a bitmap written as rows of text, one character per pixel,
// rows top to bottom, so that a test shows the pixels it expects:
//
//   EXPECT_TRUE(matchesPicture(canvas.bitmap(), {3, 2}, {"..#..",
//                                                         ".#.#.",
//                                                         "#...#"}));
//
// compares the 5 x 3 pixels whose top-left corner is (3, 2). The characters:
//   '.'  white (0x00FFFFFF)
//   '#'  the ink colour (black unless another is given)
//   '+'  any other colour (only ever shown, for pixels that are neither)
//   ' '  outside the bitmap (only ever shown)
//   '?'  in an expected picture: any pixel, not compared
// A failure prints the expected and the actual picture side by side.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paint/bitmap.h"
#include "paint/geometry.h"

namespace velmo::test {

using Picture = std::vector<std::string>;

// The width x height pixels of `bitmap` from `origin` as a picture.
inline Picture pictureOf(const Bitmap& bitmap, Point origin, int width, int height,
                         Color ink = clBlack) {
  Picture rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const Color c = bitmap.pixel(origin.x + x, origin.y + y);
      row += c == clNone ? ' ' : c == ink ? '#' : c == clWhite ? '.' : '+';
    }
    rows.push_back(row);
  }
  return rows;
}

inline testing::AssertionResult matchesPicture(const Bitmap& bitmap, Point origin,
                                               const Picture& expected, Color ink = clBlack) {
  const int width = expected.empty() ? 0 : static_cast<int>(expected.front().size());
  const Picture actual = pictureOf(bitmap, origin, width, static_cast<int>(expected.size()), ink);
  bool same = true;
  for (std::size_t y = 0; y < expected.size(); ++y) {
    for (std::size_t x = 0; x < expected[y].size(); ++x) {
      same = same && (expected[y][x] == '?' || expected[y][x] == actual[y][x]);
    }
    same = same && expected[y].size() == actual[y].size();
  }
  if (same) {
    return testing::AssertionSuccess();
  }
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "pixels from (" << origin.x << ", " << origin.y << ")\nexpected | actual\n";
  for (std::size_t y = 0; y < expected.size(); ++y) {
    failure << expected[y] << " | " << actual[y] << (expected[y] == actual[y] ? "" : "  <") << "\n";
  }
  return failure;
}

// Paints a picture onto the bitmap: '.' white, '#' ink; every other character leaves its pixel.
inline void paintPicture(Bitmap& bitmap, Point origin, const Picture& rows, Color ink = clBlack) {
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      if (c == '.' || c == '#') {
        bitmap.setPixel(origin.x + static_cast<int>(x), origin.y + static_cast<int>(y),
                        c == '#' ? ink : clWhite);
      }
    }
  }
}

}  // namespace velmo::test
