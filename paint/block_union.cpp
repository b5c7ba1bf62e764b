/*
 * Turns overlapping rectangles into horizontal runs by sweeping down from the topmost block's
 * first row to the lowest block's last. ByRow sorts the block indexes once by top and once by
 * bottom, so the sweep counts a block in where it starts and out where it stops. The cover counts
 * live in an array of column differences carried from row to row, and lay() sends the resulting
 * runs to the canvas.
 */
#include "paint/block_union.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace velmo {

namespace {

// The blocks' indexes grouped by a row of theirs (counting sort): the blocks of row r are
// order[from[r]] .. order[from[r + 1] - 1].
struct ByRow {
  // Holds rows + 2 entries: a bottom is exclusive and may equal `rows`, and its count goes one
  // place further.
  std::vector<std::uint32_t> from;
  std::vector<std::uint32_t> order;

  template <class RowOf>
  ByRow(const std::vector<Rect>& blocks, std::size_t rows, RowOf rowOf)
      : from(rows + 2, 0), order(blocks.size()) {
    for (const Rect& block : blocks) {
      ++from[rowOf(block) + 1];
    }
    // Counts become starts: tops in rows 0, 0 and 2 of three give 0, 2, 2, 3, 3, so row 1 is
    // empty.
    for (std::size_t r = 1; r < from.size(); ++r) {
      from[r] += from[r - 1];
    }
    std::vector<std::uint32_t> next(from.begin(), from.end() - 1);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      order[next[rowOf(blocks[i])]++] = static_cast<std::uint32_t>(i);
    }
  }
};

}  // namespace

void BlockUnion::spans(const std::function<void(int y, int x0, int x1)>& span) const {
  // With no blocks, top and bottom would keep their starting extremes and the subtraction below
  // would overflow.
  if (blocks_.empty()) {
    return;
  }
  int top = INT_MAX;
  int bottom = INT_MIN;
  for (const Rect& block : blocks_) {
    top = std::min(top, block.top);
    bottom = std::max(bottom, block.bottom);
  }
  const auto rows = static_cast<std::size_t>(bottom - top);
  const ByRow beginning(blocks_, rows,
                        [top](const Rect& b) { return static_cast<std::size_t>(b.top - top); });
  const ByRow ending(blocks_, rows,
                     [top](const Rect& b) { return static_cast<std::size_t>(b.bottom - top); });
  // How many blocks cover each column, as the differences from the column before.
  const int left = window_.minX;
  const auto width = static_cast<std::size_t>(window_.maxX - left + 1);
  // The extra place takes the exclusive right edge of a block that reaches the window's last
  // column.
  std::vector<std::int32_t> change(width + 1, 0);
  const auto add = [&](const Rect& block, std::int32_t count) {
    change[static_cast<std::size_t>(block.left - left)] += count;
    change[static_cast<std::size_t>(block.right - left)] -= count;
  };
  std::vector<std::pair<int, int>> runs;  // the covered columns, relative to the left
  for (std::size_t r = 0; r < rows; ++r) {
    const bool changed =
        beginning.from[r] != beginning.from[r + 1] || ending.from[r] != ending.from[r + 1];
    for (std::uint32_t k = beginning.from[r]; k < beginning.from[r + 1]; ++k) {
      add(blocks_[beginning.order[k]], 1);
    }
    for (std::uint32_t k = ending.from[r]; k < ending.from[r + 1]; ++k) {
      add(blocks_[ending.order[k]], -1);
    }
    // A row where no block begins or ends repeats the runs of the row above.
    if (changed) {
      runs.clear();
      std::int32_t cover = 0;
      std::size_t start = 0;
      // Going on to x == width closes a run that touches the window's right edge. Blocks over
      // columns 2..4 and 4..7 put +1 at 2 and 4 and -1 at 5 and 8, which gives the single run
      // 2..7.
      for (std::size_t x = 0; x <= width; ++x) {
        const bool was = cover > 0;
        cover += change[x];
        if (cover > 0 && !was) {
          start = x;
        } else if (cover == 0 && was) {
          runs.push_back({static_cast<int>(start), static_cast<int>(x - 1)});
        }
      }
    }
    const int y = top + static_cast<int>(r);
    for (const auto& [x0, x1] : runs) {
      span(y, left + x0, left + x1);
    }
  }
}

void BlockUnion::lay(Canvas& canvas, Color color) {
  spans([&](int y, int x0, int x1) { canvas.setPixels(y, x0, x1, color); });
  blocks_.clear();
}

}  // namespace velmo
