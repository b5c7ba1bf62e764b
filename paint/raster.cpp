#include "paint/raster.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velmo::raster {

namespace {

// Products of two 64-bit values; every use below stays far inside its range.
using Wide = __int128;

}  // namespace

namespace detail {

namespace {

constexpr std::int64_t kNever = std::int64_t{1} << 62;

}  // namespace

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

std::int64_t minorOffsetAt(std::int64_t i, std::int64_t d, std::int64_t m) {
  return d == 0 ? 0 : floorQuotient(Wide{2 * m} * i + d, 2 * d);
}

std::int64_t firstStepWithOffset(std::int64_t o, std::int64_t d, std::int64_t m) {
  return o <= 0 ? 0 : m == 0 ? kNever : ceilQuotient(Wide{d} * (2 * o - 1), 2 * m);
}

void keepMinorInWindow(LineLaying& laying) {
  const bool up = laying.step > 0;
  const std::int64_t low = up ? laying.minorLow - laying.minor1 : laying.minor1 - laying.minorHigh;
  const std::int64_t high = up ? laying.minorHigh - laying.minor1 : laying.minor1 - laying.minorLow;
  const std::int64_t d = laying.driveExtent;
  const std::int64_t m = laying.minorExtent;
  laying.first = std::max(laying.first, firstStepWithOffset(low, d, m));
  laying.last = std::min(laying.last, firstStepWithOffset(high + 1, d, m) - 1);
}

LineStart lineStart(std::int64_t index, std::int64_t driveExtent, std::int64_t minorExtent) {
  // index > 0, so driveExtent > 0. The error is that of the step from index to index + 1.
  if (driveExtent <= INT32_MAX && index <= INT32_MAX) {  // every product below 2^63
    const std::int64_t offset = (2 * minorExtent * index + driveExtent) / (2 * driveExtent);
    return {offset, 2 * minorExtent * (index + 1) - driveExtent - 2 * driveExtent * offset};
  }
  const Wide twiceMinor = Wide{2} * minorExtent;
  const Wide offset = (twiceMinor * index + driveExtent) / (Wide{2} * driveExtent);
  const Wide error = twiceMinor * (index + 1) - driveExtent - Wide{2} * driveExtent * offset;
  return {static_cast<std::int64_t>(offset), static_cast<std::int64_t>(error)};
}

void startEdgeBelow(PolygonEdge& edge, std::int64_t t, std::int64_t dx) {
  const Wide product = Wide{t} * dx;
  Wide offset = product / edge.dy;
  if (product % edge.dy > 0) {
    ++offset;
  }
  edge.top = static_cast<std::int32_t>(edge.top + t);
  edge.x += static_cast<std::int64_t>(offset);
  edge.error = static_cast<std::int64_t>(offset * edge.dy - product);
}

}  // namespace detail

