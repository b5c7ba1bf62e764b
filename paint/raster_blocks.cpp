#include "paint/raster_blocks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace velmo::raster {

namespace {

using Wide = __int128;

// Far beyond any row or step index a figure can have, and still far from overflow.
constexpr std::int64_t kNever = std::int64_t{1} << 62;

// floor(n / c) and ceil(n / c) for c > 0, saturated far beyond any row or step; the
// division is narrow when it can be, as it mostly is.
std::int64_t floorQuotient(Wide n, std::int64_t c) {
  if (n >= INT64_MIN && n <= INT64_MAX) {
    const auto narrow = static_cast<std::int64_t>(n);
    return narrow / c - (narrow % c < 0 ? 1 : 0);
  }
  const Wide quotient = n / c - (n % c < 0 ? 1 : 0);
  return static_cast<std::int64_t>(std::clamp<Wide>(quotient, -kNever, kNever));
}

std::int64_t ceilQuotient(Wide n, std::int64_t c) {
  return -floorQuotient(-n, c);
}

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

  void start(std::int64_t row, std::int64_t low, std::int64_t high) {
    const std::int64_t t = row - top;
    crossing = std::clamp(x0 + ceilQuotient(Wide{t} * dx, dy), low, high);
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

void polygonInteriorBlocks(std::span<const Point> points, const Window& window,
                           std::vector<Rect>& blocks) {
  const auto [firstRow, lastRow] = detail::interiorRows(points, window);
  if (firstRow > lastRow) {
    return;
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
}

void lineBlocks(Point from, Point to, LineEnd end, const Window& window,
                std::vector<Rect>& blocks) {
  const detail::LineLaying line = detail::layLine(from, to, end, window);
  if (line.first > line.last) {
    return;
  }
  // The pixel i steps along has minor offset floor((2 m i + d) / (2 d)); the first step with
  // offset o >= 1 is ceil(d (2 o - 1) / (2 m)). Each offset the window holds is one block.
  const std::int64_t d = line.driveExtent;
  const std::int64_t m = line.minorExtent;
  const auto offsetAt = [&](std::int64_t i) {
    return d == 0 ? 0 : floorQuotient(Wide{2 * m} * i + d, 2 * d);
  };
  const auto firstStepOf = [&](std::int64_t o) {
    return o <= 0 ? 0 : m == 0 ? kNever : ceilQuotient(Wide{d} * (2 * o - 1), 2 * m);
  };
  const bool up = line.step > 0;
  const std::int64_t lowOffset = up ? line.minorLow - line.minor1 : line.minor1 - line.minorHigh;
  const std::int64_t highOffset = up ? line.minorHigh - line.minor1 : line.minor1 - line.minorLow;
  const std::int64_t lastOffset = std::min(offsetAt(line.last), highOffset);
  std::int64_t offset = std::max(offsetAt(line.first), lowOffset);
  for (std::int64_t start = firstStepOf(offset); offset <= lastOffset; ++offset) {
    const std::int64_t next = firstStepOf(offset + 1);
    std::int64_t i0 = std::max(line.first, start);
    std::int64_t i1 = std::min(line.last, next - 1);
    start = next;
    i0 += i0 == line.skipped ? 1 : 0;
    i1 -= i1 == line.skipped ? 1 : 0;
    if (i0 > i1) {
      continue;
    }
    const auto minor = static_cast<int>(line.minor1 + line.step * offset);
    const auto drive0 = static_cast<int>(line.drive1 + i0);
    const auto drive1 = static_cast<int>(line.drive1 + i1 + 1);
    blocks.push_back(line.xDrives ? Rect{drive0, minor, drive1, minor + 1}
                                  : Rect{minor, drive0, minor + 1, drive1});
  }
}

void polygonOutlineBlocks(std::span<const Point> points, const Window& window,
                          std::vector<Rect>& blocks) {
  if (points.empty()) {
    return;
  }
  if (detail::onePoint(points)) {
    const Point p = points.front();
    if (window.contains(p.x, p.y)) {
      blocks.push_back({p.x, p.y, p.x + 1, p.y + 1});
    }
    return;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    lineBlocks(points[i], points[i + 1 == points.size() ? 0 : i + 1], LineEnd::Skipped, window,
               blocks);
  }
}

}  // namespace velmo::raster
