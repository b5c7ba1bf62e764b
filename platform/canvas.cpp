#include "platform/canvas.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/arith.h"
#include "platform/raster.h"

namespace velmo {

namespace {

constexpr std::uint32_t rgbBits = 0x00FFFFFF;

// The pen mode applied to one pixel. Not-xor is NOT(destination XOR colour) on the RGB bits,
// which is the destination XOR a constant, so the same figure drawn twice restores it.
std::uint32_t combined(std::uint32_t destination, Color color, PenMode mode) {
  return mode == PenMode::Copy ? color.value : destination ^ (~color.value & rgbBits);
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

SourceRange sourceRange(std::int64_t i, std::int64_t destSize, std::int64_t sourceSize) {
  using Wide = __int128;  // i and the sizes may each approach 2^32
  const auto first = static_cast<std::int64_t>(Wide{i} * sourceSize / destSize);
  const auto next = static_cast<std::int64_t>(Wide{i + 1} * sourceSize / destSize);
  return {first, std::max(first + 1, next)};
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
  columns.reserve(static_cast<std::size_t>(std::max<std::int64_t>(x1 - x0, 0)));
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
  std::vector<std::uint32_t> band(static_cast<std::size_t>(needLast - needFirst));
  for (std::int64_t y = y0; y < y1; ++y) {
    const SourceRange rows =
        clippedRange(sourceRange(y - dest.top, destHeight, fromHeight), from.top, source.height());
    if (rows.first >= rows.last) {
      continue;
    }
    const std::uint32_t* first = source.row(static_cast<int>(rows.first)).data() + needFirst;
    std::copy(first, first + band.size(), band.begin());
    for (std::int64_t sy = rows.first + 1; sy < rows.last; ++sy) {
      const std::uint32_t* in = source.row(static_cast<int>(sy)).data() + needFirst;
      for (std::size_t i = 0; i < band.size(); ++i) {
        band[i] &= in[i];
      }
    }
    std::uint32_t* out = target.row(static_cast<int>(y)).data();
    for (std::int64_t x = x0; x < x1; ++x) {
      const SourceRange range = columns[static_cast<std::size_t>(x - x0)];
      if (range.first >= range.last) {
        continue;
      }
      std::uint32_t value = ~std::uint32_t{0};
      for (std::int64_t sx = range.first; sx < range.last; ++sx) {
        value &= band[static_cast<std::size_t>(sx - needFirst)];
      }
      out[x] = op(out[x], value);
    }
  }
}

}  // namespace

Canvas::Canvas(int width, int height, const FontEngine* fonts)
    : bitmap_(width, height), fonts_(fonts) {}

void Canvas::plot(int x, int y, Color color) {
  if (bitmap_.contains(x, y)) {
    std::uint32_t& pixel = bitmap_.row(y)[static_cast<std::size_t>(x)];
    pixel = combined(pixel, color, pen.mode);
  }
}

void Canvas::fillSpan(int y, int x0, int x1, Color color, PenMode mode) {
  if (y < 0 || y >= height()) {
    return;
  }
  const auto row = bitmap_.row(y);
  const int first = std::max(x0, 0);
  const int last = std::min(x1, width() - 1);
  for (int x = first; x <= last; ++x) {
    std::uint32_t& pixel = row[static_cast<std::size_t>(x)];
    pixel = combined(pixel, color, mode);
  }
}

void Canvas::fillBlock(Rect rect, Color color, PenMode mode) {
  if (rect.left >= rect.right) {
    return;
  }
  const int top = std::max(rect.top, 0);
  const int bottom = std::min(rect.bottom, height());
  for (int y = top; y < bottom; ++y) {
    fillSpan(y, rect.left, rect.right - 1, color, mode);
  }
}

void Canvas::lineTo(int x, int y) {
  raster::line(penPos_, {x, y}, raster::LineEnd::Skipped, windowOf(bitmap_),
               [&](int px, int py) { plot(px, py, pen.color); });
  penPos_ = {x, y};
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
  const Rect box = raster::normalized(x1, y1, x2, y2);
  const raster::Window window = windowOf(bitmap_);
  if (!brush.clear) {
    raster::rectangleInterior(
        box, window, [&](int y, int a, int b) { fillSpan(y, a, b, brush.color, pen.mode); });
  }
  raster::rectangleOutline(box, window,
                           [&](int y, int a, int b) { fillSpan(y, a, b, pen.color, pen.mode); });
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
  const raster::Window window = windowOf(bitmap_);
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
      const auto row = bitmap_.row(y).subspan(static_cast<std::size_t>(left),
                                              static_cast<std::size_t>(right - left));
      std::copy(row.begin(), row.end(), snapshot.row(y - top).begin());
    }
    from = {from.left - left, from.top - top, from.right - left, from.bottom - top};
    pixels = &snapshot;
  }
  const std::uint32_t brushBits = brush.color.value;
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
}

int Canvas::textWidth(std::string_view text) const {
  return fonts_ != nullptr ? fonts_->textWidth(font, text) : 0;
}

int Canvas::textHeight(std::string_view text) const {
  return fonts_ != nullptr ? fonts_->textHeight(font, text) : 0;
}

void Canvas::textOut(int x, int y, std::string_view text, int escapementTenths) {
  if (fonts_ == nullptr) {
    return;
  }
  fonts_->rasterize(font, text, escapementTenths, textScratch_);
  if (!brush.clear) {
    std::array<Point, 4> cell;
    std::transform(textScratch_.cell.begin(), textScratch_.cell.end(), cell.begin(), [&](Point p) {
      return Point{wrapAdd(x, p.x), wrapAdd(y, p.y)};
    });
    raster::polygonInterior(cell, windowOf(bitmap_), [&](int row, int a, int b) {
      fillSpan(row, a, b, brush.color, PenMode::Copy);
    });
  }
  for (const Point p : textScratch_.ink) {
    bitmap_.setPixel(wrapAdd(x, p.x), wrapAdd(y, p.y), font.color);
  }
}

}  // namespace velmo
