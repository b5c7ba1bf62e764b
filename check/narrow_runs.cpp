#include "check/narrow_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "paint/distance_map.h"

namespace velmo {

namespace {

// Where a stretch that reaches an ignored edge is taken to end, far enough that no disc's chord
// reaches back into the picture; and the farthest a pixel is taken to be from the outside
// along a row, farther than across any picture, near enough that its square and another fit.
constexpr int kBeyond = 1 << 20;
constexpr std::int64_t kDeepest = 1 << 15;

// The disc of squared radius r² as the half-widths of its chords: for each row dy from its
// centre, the largest dx with dx² + dy² below r² (or at most r² when `closed`). Rows and
// half-widths beyond the picture's size act as those at its size, so none go further.
std::vector<int> chordHalfWidths(double radiusSquared, bool closed, int size) {
  const auto inside = [&](std::int64_t dx, std::int64_t dy) {
    const auto squared = static_cast<double>(dx * dx + dy * dy);
    return closed ? squared <= radiusSquared : squared < radiusSquared;
  };
  std::vector<int> halves;
  for (int dy = 0; dy <= size && inside(0, dy); ++dy) {
    const double chord = std::sqrt(radiusSquared - static_cast<double>(dy) * dy);
    auto dx = static_cast<std::int64_t>(std::min(chord, static_cast<double>(size) + 1));
    while (dx > 0 && !inside(dx, dy)) {
      --dx;
    }
    while (dx <= size && inside(dx + 1, dy)) {
      ++dx;
    }
    halves.push_back(static_cast<int>(dx));
  }
  return halves;
}

// The set's stretches and how the picture's edge counts for them.
class SpanSet {
 public:
  SpanSet(const RowSpans& spans, bool edgeIsOutside)
      : spans_(spans), edgeIsOutside_(edgeIsOutside) {}

  int width() const { return spans_.width(); }
  int height() const { return spans_.height(); }
  bool edgeIsOutside() const { return edgeIsOutside_; }
  std::span<const Span> row(int y) const { return spans_.row(y); }
  const RowSpans& spans() const { return spans_; }

  // A stretch that reaches an edge the set ignores runs on beyond it.
  Span reaching(Span span) const {
    if (!edgeIsOutside_) {
      span.from = span.from == 0 ? -kBeyond : span.from;
      span.to = span.to == width() ? kBeyond : span.to;
    }
    return span;
  }