// The ellipse of a box w x h pixels runs through the centres of the box's outermost pixels.
// Coordinates are doubled and taken from the box centre, X = 2x - (left + right - 1), so the
// pixel centres of the box lie at X = -(w - 1) .. (w - 1) in steps of 2 (likewise Y) and the
// curve is X^2 / A^2 + Y^2 / B^2 = 1 with A = w - 1, B = h - 1; all tests are exact integers.
//
// In one quadrant every column takes the pixel whose centre lies nearest the curve in that
// column, and every row the pixel nearest it in that row; at a tie the outer pixel wins. The
// union of both samplings is a staircase that is 8-connected (every column and every row of
// the quadrant holds one of its pixels) and runs from the top centre to the side centre. The
// corners that an 8-connected path does not need are then dropped (pixels whose two neighbours
// touch each other). Mirroring the quadrant gives a thin closed ring, symmetric about both axes
// of the box, and for a circle about the diagonals too. The interior of a row is what lies
// between its two runs.
namespace {

constexpr std::int64_t maxEllipseSide = std::int64_t{1} << 20;

struct Doubled {
  std::int64_t x;
  std::int64_t y;
  friend bool operator==(Doubled, Doubled) = default;
};

// The largest v of the parity of `limit` in [limit mod 2, limit] for which fits(v) holds;
// fits holds at the smallest value and stops holding at most once.
template <class Fits>
std::int64_t largestFitting(std::int64_t limit, std::int64_t guess, Fits fits) {
  const std::int64_t low = limit % 2;
  std::int64_t v = std::clamp(guess, low, limit);
  v -= (v - low) % 2;
  while (v + 2 <= limit && fits(v + 2)) {
    v += 2;
  }
  while (v > low && !fits(v)) {
    v -= 2;
  }
  return v;
}

// For the column at x (semi-axes a along x, b along y) the row whose centre lies nearest the
// curve: the highest row whose lower midpoint y - 1 is inside the curve or on it. With the
// axes swapped it gives the column nearest the curve in a row.
std::int64_t nearestOnCurve(std::int64_t x, std::int64_t a, std::int64_t b) {
  const Wide room = Wide{b} * b * (Wide{a} * a - Wide{x} * x);
  auto fits = [&](std::int64_t y) { return y == 0 || Wide{y - 1} * (y - 1) * a * a <= room; };
  const long double share = a == 0 ? 0.0L : static_cast<long double>(x) / a;
  const long double guess = b * std::sqrt(std::max(0.0L, 1.0L - share * share)) + 1.0L;
  return largestFitting(b, std::llround(guess), fits);
}

bool touching(Doubled p, Doubled q) {
  return std::llabs(p.x - q.x) <= 2 && std::llabs(p.y - q.y) <= 2;
}

// The quadrant X >= 0, Y >= 0 of the ring, from (A mod 2, B) to (A, B mod 2).
std::vector<Doubled> quadrant(std::int64_t a, std::int64_t b) {
  std::vector<Doubled> columns;
  for (std::int64_t x = a % 2; x <= a; x += 2) {
    columns.push_back({x, nearestOnCurve(x, a, b)});
  }
  std::vector<Doubled> rows;
  for (std::int64_t y = b; y >= b % 2; y -= 2) {
    rows.push_back({nearestOnCurve(y, b, a), y});
  }
  // Both lists are in staircase order: X ascending, and Y descending within a column.
  auto before = [](Doubled p, Doubled q) { return p.x < q.x || (p.x == q.x && p.y > q.y); };
  std::vector<Doubled> staircase;
  staircase.reserve(columns.size() + rows.size());
  std::merge(columns.begin(), columns.end(), rows.begin(), rows.end(),
             std::back_inserter(staircase), before);
  staircase.erase(std::unique(staircase.begin(), staircase.end()), staircase.end());

  // Greedily drop every pixel whose neighbours in the staircase touch each other.
  std::vector<Doubled> ring;
  ring.reserve(staircase.size());
  ring.push_back(staircase.front());
  for (std::size_t i = 1; i < staircase.size(); ++i) {
    if (i + 1 == staircase.size() || !touching(ring.back(), staircase[i + 1])) {
      ring.push_back(staircase[i]);
    }
  }
  return ring;
}

}  // namespace

std::vector<EllipseRow> ellipseRows(Rect box, const Window& window) {
  const std::int64_t width = std::int64_t{box.right} - box.left;
  const std::int64_t height = std::int64_t{box.bottom} - box.top;
  if (width <= 0 || height <= 0 || width > maxEllipseSide || height > maxEllipseSide) {
    return {};
  }
  const std::int64_t a = width - 1;
  const std::int64_t b = height - 1;
  // The run of the quadrant on each row Y = b mod 2, b mod 2 + 2, ...: lowest and highest X.
  std::vector<std::pair<std::int64_t, std::int64_t>> runs(static_cast<std::size_t>(b / 2 + 1),
                                                          {INT64_MAX, INT64_MIN});
  for (const Doubled p : quadrant(a, b)) {
    auto& run = runs[static_cast<std::size_t>(p.y / 2)];
    run.first = std::min(run.first, p.x);
    run.second = std::max(run.second, p.x);
  }
  const std::int64_t centreX = std::int64_t{box.left} + box.right - 1;
  const std::int64_t firstRow = std::max<std::int64_t>(box.top, window.minY);
  const std::int64_t lastRow = std::min<std::int64_t>(std::int64_t{box.bottom} - 1, window.maxY);
  std::vector<EllipseRow> rows;
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    const std::int64_t rowY = std::llabs(2 * (y - box.top) - b);
    const auto [inner, outer] = runs[static_cast<std::size_t>(rowY / 2)];
    rows.push_back({static_cast<int>(y), static_cast<int>((centreX - outer) / 2),
                    static_cast<int>((centreX - inner) / 2),
                    static_cast<int>((centreX + inner) / 2),
                    static_cast<int>((centreX + outer) / 2)});
  }
  return rows;
}

}  // namespace velmo::raster
