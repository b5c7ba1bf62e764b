#include "paint/raster_blocks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace velmo::raster {

namespace {

using Wide = __int128;
using detail::ceilQuotient;
using detail::floorQuotient;

// Far beyond any row a figure can have, and still far from overflow.
constexpr std::int64_t kNever = std::int64_t{1} << 62;

// A polygon edge as the rows meet it (see PolygonEdge): rows top..bottom - 1, on row top + t
// at x0 + ceil(t * dx / dy). Its crossing is kept clamped to low..high, the window's columns
// and the one past them: a crossing beside the window bounds the same spans wherever it lies,
// so the clamped crossing changes only while the edge runs through the window.
struct CrossingEdge {
  std::int64_t top;
  std::int64_t bottom;
  std::int64_t x0;
  std::int64_t dx;
  std::int64_t dy;
  std::int64_t crossing = 0;  // the clamped crossing on the current row
  std::int64_t change = 0;    // the next row at which the edge starts, ends or moves

  std::int64_t crossingAt(std::int64_t row, std::int64_t low, std::int64_t high) const {
    return std::clamp(x0 + ceilQuotient(Wide{row - top} * dx, dy), low, high);
  }

  void start(std::int64_t row, std::int64_t low, std::int64_t high) {
    crossing = crossingAt(row, low, high);
    // The first t' after t whose crossing lies beyond the clamped one, on its side of travel.
    std::int64_t next = kNever;
    if (dx > 0 && crossing < high) {
      // ceil(t' dx / dy) >= crossing + 1 - x0
      next = floorQuotient(Wide{crossing - x0} * dy, dx) + 1;
    } else if (dx < 0 && crossing > low) {
      // ceil(t' dx / dy) <= crossing - 1 - x0
      next = ceilQuotient(Wide{x0 - crossing + 1} * dy, -dx);
    }
    change = std::min(bottom, top + next);
  }
};

}  // namespace

std::int64_t largerSideInWindow(std::span<const Point> points, const Window& window) {
  const auto [left, right] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x; });
  const auto [top, bottom] =
      std::minmax_element(points.begin(), points.end(), [](Point a, Point b) { return a.y < b.y; });
  const std::int64_t width =
      std::min<std::int64_t>(right->x, window.maxX) - std::max<std::int64_t>(left->x, window.minX);
  const std::int64_t height =
      std::min<std::int64_t>(bottom->y, window.maxY) - std::max<std::int64_t>(top->y, window.minY);
  return width < 0 || height < 0 ? -1 : std::max(width, height);
}

bool polygonInteriorBlocks(std::span<const Point> points, const Window& window,
                           std::vector<Rect>& blocks, std::size_t limit) {
  const auto [firstRow, lastRow] = detail::interiorRows(points, window);
  if (firstRow > lastRow) {
    return true;
  }
  const std::int64_t low = window.minX;
  const std::int64_t high = std::int64_t{window.maxX} + 1;
  std::vector<CrossingEdge> edges;
  edges.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point a = points[i];
    const Point b = points[i + 1 == points.size() ? 0 : i + 1];
    const Point upper = a.y <= b.y ? a : b;
    const Point lower = a.y <= b.y ? b : a;
    // A level edge crosses no row; nor do edges wholly above or below the rows drawn.
    if (upper.y == lower.y || lower.y <= firstRow || upper.y > lastRow) {
      continue;
    }
    CrossingEdge edge{upper.y, lower.y, upper.x, std::int64_t{lower.x} - upper.x,
                      std::int64_t{lower.y} - upper.y};
    if (edge.top <= firstRow) {
      edge.start(firstRow, low, high);
    } else {
      edge.change = edge.top;
    }
    edges.push_back(edge);
  }
  // Every block but the first of a span follows a move of an edge's clamped crossing, so the
  // moves over the rows drawn tell a polygon of too many blocks before any is made.
  if (limit != SIZE_MAX) {
    std::int64_t moves = 0;
    for (const CrossingEdge& edge : edges) {
      moves += std::abs(edge.crossingAt(std::min(edge.bottom - 1, lastRow), low, high) -
                        edge.crossingAt(std::max(edge.top, firstRow), low, high));
    }
    if (static_cast<std::uint64_t>(moves) > limit - blocks.size()) {
      return false;
    }
  }
  std::vector<std::int64_t> crossings;
  crossings.reserve(edges.size());
  // From row to row at which some edge starts, ends or moves, the spans stay as they are.
  for (std::int64_t y = firstRow; y <= lastRow;) {
    std::int64_t until = lastRow + 1;
    crossings.clear();
    for (const CrossingEdge& edge : edges) {
      until = std::min(until, edge.change);
      if (edge.top <= y && y < edge.bottom) {
        crossings.push_back(edge.crossing);
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      if (crossings[i] < crossings[i + 1]) {
        if (blocks.size() == limit) {
          return false;
        }
        blocks.push_back({static_cast<int>(crossings[i]), static_cast<int>(y),
                          static_cast<int>(crossings[i + 1]), static_cast<int>(until)});
      }
    }
    y = until;
    for (CrossingEdge& edge : edges) {
      if (edge.change != y) {
        continue;
      }
      if (y < edge.bottom) {
        edge.start(y, low, high);
      } else {
        edge.change = kNever;
      }
    }
  }
  return true;
}

bool lineBlocks(Point from, Point to, LineEnd end, const Window& window, std::vector<Rect>& blocks,
                std::size_t limit) {
  detail::LineLaying line = detail::layLine(from, to, end, window);
  detail::keepMinorInWindow(line);
  if (line.first > line.last) {
    return true;
  }
  // Each minor offset of the steps kept is one block.
  const std::int64_t d = line.driveExtent;
  const std::int64_t m = line.minorExtent;
  const std::int64_t lastOffset = detail::minorOffsetAt(line.last, d, m);
  std::int64_t offset = detail::minorOffsetAt(line.first, d, m);
  if (static_cast<std::uint64_t>(lastOffset - offset) >= limit - blocks.size()) {
    return false;
  }
  for (std::int64_t start = line.first; offset <= lastOffset; ++offset) {
    const std::int64_t next = detail::firstStepWithOffset(offset + 1, d, m);
    std::int64_t i0 = start;
    std::int64_t i1 = std::min(line.last, next - 1);
    start = next;
    i0 += i0 == line.skipped ? 1 : 0;
    i1 -= i1 == line.skipped ? 1 : 0;
    if (i0 > i1) {
      continue;
    }
    if (blocks.size() == limit) {
      return false;
    }
    const auto minor = static_cast<int>(line.minor1 + line.step * offset);
    const auto drive0 = static_cast<int>(line.drive1 + i0);
    const auto drive1 = static_cast<int>(line.drive1 + i1 + 1);
    blocks.push_back(line.xDrives ? Rect{drive0, minor, drive1, minor + 1}
                                  : Rect{minor, drive0, minor + 1, drive1});
  }
  return true;
}

bool polygonOutlineBlocks(std::span<const Point> points, const Window& window,
                          std::vector<Rect>& blocks, std::size_t limit) {
  if (points.empty()) {
    return true;
  }
  if (detail::onePoint(points)) {
    const Point p = points.front();
    if (!window.contains(p.x, p.y)) {
      return true;
    }
    if (blocks.size() == limit) {
      return false;
    }
    blocks.push_back({p.x, p.y, p.x + 1, p.y + 1});
    return true;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!lineBlocks(points[i], points[i + 1 == points.size() ? 0 : i + 1], LineEnd::Skipped, window,
                    blocks, limit)) {
      return false;
    }
  }
  return true;
}

}  // namespace velmo::raster