 private:
  const RowSpans& spans_;
  bool edgeIsOutside_;
};

// `kept` less what lies outside `row`'s stretches shrunk by `half` at either end.
void keepWithinShrunk(std::vector<Span>& kept, const SpanSet& set, std::span<const Span> row,
                      int half, std::vector<Span>& scratch) {
  scratch.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < kept.size() && j < row.size()) {
    const Span stretch = set.reaching(row[j]);
    const Span shrunk{stretch.from + half, stretch.to - half};
    if (shrunk.from >= shrunk.to) {
      ++j;
      continue;
    }
    const int from = std::max(kept[i].from, shrunk.from);
    const int to = std::min(kept[i].to, shrunk.to);
    if (from < to) {
      scratch.push_back({from, to});
    }
    if (kept[i].to < shrunk.to) {
      ++i;
    } else {
      ++j;
    }
  }
  kept.swap(scratch);
}

// Row by row, the stretches `start` gives it, less what `fold(stretches, row, dy)` takes for
// each row y - dy and y + dy about it (those beyond the picture too), the nearest rows first,
// for dy up to `reach` or until nothing is left.
template <typename Start, typename Fold>
RowSpans foldRowsAbout(const SpanSet& set, int reach, Start start, Fold fold) {
  RowSpans folded(set.width(), set.height());
  std::vector<Span> left;
  for (int y = 0; y < set.height(); ++y) {
    folded.beginRow();
    start(y, left);
    for (int dy = 0; dy <= reach && !left.empty(); ++dy) {
      fold(left, y - dy, dy);
      if (dy > 0) {
        fold(left, y + dy, dy);
      }
    }
    for (const Span& span : left) {
      folded.add(span);
    }
  }
  return folded;
}

// The centres of the discs that lie in the set: the pixels with every pixel nearer than the
// radius in the set, row by row the set's rows about it shrunk by the disc's chords.
RowSpans discCentres(const SpanSet& set, const std::vector<int>& chords) {
  std::vector<Span> scratch;
  const auto whole = [&](int, std::vector<Span>& kept) { kept.assign(1, Span{0, set.width()}); };
  const auto shrinkBy = [&](std::vector<Span>& kept, int row, int dy) {
    if (row < 0 || row >= set.height()) {
      if (set.edgeIsOutside()) {
        kept.clear();
      }
    } else {
      keepWithinShrunk(kept, set, set.row(row), chords[static_cast<std::size_t>(dy)], scratch);
    }
  };
  return foldRowsAbout(set, static_cast<int>(chords.size()) - 1, whole, shrinkBy);
}

// `rest` less `centres`' stretches widened by `half` at either end.
void takeWidened(std::vector<Span>& rest, std::span<const Span> centres, int half,
                 std::vector<Span>& scratch) {
  scratch.clear();
  std::size_t first = 0;
  for (const Span& stretch : rest) {
    while (first < centres.size() && centres[first].to + half <= stretch.from) {
      ++first;
    }
    int from = stretch.from;
    for (std::size_t k = first; k < centres.size() && centres[k].from - half < stretch.to; ++k) {
      if (centres[k].from - half > from) {
        scratch.push_back({from, centres[k].from - half});
      }
      from = std::max(from, centres[k].to + half);
    }
    if (from < stretch.to) {
      scratch.push_back({from, stretch.to});
    }
  }
  rest.swap(scratch);
}

// The set's pixels no disc round a centre covers: row by row, the set less the centres' rows
// about it widened by the disc's chords, the nearest rows first, as they cover the most.
RowSpans uncovered(const SpanSet& set, const RowSpans& centres, const std::vector<int>& chords) {
  std::vector<Span> scratch;
  const auto ownRow = [&](int y, std::vector<Span>& rest) {
    rest.assign(set.row(y).begin(), set.row(y).end());
  };
  const auto takeAround = [&](std::vector<Span>& rest, int row, int dy) {
    if (row >= 0 && row < set.height()) {
      takeWidened(rest, centres.row(row), chords[static_cast<std::size_t>(dy)], scratch);
    }
  };
  return foldRowsAbout(set, static_cast<int>(chords.size()) - 1, ownRow, takeAround);
}

// For each pixel of `stretch` in row y the squared distance to the nearest pixel outside the
// set, written to depth[x]: the rows above and below are looked at until they are farther than
// the nearest found, which for a pixel no disc covers is within the radius.
void depthsAlong(const SpanSet& set, int y, Span stretch, std::int32_t* depth) {
  std::fill(depth + stretch.from, depth + stretch.to, std::numeric_limits<std::int32_t>::max());
  std::int32_t farthest = std::numeric_limits<std::int32_t>::max();
  for (std::int64_t dy = 0; dy * dy < farthest; ++dy) {
    for (const std::int64_t row : {y - dy, y + dy}) {
      const bool beyond = row < 0 || row >= set.height();
      if (beyond && !set.edgeIsOutside()) {
        continue;
      }
      const std::span<const Span> spans =
          beyond ? std::span<const Span>() : set.row(static_cast<int>(row));
      auto next = std::lower_bound(spans.begin(), spans.end(), stretch.from,
                                   [](const Span& s, int at) { return s.to <= at; });
      for (int x = stretch.from; x < stretch.to; ++x) {
        while (next != spans.end() && next->to <= x) {
          ++next;
        }
        std::int64_t across = 0;
        if (next != spans.end() && next->from <= x) {
          const Span reaching = set.reaching(*next);
          across = std::min<std::int64_t>({x - reaching.from + 1, reaching.to - x, kDeepest});
        }
        const std::int64_t squared = across * across + dy * dy;
        depth[x] = static_cast<std::int32_t>(std::min<std::int64_t>(depth[x], squared));
      }
      if (dy == 0) {
        break;
      }
    }
    farthest = *std::max_element(depth + stretch.from, depth + stretch.to);
  }
}

// Looking up and down from each stretch costs its pixels times the rows looked at, which grow
// with the radius; one exact transform of the whole set costs the same at any radius and is
// the cheaper for the paper about the ink beyond this width, in pixels.
constexpr double kWidestLookedAbout = 128;

// The squared depths of the residue's pixels, indexed as the picture's cells (the others are
// left unset).
std::unique_ptr<std::int32_t[]> residueDepths(const SpanSet& set, const RowSpans& rest,
                                              double width) {
  const std::size_t area = static_cast<std::size_t>(set.width()) * set.height();
  auto depth = std::make_unique_for_overwrite<std::int32_t[]>(area);
  const std::vector<std::int32_t> transformed =
      width > kWidestLookedAbout ? squaredDistanceToOutside(set.spans().mask(), set.edgeIsOutside())
                                 : std::vector<std::int32_t>();
  for (int y = 0; y < set.height(); ++y) {
    const std::size_t rowStart = static_cast<std::size_t>(y) * set.width();
    for (const Span& stretch : rest.row(y)) {
      if (transformed.empty()) {
        depthsAlong(set, y, stretch, depth.get() + rowStart);
      } else {
        std::copy(transformed.begin() + static_cast<std::ptrdiff_t>(rowStart + stretch.from),
                  transformed.begin() + static_cast<std::ptrdiff_t>(rowStart + stretch.to),
                  depth.get() + rowStart + stretch.from);
      }
    }
  }
  return depth;
}

struct Pixel {
  int x;
  int y;
};

struct Piece {
  int left;
  int top;
  int right;
  int bottom;
  Pixel deepest;  // the pixel deepest inside the set
};

// The 8-connected piece of `residue` holding `start`, cleared from it as it is walked.
Piece walkPiece(PixelMask& residue, Pixel start, const std::int32_t* depth,
                std::vector<Pixel>& stack) {
  const int width = residue.width;
  const auto cell = [width](Pixel p) { return static_cast<std::size_t>(p.y) * width + p.x; };
  Piece piece{residue.width, residue.height, -1, -1, start};
  std::int32_t deepest = depth[cell(start)];
  stack.assign(1, start);
  residue.cells[cell(start)] = 0;
  while (!stack.empty()) {
    const Pixel at = stack.back();
    stack.pop_back();
    piece.left = std::min(piece.left, at.x);
    piece.right = std::max(piece.right, at.x);
    piece.top = std::min(piece.top, at.y);
    piece.bottom = std::max(piece.bottom, at.y);
    if (depth[cell(at)] > deepest) {
      piece.deepest = at;
      deepest = depth[cell(at)];
    }
    for (int y = std::max(at.y - 1, 0); y <= std::min(at.y + 1, residue.height - 1); ++y) {
      std::uint8_t* row = residue.cells.data() + static_cast<std::size_t>(y) * width;
      for (int x = std::max(at.x - 1, 0); x <= std::min(at.x + 1, width - 1); ++x) {
        if (row[x] != 0) {
          row[x] = 0;
          stack.push_back({x, y});
        }
      }
    }
  }
  return piece;
}

}  // namespace

