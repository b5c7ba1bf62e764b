#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/pixel_allocator.h"

namespace velmo {

// Width x height colours, one 0x00BBGGRR value per pixel, so every pixel reads back exactly
// what was written. A new bitmap is white.
//
// Beside its pixels a bitmap keeps two notes for the drawing code, neither of them part of
// its value (equality ignores them): a count that moves on whenever the pixels may have
// changed, and whether every pixel is known to be plain RGB, with no bit set above the 24 of
// the colour. Writing through row() may leave any value, so it drops that knowledge; filling
// the whole bitmap with a plain colour gives it back. The canvas writes through a way of its
// own that keeps the knowledge true to what it writes.
//
// A large bitmap made or filled with one colour lays that colour into its rows only when a
// row is first needed, from the top down: a scratch image of which only a corner is ever
// used costs no more memory than that corner.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = clWhite);
  Bitmap(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  // Taking another bitmap's pixels is a change of this one.
  Bitmap& operator=(const Bitmap& other);
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap() = default;

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }

  // Outside the bitmap a read gives clNone and a write is ignored.
  Color pixel(int x, int y) const {
    if (!contains(x, y)) {
      return clNone;
    }
    return Color(y < readyRows_ ? pixels_[index(x, y)] : fillValue_);
  }
  void setPixel(int x, int y, Color color) {
    if (contains(x, y)) {
      prepare(y);
      pixels_[index(x, y)] = color.value;
      noteWritten(color);
      uniform_ = false;
    }
  }

  // Every pixel becomes `fill`; the size changes to width x height.
  void reset(int width, int height, Color fill = clWhite);
  void fill(Color color);

  std::span<std::uint32_t> row(int y) {
    touched_ = true;
    knownRgb_ = false;
    return writableRow(y);
  }
  std::span<const std::uint32_t> row(int y) const {
    prepare(y);
    return {pixels_.data() + static_cast<std::size_t>(y) * width_,
            static_cast<std::size_t>(width_)};
  }
  std::span<const std::uint32_t> pixels() const {
    prepare(height_ - 1);
    return pixels_;
  }

  // The count of changes: the same count means the same pixels.
  std::uint64_t changes() const {
    // Writes only mark the bitmap touched, which is cheaper than counting every one of them.
    if (touched_) {
      ++changes_;
      touched_ = false;
    }
    return changes_;
  }
  // True only when no pixel has a bit set above the 24 of RGB.
  bool knownRgb() const { return knownRgb_; }

  friend bool operator==(const Bitmap& a, const Bitmap& b);

 private:
  friend class Canvas;

  static bool isRgb(Color color) { return (color.value & ~clWhite.value) == 0; }
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  // Rows 0..y hold their pixels in memory.
  void prepare(int y) const {
    if (y >= readyRows_) {
      prepareRows(y + 1);
    }
  }
  void prepareRows(int rows) const;
  // Makes every pixel `color`, the rows to be laid when needed.
  void becomeAll(Color color);

  // A row to write into: the writer notes what it wrote, a colour or only a change.
  std::span<std::uint32_t> writableRow(int y) {
    prepare(y);
    uniform_ = false;
    return {pixels_.data() + static_cast<std::size_t>(y) * width_,
            static_cast<std::size_t>(width_)};
  }
  void noteWritten(Color color) {
    touched_ = true;
    if (!isRgb(color)) {
      knownRgb_ = false;
    }
  }
  void noteChanged() { touched_ = true; }
  // True when every pixel is known to be `color`: nothing was written since the bitmap was
  // made or filled with it.
  bool knownAll(Color color) const { return uniform_ && fillValue_ == color.value; }

  int width_ = 0;
  int height_ = 0;
  // Rows from readyRows_ on are all fillValue_ and their memory holds nothing yet.
  mutable std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> pixels_;
  mutable int readyRows_ = 0;
  // How much of the block at faultedBlock_ has had its pages asked for: a fill after the
  // first lays rows whose pages are in place already.
  mutable const std::uint32_t* faultedBlock_ = nullptr;
  mutable std::size_t faultedUpTo_ = 0;
  std::uint32_t fillValue_ = clWhite.value;
  mutable std::uint64_t changes_ = 0;
  mutable bool touched_ = false;
  bool knownRgb_ = true;
  bool uniform_ = true;  // every pixel is fillValue_
};

}  // namespace velmo
