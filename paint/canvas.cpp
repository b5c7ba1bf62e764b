#include "paint/canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <utility>
#include <vector>

#include "paint/arith.h"
#include "paint/raster.h"

namespace velmo {

namespace {

constexpr std::uint32_t rgbBits = 0x00FFFFFF;

// Not-xor is NOT(destination XOR colour) on the RGB bits, which is the destination XOR a
// constant, so the same figure drawn twice restores it.
std::uint32_t notXorMask(Color color) {
  return ~color.value & rgbBits;
}

// The bounds of the pixels an operation wrote, grown span by span.
struct Bounds {
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;  // the last column and row written
  int bottom = INT_MIN;

  void add(int x0, int x1, int y) {
    left = std::min(left, x0);
    right = std::max(right, x1);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  Rect rect() const { return left > right ? Rect{} : Rect{left, top, right + 1, bottom + 1}; }
};

bool isEmpty(Rect r) {
  return r.left >= r.right || r.top >= r.bottom;
}

raster::Window windowOf(const Bitmap& bitmap) {
  return {0, 0, bitmap.width() - 1, bitmap.height() - 1};
}

// Along one axis, the source pixels [first, last) behind destination pixel i, relative to the
// source rectangle: one to one at the same size; on enlargement the pixel i * source / dest,
// so source pixels repeat; on reduction all of [i * source / dest, (i + 1) * source / dest),
// which are ANDed together so that a dark pixel wins over white. Integer division throughout.
struct SourceRange {
  std::int64_t first;
  std::int64_t last;
};

// i * size / destSize; i and the sizes may each approach 2^32, though they seldom exceed 2^31.
std::int64_t scaled(std::int64_t i, std::int64_t size, std::int64_t destSize) {
  if (i <= INT32_MAX && size <= INT32_MAX) {
    return i * size / destSize;
  }
  return static_cast<std::int64_t>(static_cast<__int128>(i) * size / destSize);
}

SourceRange sourceRange(std::int64_t i, std::int64_t destSize, std::int64_t sourceSize) {
  const std::int64_t first = scaled(i, sourceSize, destSize);
  return {first, std::max(first + 1, scaled(i + 1, sourceSize, destSize))};
}

// The range moved to source bitmap coordinates and cut to the bitmap's extent.
SourceRange clippedRange(SourceRange range, std::int64_t origin, std::int64_t extent) {
  return {std::max<std::int64_t>(range.first + origin, 0),
          std::min<std::int64_t>(range.last + origin, extent)};
}

// Combines `from` of `source` into `dest` of `target` with op(destination, source), pixel by
// pixel. Only destination pixels inside the target whose source pixels are at least partly
// inside the source change; source pixels outside the source are left out of the AND (white).
template <class Op>
void combineBlock(Bitmap& target, Rect dest, const Bitmap& source, Rect from, Op op) {
  const std::int64_t destWidth = std::int64_t{dest.right} - dest.left;
  const std::int64_t destHeight = std::int64_t{dest.bottom} - dest.top;
  const std::int64_t fromWidth = std::int64_t{from.right} - from.left;
  const std::int64_t fromHeight = std::int64_t{from.bottom} - from.top;
  if (destWidth <= 0 || destHeight <= 0 || fromWidth <= 0 || fromHeight <= 0) {
    return;
  }
  std::int64_t x0 = std::max<std::int64_t>(dest.left, 0);
  std::int64_t x1 = std::min<std::int64_t>(dest.right, target.width());
  std::int64_t y0 = std::max<std::int64_t>(dest.top, 0);
  std::int64_t y1 = std::min<std::int64_t>(dest.bottom, target.height());
  if (x0 >= x1 || y0 >= y1) {
    return;
  }
  if (destWidth == fromWidth && destHeight == fromHeight) {
    // One to one: cut the destination further to where the source exists.
    const std::int64_t shiftX = std::int64_t{from.left} - dest.left;
    const std::int64_t shiftY = std::int64_t{from.top} - dest.top;
    x0 = std::max(x0, -shiftX);
    x1 = std::min(x1, source.width() - shiftX);
    y0 = std::max(y0, -shiftY);
    y1 = std::min(y1, source.height() - shiftY);
    for (std::int64_t y = y0; y < y1; ++y) {
      std::uint32_t* out = target.row(static_cast<int>(y)).data();
      const std::uint32_t* in = source.row(static_cast<int>(y + shiftY)).data();
      for (std::int64_t x = x0; x < x1; ++x) {
        out[x] = op(out[x], in[x + shiftX]);
      }
    }
    return;
  }

  // Stretching: the source columns behind every destination column, then per destination
  // row the AND of its source rows over the columns needed, then the AND across columns.
  std::vector<SourceRange> columns;
  columns.reserve(static_cast<std::size_t>(x1 - x0));
  std::int64_t needFirst = INT64_MAX;
  std::int64_t needLast = INT64_MIN;
  for (std::int64_t x = x0; x < x1; ++x) {
    const SourceRange range =
        clippedRange(sourceRange(x - dest.left, destWidth, fromWidth), from.left, source.width());
    columns.push_back(range);
    if (range.first < range.last) {
      needFirst = std::min(needFirst, range.first);
      needLast = std::max(needLast, range.last);
    }
  }
  if (needFirst >= needLast) {
    return;
  }
  // The AND across a destination column's source pixels comes from a sparse table over the
  // band: level j holds, at each place, the AND of the 2^j pixels from there. AND being
  // idempotent, a run of n pixels is the AND of two overlapping level-j runs, 2^j <= n < 2^(j+1),
  // one at its start and one ending at its end.
  struct Group {
    int level;  // -1: no source pixel at all
    std::uint32_t start;
    std::uint32_t end;
  };
  const std::size_t bandSize = static_cast<std::size_t>(needLast - needFirst);
  std::vector<Group> groups;
  groups.reserve(columns.size());
  int topLevel = 0;
  for (const SourceRange range : columns) {
    if (range.first >= range.last) {
      groups.push_back({-1, 0, 0});
      continue;
    }
    const auto count = static_cast<std::uint64_t>(range.last - range.first);
    const int level = std::bit_width(count) - 1;
    const auto start = static_cast<std::uint32_t>(range.first - needFirst);
    groups.push_back({level, start, static_cast<std::uint32_t>(start + count - (1u << level))});
    topLevel = std::max(topLevel, level);
  }
  std::vector<std::uint32_t> table(bandSize * static_cast<std::size_t>(topLevel + 1));
  std::vector<const std::uint32_t*> levels(static_cast<std::size_t>(topLevel + 1));
  for (std::int64_t y = y0; y < y1; ++y) {
    const SourceRange rows =
        clippedRange(sourceRange(y - dest.top, destHeight, fromHeight), from.top, source.height());
    if (rows.first >= rows.last) {
      continue;
    }
    // Level 0: the source row itself, or the AND of the source rows behind this row.
    levels[0] = source.row(static_cast<int>(rows.first)).data() + needFirst;
    if (rows.last - rows.first > 1) {
      std::uint32_t* band = table.data();
      const std::uint32_t* second = source.row(static_cast<int>(rows.first + 1)).data() + needFirst;
      for (std::size_t i = 0; i < bandSize; ++i) {
        band[i] = levels[0][i] & second[i];
      }
      for (std::int64_t sy = rows.first + 2; sy < rows.last; ++sy) {
        const std::uint32_t* in = source.row(static_cast<int>(sy)).data() + needFirst;
        for (std::size_t i = 0; i < bandSize; ++i) {
          band[i] &= in[i];
        }
      }
      levels[0] = band;
    }
    for (int j = 1; j <= topLevel; ++j) {
      std::uint32_t* level = table.data() + bandSize * static_cast<std::size_t>(j);
      const std::uint32_t* below = levels[static_cast<std::size_t>(j - 1)];
      const std::size_t half = std::size_t{1} << (j - 1);
      const std::size_t places = bandSize - 2 * half + 1;  // runs of 2^j that fit in the band
      for (std::size_t i = 0; i < places; ++i) {
        level[i] = below[i] & below[i + half];
      }
      levels[static_cast<std::size_t>(j)] = level;
    }
    std::uint32_t* out = target.row(static_cast<int>(y)).data() + x0;
    for (const Group group : groups) {
      if (group.level >= 0) {
        const std::uint32_t* runs = levels[static_cast<std::size_t>(group.level)];
        *out = op(*out, runs[group.start] & runs[group.end]);
      }
      ++out;
    }
  }
}

}  // namespace

Canvas::Canvas(int width, int height, const FontEngine* fonts)
    : bitmap_(width, height), fonts_(fonts) {}

void Canvas::resize(int width, int height) {
  bitmap_.reset(width, height);
  stale_.written = true;
  allOne_ = true;
  allOneColour_ = clWhite;
  plainRgb_ = true;
}

void Canvas::fillWhole(Color color) {
  // A fresh canvas is wiped before its first drawing; a colour it already is all over
  // changes nothing.
  if (!allOne_ || allOneColour_ != color) {
    bitmap_.fill(color);
    stale_.written = true;
  }
  allOne_ = true;
  allOneColour_ = color;
  plainRgb_ = (color.value & ~rgbBits) == 0;
}

void Canvas::noteFigure() {
  if (!brush.clear) {
    noteDrawing(brush.color, pen.mode);
  }
  noteDrawing(pen.color, pen.mode);
}

// The choke points are inline: figures call them for every pixel or span.
inline void Canvas::plot(int x, int y, Color color) {
  if (bitmap_.contains(x, y)) {
    // Copying never reads the pixel: a figure's pixels are seldom in the cache.
    std::uint32_t& pixel = bitmap_.row(y)[static_cast<std::size_t>(x)];
    if (pen.mode == PenMode::Copy) {
      pixel = color.value;
    } else {
      pixel ^= notXorMask(color);
    }
  }
}

inline void Canvas::fillSpan(int y, int x0, int x1, Color color, PenMode mode) {
  if (y < 0 || y >= height()) {
    return;
  }
  const int first = std::max(x0, 0);
  const int last = std::min(x1, width() - 1);
  if (first > last) {
    return;
  }
  const auto span = bitmap_.row(y).subspan(static_cast<std::size_t>(first),
                                           static_cast<std::size_t>(last - first + 1));
  if (mode == PenMode::Copy) {
    std::fill(span.begin(), span.end(), color.value);
  } else {
    const std::uint32_t mask = notXorMask(color);
    for (std::uint32_t& pixel : span) {
      pixel ^= mask;
    }
  }
}

void Canvas::fillBlock(Rect rect, Color color, PenMode mode) {
  if (rect.left >= rect.right) {
    return;
  }
  const bool whole = mode == PenMode::Copy && rect.left <= 0 && rect.top <= 0 &&
                     rect.right >= width() && rect.bottom >= height();
  if (whole) {
    fillWhole(color);
    return;
  }
  noteDrawing(color, mode);
  const int top = std::max(rect.top, 0);
  const int bottom = std::min(rect.bottom, height());
  for (int y = top; y < bottom; ++y) {
    fillSpan(y, rect.left, rect.right - 1, color, mode);
  }
}

void Canvas::setPixels(int y, int x0, int x1, Color color) {
  noteDrawing(color, PenMode::Copy);
  fillSpan(y, x0, x1, color, PenMode::Copy);
}

void Canvas::lineTo(int x, int y) {
  noteDrawing(pen.color, pen.mode);
  raster::line(penPos_, {x, y}, raster::LineEnd::Skipped, windowOf(bitmap_),
               [&](int px, int py) { plot(px, py, pen.color); });
  penPos_ = {x, y};
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
  const Rect box = raster::normalized(x1, y1, x2, y2);
  const raster::Window window = windowOf(bitmap_);
  noteFigure();
  if (!brush.clear) {
    raster::rectangleInterior(
        box, window, [&](int y, int a, int b) { fillSpan(y, a, b, brush.color, pen.mode); });
  }
  raster::rectangleOutline(box, window,
                           [&](int y, int a, int b) { fillSpan(y, a, b, pen.color, pen.mode); });
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
  const raster::Window window = windowOf(bitmap_);
  noteFigure();
  for (const raster::EllipseRow& row :
       raster::ellipseRows(raster::normalized(x1, y1, x2, y2), window)) {
    if (!brush.clear) {
      row.interior(window, [&](int y, int a, int b) { fillSpan(y, a, b, brush.color, pen.mode); });
    }
    row.outline(window, [&](int y, int a, int b) { fillSpan(y, a, b, pen.color, pen.mode); });
  }
}

void Canvas::polygon(std::span<const Point> points) {
  const raster::Window window = windowOf(bitmap_);
  noteFigure();
  if (const PolygonShape* shape = polygonShapes_.find(points, window)) {
    const Point first = points.front();
    if (!brush.clear) {
      for (const PolygonShape::Span& span : std::span(shape->spans).first(shape->spanCount)) {
        fillSpan(first.y + span.y, first.x + span.x0, first.x + span.x1, brush.color, pen.mode);
      }
    }
    for (const PolygonShape::Pixel& pixel : std::span(shape->pixels).first(shape->pixelCount)) {
      plot(first.x + pixel.x, first.y + pixel.y, pen.color);
    }
    return;
  }
  if (!brush.clear) {
    raster::polygonInterior(points, window,
                            [&](int y, int a, int b) { fillSpan(y, a, b, brush.color, pen.mode); });
  }
  raster::polygonOutline(points, window, [&](int x, int y) { plot(x, y, pen.color); });
}

void Canvas::fillRect(Rect rect) {
  // Like every brush fill this goes through the pen mode; a clear brush paints nothing.
  if (!brush.clear) {
    fillBlock(rect, brush.color, pen.mode);
  }
}

void Canvas::copyRect(Rect dest, const Canvas& source, Rect from) {
  if (copyMode == CopyMode::Whiteness) {
    // The source is ignored entirely, so the whole destination within this bitmap turns white.
    fillBlock(dest, clWhite, PenMode::Copy);
    return;
  }
  // A copy within one bitmap reads a snapshot of the source part, so overlaps are safe.
  Bitmap snapshot;
  const Bitmap* pixels = &source.bitmap_;
  if (&source == this) {
    const int left = std::max(from.left, 0);
    const int top = std::max(from.top, 0);
    const int right = std::min(from.right, width());
    const int bottom = std::min(from.bottom, height());
    if (left >= right || top >= bottom) {
      return;
    }
    snapshot.reset(right - left, bottom - top);
    for (int y = top; y < bottom; ++y) {
      const auto row = std::as_const(bitmap_).row(y).subspan(
          static_cast<std::size_t>(left), static_cast<std::size_t>(right - left));
      std::copy(row.begin(), row.end(), snapshot.row(y - top).begin());
    }
    from = {from.left - left, from.top - top, from.right - left, from.bottom - top};
    pixels = &snapshot;
  }
  const std::uint32_t brushBits = brush.color.value;
  // AND and OR NOT add no bits above RGB; a copy brings the source's, MERGECOPY those the
  // source and the brush share.
  const bool sourceRgb = source.plainRgb_;
  bool keepsRgb = plainRgb_;
  if (copyMode == CopyMode::SrcCopy) {
    keepsRgb = keepsRgb && sourceRgb;
  } else if (copyMode == CopyMode::MergeCopy) {
    keepsRgb = keepsRgb && (sourceRgb || (brushBits & ~rgbBits) == 0);
  }
  switch (copyMode) {
    case CopyMode::SrcCopy:
      combineBlock(bitmap_, dest, *pixels, from, [](std::uint32_t, std::uint32_t s) { return s; });
      break;
    case CopyMode::SrcAnd:
      combineBlock(bitmap_, dest, *pixels, from,
                   [](std::uint32_t d, std::uint32_t s) { return d & s; });
      break;
    case CopyMode::MergePaint:
      combineBlock(bitmap_, dest, *pixels, from,
                   [](std::uint32_t d, std::uint32_t s) { return d | (~s & rgbBits); });
      break;
    case CopyMode::MergeCopy:
      combineBlock(bitmap_, dest, *pixels, from,
                   [brushBits](std::uint32_t, std::uint32_t s) { return s & brushBits; });
      break;
    case CopyMode::Whiteness:
      break;
  }
  allOne_ = false;
  stale_.written = true;
  plainRgb_ = keepsRgb;
}

int Canvas::textWidth(std::string_view text) const {
  return fonts_ != nullptr ? fonts_->textWidth(font, text) : 0;
}

int Canvas::textHeight(std::string_view text) const {
  return fonts_ != nullptr ? fonts_->textHeight(font, text) : 0;
}

Canvas::TextBounds Canvas::textOut(int x, int y, std::string_view text, int escapementTenths,
                                   Rect background) {
  if (fonts_ == nullptr) {
    return {};
  }
  fonts_->rasterize(font, text, escapementTenths, textScratch_);
  Bounds filled;
  if (!brush.clear) {
    noteDrawing(brush.color, PenMode::Copy);
    std::array<Point, 4> cell;
    std::transform(textScratch_.cell.begin(), textScratch_.cell.end(), cell.begin(), [&](Point p) {
      return Point{wrapAdd(x, p.x), wrapAdd(y, p.y)};
    });
    const auto fill = [&](int row, std::int64_t a, std::int64_t b) {
      if (a <= b) {
        fillSpan(row, static_cast<int>(a), static_cast<int>(b), brush.color, PenMode::Copy);
        filled.add(static_cast<int>(a), static_cast<int>(b), row);
      }
    };
    raster::polygonInterior(cell, windowOf(bitmap_), [&](int row, int a, int b) {
      if (row >= background.top && row < background.bottom) {
        fill(row, a, std::min<std::int64_t>(b, std::int64_t{background.left} - 1));
        fill(row, std::max(a, background.right), b);
      } else {
        fill(row, a, b);
      }
    });
  }
  Bounds inked;
  for (const Point p : textScratch_.ink) {
    const int px = wrapAdd(x, p.x);
    const int py = wrapAdd(y, p.y);
    if (bitmap_.contains(px, py)) {
      bitmap_.row(py)[static_cast<std::size_t>(px)] = font.color.value;
      inked.add(px, px, py);
    }
  }
  if (!isEmpty(inked.rect())) {
    noteDrawing(font.color, PenMode::Copy);
  }
  return {filled.rect(), inked.rect()};
}

}  // namespace velmo
