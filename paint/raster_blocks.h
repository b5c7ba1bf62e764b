#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "paint/geometry.h"
#include "paint/raster.h"

// The pixels of a polygon's interior and of a line as blocks: rectangles of whole pixels that
// together light exactly what polygonInterior() and line() report within the window. A long,
// steep edge meets every row at one of a few places, so where the rasterisers report a span or
// a pixel on each of thousands of rows, a few blocks say the same. Blocks are appended to
// `blocks`, never empty, inside the window (which must end below INT_MAX in both directions,
// as a bitmap's does); they may overlap one another. Where a figure crosses its rows at a new
// place on each, it takes a block a row: a caller that would rather walk it stops at `limit`
// blocks held, and the functions then give false, some of the blocks appended.
namespace velmo::raster {

bool polygonInteriorBlocks(std::span<const Point> points, const Window& window,
                           std::vector<Rect>& blocks, std::size_t limit = SIZE_MAX);

bool lineBlocks(Point from, Point to, LineEnd end, const Window& window, std::vector<Rect>& blocks,
                std::size_t limit = SIZE_MAX);

// The larger side, less one, of the part of the (one or more) points' bounding box inside the
// window; negative when the box misses the window. What walking the figure costs grows with it.
std::int64_t largerSideInWindow(std::span<const Point> points, const Window& window);

// The blocks of polygonOutline(): each edge's line without its end pixel.
bool polygonOutlineBlocks(std::span<const Point> points, const Window& window,
                          std::vector<Rect>& blocks, std::size_t limit = SIZE_MAX);

}  // namespace velmo::raster
