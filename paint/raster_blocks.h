#pragma once

#include <span>
#include <vector>

#include "paint/geometry.h"
#include "paint/raster.h"

// The pixels of a polygon's interior and of a line as blocks: rectangles of whole pixels that
// together light exactly what polygonInterior() and line() report within the window. A long,
// steep edge meets every row at one of a few places, so where the rasterisers report a span or
// a pixel on each of thousands of rows, a few blocks say the same. Blocks are appended to
// `blocks`, never empty, inside the window (which must end below INT_MAX in both directions,
// as a bitmap's does); they may overlap one another.
namespace velmo::raster {

void polygonInteriorBlocks(std::span<const Point> points, const Window& window,
                           std::vector<Rect>& blocks);

void lineBlocks(Point from, Point to, LineEnd end, const Window& window, std::vector<Rect>& blocks);

// The blocks of polygonOutline(): each edge's line without its end pixel.
void polygonOutlineBlocks(std::span<const Point> points, const Window& window,
                          std::vector<Rect>& blocks);

}  // namespace velmo::raster
