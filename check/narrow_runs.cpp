#include "check/narrow_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velmo {

namespace {

constexpr std::int32_t kNearbyReach = 8;

struct Piece {
  int left;
  int top;
  int right;
  int bottom;
  std::size_t deepest;  // the cell deepest inside the set
};

// The 8-connected piece of `residue` holding `start`, cleared from it as it is walked.
Piece walkPiece(PixelMask& residue, std::size_t start, const std::vector<std::int32_t>& depth,
                std::vector<std::size_t>& stack) {
  const int width = residue.width;
  Piece piece{residue.width, residue.height, -1, -1, start};
  stack.assign(1, start);
  residue.cells[start] = 0;
  while (!stack.empty()) {
    const std::size_t cell = stack.back();
    stack.pop_back();
    const int x = static_cast<int>(cell % width);
    const int y = static_cast<int>(cell / width);
    piece.left = std::min(piece.left, x);
    piece.right = std::max(piece.right, x);
    piece.top = std::min(piece.top, y);
    piece.bottom = std::max(piece.bottom, y);
    if (depth[cell] > depth[piece.deepest]) {
      piece.deepest = cell;
    }
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, residue.height - 1); ++ny) {
      for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
        const std::size_t next = static_cast<std::size_t>(ny) * width + nx;
        if (residue.cells[next] != 0) {
          residue.cells[next] = 0;
          stack.push_back(next);
        }
      }
    }
  }
  return piece;
}

}  // namespace

std::vector<NarrowRun> narrowRuns(const PixelMask& set, double width, bool edgeIsOutside) {
  const double radiusSquared = width * width / 4;
  // Nothing farther than the radius matters: a pixel that deep is a disc's centre. Looking
  // no further than that along the rows pays while the radius is a few pixels (a line's limit);
  // a gap's or a rubber line's wider radius is cheaper through the whole envelope.
  const auto radius = static_cast<std::int32_t>(std::ceil(width / 2)) + 1;
  const std::int32_t reach = radius <= kNearbyReach ? radius : kFar;
  const std::vector<std::int32_t> depth = squaredDistanceToOutside(set, edgeIsOutside, reach);
  // The centres of the discs that fit are the pixels at least the radius from everything
  // outside; the distances to the nearest centre are those to the outside of the rest.
  PixelMask notCentres(set.width, set.height);
  for (std::size_t i = 0; i < depth.size(); ++i) {
    notCentres.cells[i] = set.cells[i] != 0 && depth[i] >= radiusSquared ? 0 : 1;
  }
  // The discs round the centres cover what lies within the radius; the rest of the set is
  // narrow.
  const std::vector<std::int32_t> toCentre = squaredDistanceToOutside(notCentres, false, reach);
  PixelMask residue(set.width, set.height);
  for (std::size_t i = 0; i < depth.size(); ++i) {
    residue.cells[i] = set.cells[i] != 0 && toCentre[i] > radiusSquared ? 1 : 0;
  }
  std::vector<NarrowRun> runs;
  std::vector<std::size_t> stack;
  for (std::size_t i = 0; i < residue.cells.size(); ++i) {
    if (residue.cells[i] == 0) {
      continue;
    }
    const Piece piece = walkPiece(residue, i, depth, stack);
    const double across = std::hypot(piece.right - piece.left + 1, piece.bottom - piece.top + 1);
    if (across <= 2 * width) {
      continue;
    }
    // A run n pixels wide is about n / 2 + 1/4 deep at its middle, odd and even widths alike.
    const double measured = 2 * std::sqrt(static_cast<double>(depth[piece.deepest])) - 0.5;
    runs.push_back({static_cast<int>(piece.deepest % set.width),
                    static_cast<int>(piece.deepest / set.width), std::min(measured, width)});
  }
  return runs;
}

}  // namespace velmo