std::vector<NarrowRun> narrowRuns(const RowSpans& spans, double width, bool edgeIsOutside) {
  // No piece stretches further than across the whole picture.
  if (std::hypot(spans.width(), spans.height()) <= 2 * width) {
    return {};
  }
  const double radiusSquared = width * width / 4;
  const SpanSet set(spans, edgeIsOutside);
  const int size = std::max(set.width(), set.height());
  // The opening: the discs that fit are kept whole, and what they leave of the set is narrow.
  const RowSpans centres = discCentres(set, chordHalfWidths(radiusSquared, false, size));
  const RowSpans rest = uncovered(set, centres, chordHalfWidths(radiusSquared, true, size));
  const std::unique_ptr<std::int32_t[]> depth = residueDepths(set, rest, width);
  PixelMask residue = rest.mask();
  std::vector<NarrowRun> runs;
  std::vector<Pixel> stack;
  for (int y = 0; y < set.height(); ++y) {
    for (const Span& stretch : rest.row(y)) {
      for (int x = stretch.from; x < stretch.to; ++x) {
        if (residue.cells[static_cast<std::size_t>(y) * set.width() + x] == 0) {
          continue;
        }
        const Piece piece = walkPiece(residue, {x, y}, depth.get(), stack);
        const double across =
            std::hypot(piece.right - piece.left + 1, piece.bottom - piece.top + 1);
        if (across <= 2 * width) {
          continue;
        }
        // A run n pixels wide is about n / 2 + 1/4 deep at its middle, odd and even widths
        // alike.
        const std::size_t deepest =
            static_cast<std::size_t>(piece.deepest.y) * set.width() + piece.deepest.x;
        const double measured = 2 * std::sqrt(static_cast<double>(depth[deepest])) - 0.5;
        runs.push_back({piece.deepest.x, piece.deepest.y, std::min(measured, width)});
      }
    }
  }
  return runs;
}

}  // namespace velmo
