#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "paint/geometry.h"

// Pure rasterising algorithms. Each one reports the pixels of a figure to a callback, as points
// plot(x, y) or as spans span(y, x0, x1) with both ends included, and keeps no state. The
// canvas feeds what they report to its own choke points; tests collect it.
namespace velmo::raster {

// The part of the plane whose pixels are reported, bounds included. It only selects pixels: a
// figure reaching outside it reports exactly the pixels it would have inside anyway.
struct Window {
  int minX = INT_MIN;
  int minY = INT_MIN;
  int maxX = INT_MAX;
  int maxY = INT_MAX;

  bool contains(std::int64_t x, std::int64_t y) const {
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
  }
};

namespace detail {

// The span clipped to the window, reported only when something is left.
template <class Span>
[[gnu::always_inline]] inline void clippedSpan(const Window& window, std::int64_t y,
                                               std::int64_t x0, std::int64_t x1, Span& span) {
  if (y < window.minY || y > window.maxY) {
    return;
  }
  x0 = std::max<std::int64_t>(x0, window.minX);
  x1 = std::min<std::int64_t>(x1, window.maxX);
  if (x0 <= x1) {
    span(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
  }
}

// floor(n / c) and ceil(n / c) for c > 0 of numerators up to some 2^100, saturated at 2^62,
// far beyond any row or step; the division is narrow when it can be, as it mostly is.
std::int64_t floorQuotient(__int128 n, std::int64_t c);
std::int64_t ceilQuotient(__int128 n, std::int64_t c);

// Where a line starts when its first reported pixel is the index'th along the driving axis.
struct LineStart {
  std::int64_t minorOffset;
  std::int64_t error;
};
LineStart lineStart(std::int64_t index, std::int64_t driveExtent, std::int64_t minorExtent);

// An edge of a polygon from a to b (a.y < b.y) as the rows meet it: it crosses the rows from
// top (a.y, or the first row of the window) to bottom - 1 (b.y - 1), on row a.y + t at
// x(t) = a.x + ceil(t * dx / dy), the first pixel centre on or right of the edge. The crossing
// is stepped from row to row in exact integers, keeping error = (x(t) - a.x) * dy - t * dx in
// [0, dy); dx = whole * dy + rest with 0 <= rest < dy. Every value stays within 2^34.
struct PolygonEdge {
  std::int32_t top;
  std::int32_t bottom;
  std::int64_t x;  // the crossing on the edge's current row
  std::int64_t dy;
  std::int64_t whole;
  std::int64_t rest;
  std::int64_t error;

  // Steps to the next row when `active`, without branching: rows meet edges unpredictably.
  void nextRow(bool active) {
    const std::int64_t on = -static_cast<std::int64_t>(active);
    x += whole & on;
    error -= rest & on;
    const std::int64_t below = error >> 63;  // all ones when the error went below 0
    x -= below;
    error += dy & below;
  }
};

// The edge started t > 0 rows below its upper point, exact for all 32-bit vertex coordinates:
// the products need more than 64 bits.
void startEdgeBelow(PolygonEdge& edge, std::int64_t t, std::int64_t dx);

// Sets `edge` to the edge between two points at its first row from firstRow on; a level edge
// crosses no row. It is set in place: a copy of it would read back what was just written.
inline void setPolygonEdge(PolygonEdge& edge, Point a, Point b, std::int64_t firstRow) {
  const bool down = a.y <= b.y;
  const Point upper = down ? a : b;
  const Point lower = down ? b : a;
  const std::int64_t dx = std::int64_t{lower.x} - upper.x;
  const std::int64_t dy = std::int64_t{lower.y} - upper.y;
  edge = {upper.y, lower.y, upper.x, dy, 0, 0, 0};
  // An edge across one row is never stepped; short edges, the most common, need no division,
  // and others seldom a 64-bit one.
  if (dy > 1) {
    if (dx >= 0 && dx < dy) {
      edge.rest = dx;
    } else if (dx < 0 && dx >= -dy) {
      edge.whole = -1;
      edge.rest = dx + dy;
    } else {
      if (dx >= INT32_MIN && dx <= INT32_MAX && dy <= INT32_MAX) {
        edge.whole = static_cast<std::int32_t>(dx) / static_cast<std::int32_t>(dy);
      } else {
        edge.whole = dx / dy;
      }
      edge.rest = dx - edge.whole * dy;
      if (edge.rest < 0) {
        --edge.whole;
        edge.rest += dy;
      }
    }
  }
  if (firstRow > upper.y && dy > 0) {
    startEdgeBelow(edge, firstRow - upper.y, dx);
  }
}

}  // namespace detail

enum class LineEnd { Drawn, Skipped };

namespace detail {

constexpr std::int64_t magnitude(std::int64_t value) {
  return value < 0 ? -value : value;
}

// How line() lays a line: along the driving axis from drive1 to drive1 + driveExtent, the
// minor coordinate starting at minor1 and moving by step; the step indexes first..last lie in
// the window's part of the driving axis (none when first > last), and the one at `to`, left
// out, is `skipped` (-1 when it is drawn).
struct LineLaying {
  bool xDrives;
  std::int64_t drive1;
  std::int64_t minor1;
  std::int64_t driveExtent;
  std::int64_t minorExtent;
  std::int64_t step;
  std::int64_t skipped;
  std::int64_t first;
  std::int64_t last;
  std::int64_t minorLow;  // the window's range of the minor coordinate
  std::int64_t minorHigh;
};

constexpr LineLaying layLine(Point from, Point to, LineEnd end, const Window& window) {
  const std::int64_t extentX = magnitude(std::int64_t{to.x} - from.x);
  const std::int64_t extentY = magnitude(std::int64_t{to.y} - from.y);
  const bool xDrives = extentX >= extentY;
  std::int64_t drive1 = xDrives ? from.x : from.y;
  std::int64_t minor1 = xDrives ? from.y : from.x;
  std::int64_t drive2 = xDrives ? to.x : to.y;
  std::int64_t minor2 = xDrives ? to.y : to.x;
  const bool reversed = drive1 > drive2;
  if (reversed) {
    std::swap(drive1, drive2);
    std::swap(minor1, minor2);
  }
  const std::int64_t driveExtent = drive2 - drive1;
  return {xDrives,
          drive1,
          minor1,
          driveExtent,
          xDrives ? extentY : extentX,
          minor2 > minor1 ? 1 : -1,
          end == LineEnd::Drawn ? -1
          : reversed            ? 0
                                : driveExtent,
          std::max<std::int64_t>(0, (xDrives ? window.minX : window.minY) - drive1),
          std::min(driveExtent, (xDrives ? window.maxX : window.maxY) - drive1),
          xDrives ? window.minY : window.minX,
          xDrives ? window.maxY : window.maxX};
}

// A line's steps in closed form, for driveExtent d and minorExtent m: step i has the minor
// offset floor((2 m i + d) / (2 d)), and the first step with offset o >= 1 is
// ceil(d (2 o - 1) / (2 m)) (none, a step far beyond any line, when m is 0).
std::int64_t minorOffsetAt(std::int64_t i, std::int64_t d, std::int64_t m);
std::int64_t firstStepWithOffset(std::int64_t o, std::int64_t d, std::int64_t m);

// Narrows the laying's steps to those whose minor coordinate lies in the window's minor range,
// so that a line from far off the window starts at its edge rather than walking to it.
void keepMinorInWindow(LineLaying& laying);

// The walk of line() below; byPlace reports each pixel's place y * stride + x instead.
template <bool byPlace = false, class Plot>
constexpr void walkLine(Point from, Point to, LineEnd end, const Window& window, Plot&& plot,
                        std::uint64_t stride = 0) {
  LineLaying laying = layLine(from, to, end, window);
  const std::int64_t minor2 = laying.minor1 + laying.step * laying.minorExtent;
  if (std::min(laying.minor1, minor2) < laying.minorLow ||
      std::max(laying.minor1, minor2) > laying.minorHigh) {
    keepMinorInWindow(laying);
  }
  const std::int64_t first = laying.first;
  const std::int64_t last = laying.last;
  if (first > last) {
    return;
  }
  const bool xDrives = laying.xDrives;
  const std::int64_t drive1 = laying.drive1;
  const std::int64_t driveExtent = laying.driveExtent;
  const std::int64_t minorExtent = laying.minorExtent;
  const std::int64_t step = laying.step;
  const std::int64_t skipped = laying.skipped;
  LineStart start = first == 0 ? detail::LineStart{0, 2 * minorExtent - driveExtent}
                               : lineStart(first, driveExtent, minorExtent);
  std::int64_t minor = laying.minor1 + step * start.minorOffset;
  std::int64_t error = start.error;
  const std::int64_t stepError = 2 * (minorExtent - driveExtent);
  const std::int64_t twiceDrive = 2 * driveExtent;
  // The place steps along with the pixel, in unsigned arithmetic, which wraps for steps back.
  const auto wrapped = [](std::int64_t value) { return static_cast<std::uint64_t>(value); };
  const std::uint64_t driveStride = xDrives ? 1 : stride;
  const std::uint64_t minorStride = xDrives ? wrapped(step) * stride : wrapped(step);
  std::uint64_t place = xDrives ? wrapped(minor) * stride + wrapped(drive1 + first)
                                : wrapped(drive1 + first) * stride + wrapped(minor);
  // One loop for each driving axis, chosen once rather than at every pixel; every step lies in
  // the window. The minor step is taken with a mask: the compiler branches on a plain choice,
  // and the branch, following the slope, is mispredicted often. Not stepping adds twice the
  // drive extent to the stepping error, which keeps the chain from one error to the next short.
  const auto walk = [&](auto xDriving) {
    for (std::int64_t i = first;; ++i) {
      if (i != skipped) {
        if constexpr (byPlace) {
          plot(static_cast<std::size_t>(place));
        } else if constexpr (xDriving) {
          plot(static_cast<int>(drive1 + i), static_cast<int>(minor));
        } else {
          plot(static_cast<int>(minor), static_cast<int>(drive1 + i));
        }
      }
      if (i == last) {
        break;
      }
      const std::int64_t keepMask = error >> 63;  // all ones when the error is below 0
      const std::int64_t stepped = error + stepError;
      minor += step & ~keepMask;
      if constexpr (byPlace) {
        place += driveStride + (minorStride & ~wrapped(keepMask));
      }
      error = stepped + (twiceDrive & keepMask);
    }
  };
  if (xDrives) {
    walk(std::true_type{});
  } else {
    walk(std::false_type{});
  }
}

}  // namespace detail

// A Bresenham line from `from` to `to`, one pixel per step of the driving axis: X drives when
// |dx| >= |dy| (so equal extents go to X), else Y. The line is always laid from the end with
// the smaller driving coordinate, and the minor coordinate steps when the error is zero or
// more; in closed form the pixel i steps along the driving axis is minor offset
// floor((2 * minorExtent * i + driveExtent) / (2 * driveExtent)), the exact offset rounded with
// halves away from the starting end. A line and its reverse are therefore the same pixels.
// With LineEnd::Skipped the pixel at `to` is left out (so a line to itself draws nothing).
// Pixels are reported in laying order; only the steps whose pixels lie in the window are
// walked, the first of them found in closed form.
template <class Plot>
void line(Point from, Point to, LineEnd end, const Window& window, Plot&& plot) {
  detail::walkLine(from, to, end, window, plot);
}

// The pixels line() reports, in the same order, as their places y * stride + x in a grid of
// rows `stride` apart, for a window at x, y >= 0: a walk over a buffer so needs no product at
// every pixel.
template <class Visit>
void linePlaces(Point from, Point to, LineEnd end, const Window& window, std::size_t stride,
                Visit&& visit) {
  detail::walkLine<true>(from, to, end, window, visit, stride);
}

// The box with its corners in any order, as left <= right and top <= bottom; right and bottom
// stay excluded.
inline Rect normalized(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The outline of a normalized box: its first and last column and row (right and bottom
// excluded), each pixel reported once. A box of width or height 0 has none.
template <class Span>
void rectangleOutline(Rect box, const Window& window, Span&& span) {
  const std::int64_t left = box.left;
  const std::int64_t right = std::int64_t{box.right} - 1;
  const std::int64_t top = box.top;
  const std::int64_t bottom = std::int64_t{box.bottom} - 1;
  if (right < left || bottom < top) {
    return;
  }
  detail::clippedSpan(window, top, left, right, span);
  const std::int64_t firstSide = std::max<std::int64_t>(top + 1, window.minY);
  const std::int64_t lastSide = std::min<std::int64_t>(bottom - 1, window.maxY);
  for (std::int64_t y = firstSide; y <= lastSide; ++y) {
    detail::clippedSpan(window, y, left, left, span);
    if (right > left) {
      detail::clippedSpan(window, y, right, right, span);
    }
  }
  if (bottom > top) {
    detail::clippedSpan(window, bottom, left, right, span);
  }
}

// What lies inside the outline of a normalized box, one span per row.
template <class Span>
void rectangleInterior(Rect box, const Window& window, Span&& span) {
  const std::int64_t firstRow = std::max<std::int64_t>(std::int64_t{box.top} + 1, window.minY);
  const std::int64_t lastRow = std::min<std::int64_t>(std::int64_t{box.bottom} - 2, window.maxY);
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    detail::clippedSpan(window, y, std::int64_t{box.left} + 1, std::int64_t{box.right} - 2, span);
  }
}

// One row of an ellipse outline: a run of pixels on the right and its mirror image on the
// left. In the top and bottom rows the two runs meet and form one.
struct EllipseRow {
  int y;
  int outerLeft;
  int innerLeft;
  int innerRight;
  int outerRight;

  bool joined() const { return std::int64_t{innerLeft} + 1 >= innerRight; }

  template <class Span>
  void outline(const Window& window, Span&& span) const {
    if (joined()) {
      detail::clippedSpan(window, y, outerLeft, outerRight, span);
    } else {
      detail::clippedSpan(window, y, outerLeft, innerLeft, span);
      detail::clippedSpan(window, y, innerRight, outerRight, span);
    }
  }
  // The pixels between the two runs: the ellipse's interior on this row.
  template <class Span>
  void interior(const Window& window, Span&& span) const {
    if (!joined()) {
      detail::clippedSpan(window, y, std::int64_t{innerLeft} + 1, std::int64_t{innerRight} - 1,
                          span);
    }
  }
};

// The rows of the ellipse inscribed in a normalized box, within the window's rows, top down.
// The outline is a thin closed ring symmetric about both axes of the box that touches all four
// sides of the box; see raster.cpp for how it is found. Boxes with a side of 0 give nothing,
// and so do boxes of more than 2^20 pixels a side, far beyond any bitmap.
std::vector<EllipseRow> ellipseRows(Rect box, const Window& window);

// The interior of a polygon: the pixels whose centres lie inside it by the even-odd rule, as
// spans. A pixel is the point at its integer coordinates; on an edge the rule is half-open,
// left and top inside, right and bottom outside, so the square (0,0) (4,0) (4,4) (0,4) fills
// x 0..3, y 0..3. Fewer than 3 points enclose nothing.
namespace detail {

// The window's rows first..last that a polygon's interior may report spans on; none
// (first > last) for fewer than 3 points or points wholly above, below or beside the window.
struct RowRange {
  std::int64_t first;
  std::int64_t last;
};

template <std::size_t Extent>
RowRange interiorRows(std::span<const Point, Extent> points, const Window& window) {
  if (points.size() < 3) {
    return {0, -1};
  }
  const auto [lowest, highest] = std::minmax_element(
      points.begin(), points.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
  const std::int64_t firstRow = std::max<std::int64_t>(lowest->y, window.minY);
  const std::int64_t lastRow = std::min<std::int64_t>(std::int64_t{highest->y} - 1, window.maxY);
  // Interior spans lie within the points' x-range less its right end; a polygon wholly beside
  // the window would otherwise walk every row of it for nothing.
  const auto [leftmost, rightmost] = std::minmax_element(
      points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
  if (leftmost->x > window.maxX || std::int64_t{rightmost->x} - 1 < window.minX) {
    return {0, -1};
  }
  return {firstRow, lastRow};
}

// polygonInterior for a number of points known at compile time (Extent) or not.
template <std::size_t Extent, class Span>
void polygonRows(std::span<const Point, Extent> points, const Window& window, Span& span) {
  const std::size_t count = points.size();
  const auto [firstRow, lastRow] = interiorRows(points, window);
  if (firstRow > lastRow) {
    return;
  }
  // Every edge, stepped along with the rows it crosses, and the crossings of a row.
  std::array<PolygonEdge, 16> localEdges;
  std::array<std::int64_t, 16> localCrossings;
  std::vector<PolygonEdge> heapEdges;
  std::vector<std::int64_t> heapCrossings;
  std::span<PolygonEdge> edges{localEdges};
  std::span<std::int64_t> crossings{localCrossings};
  if (count > localEdges.size()) {
    heapEdges.resize(count);
    heapCrossings.resize(count);
    edges = heapEdges;
    crossings = heapCrossings;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const Point a = points[i];
    const Point b = points[i + 1 == count ? 0 : i + 1];
    setPolygonEdge(edges[i], a, b, firstRow);
  }
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < count; ++i) {
      PolygonEdge& edge = edges[i];
      const bool active = (y >= edge.top) & (y < edge.bottom);
      crossings[found] = edge.x;
      found += active;
      edge.nextRow(active);
    }
    // Rows cross few edges (two for a convex polygon), so an insertion sort does.
    if (found == 2) {
      const std::int64_t left = std::min(crossings[0], crossings[1]);
      crossings[1] = std::max(crossings[0], crossings[1]);
      crossings[0] = left;
    } else {
      for (std::size_t i = 1; i < found; ++i) {
        for (std::size_t j = i; j > 0 && crossings[j - 1] > crossings[j]; --j) {
          std::swap(crossings[j - 1], crossings[j]);
        }
      }
    }
    for (std::size_t i = 0; i + 1 < found; i += 2) {
      clippedSpan(window, y, crossings[i], crossings[i + 1] - 1, span);
    }
  }
}

}  // namespace detail

template <class Span>
void polygonInterior(std::span<const Point> points, const Window& window, Span&& span) {
  // Quadrilaterals, the most common (frame and ring bands, turned text cells), get the loops
  // over their points unrolled.
  if (points.size() == 4) {
    detail::polygonRows(std::span<const Point, 4>(points.data(), 4), window, span);
  } else {
    detail::polygonRows(points, window, span);
  }
}

// The closed outline of a polygon: a line from each point to the next and from the last back
// to the first, each without its end pixel, so every point is lit once by the edge leaving it.
// A polygon whose points are all the same point is that one pixel.
namespace detail {

// Whether all the (one or more) points are the first one.
template <std::size_t Extent>
bool onePoint(std::span<const Point, Extent> points) {
  return std::all_of(points.begin(), points.end(),
                     [&](const Point& p) { return p == points.front(); });
}

// polygonOutline for a number of points known at compile time (Extent) or not.
template <std::size_t Extent, class Plot>
void polygonLines(std::span<const Point, Extent> points, const Window& window, Plot& plot) {
  if (onePoint(points)) {
    if (window.contains(points.front().x, points.front().y)) {
      plot(points.front().x, points.front().y);
    }
    return;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point from = points[i];
    const Point to = points[i + 1 == points.size() ? 0 : i + 1];
    walkLine(from, to, LineEnd::Skipped, window, plot);
  }
}

}  // namespace detail

template <class Plot>
void polygonOutline(std::span<const Point> points, const Window& window, Plot&& plot) {
  if (points.empty()) {
    return;
  }
  if (points.size() == 4) {
    detail::polygonLines(std::span<const Point, 4>(points.data(), 4), window, plot);
  } else {
    detail::polygonLines(points, window, plot);
  }
}

}  // namespace velmo::raster
