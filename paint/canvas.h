#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "paint/bitmap.h"
#include "paint/draw_modes.h"
#include "paint/font.h"
#include "paint/font_engine.h"
#include "paint/geometry.h"
#include "paint/polygon_shapes.h"

namespace velmo {

struct Pen {
  Color color = clBlack;
  PenMode mode = PenMode::Copy;
};

struct Brush {
  Color color = clWhite;
  bool clear = false;  // a clear brush leaves interiors and text backgrounds untouched
};

// A bitmap with the toolkit's drawing state and operations. Nothing is smoothed: a pixel is
// either set to a colour or left alone. Every figure comes down to plot() and fillSpan(),
// which alone clip to the bitmap and apply the pen mode, so a figure half off the bitmap
// lights exactly its on-bitmap part.
//
// Beside its bitmap a canvas keeps notes of its own drawing: whether every pixel is known to
// be one colour (nothing drawn since it was made or filled whole), so that filling it whole
// with that colour again is skipped; whether every pixel is known to be plain RGB, with no
// bit set above the 24 of the colour; and whether anything was written since the one keeper
// of something made from its pixels (a cache) last said it had seen them. Handing out the
// bitmap for writing counts as writing.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, const FontEngine* fonts = nullptr);

  // The pixels to write on as the caller likes: the canvas knows nothing of them any more.
  Bitmap& bitmap() {
    allOne_ = false;
    plainRgb_ = false;
    stale_.written = true;
    return bitmap_;
  }
  const Bitmap& bitmap() const { return bitmap_; }
  int width() const { return bitmap_.width(); }
  int height() const { return bitmap_.height(); }
  // A new size makes the whole bitmap white.
  void resize(int width, int height);
  // True only when no pixel has a bit set above the 24 of RGB.
  bool plainRgb() const { return plainRgb_; }
  // For the keeper of what is made from the pixels: whether they may have changed since it
  // last called seen(). A new canvas, or one given another's pixels, has been written.
  bool writtenSinceSeen() const { return stale_.written; }
  void seen() { stale_.written = false; }

  const FontEngine* fontEngine() const { return fonts_; }
  void setFontEngine(const FontEngine* fonts) { fonts_ = fonts; }

  Pen pen;
  Brush brush;
  Font font;
  CopyMode copyMode = CopyMode::SrcCopy;

  // Pixels[x, y]: exact; outside the bitmap a read gives clNone and a write is ignored.
  // Writes ignore the pen mode.
  Color pixel(int x, int y) const { return bitmap_.pixel(x, y); }
  void setPixel(int x, int y, Color color) {
    noteDrawing(color, PenMode::Copy);
    bitmap_.setPixel(x, y, color);
  }

  // Pixels[x, y] for x = x0..x1 of row y, clipped to the bitmap, the pen mode ignored.
  void setPixels(int y, int x0, int x1, Color color);

  // Lines in the pen, one pixel wide; LineTo does not draw its end pixel.
  void moveTo(int x, int y) { penPos_ = {x, y}; }
  void lineTo(int x, int y);
  Point penPos() const { return penPos_; }

  // Figures within the box (x1, y1)-(x2, y2), right and bottom excluded: outline in the pen,
  // interior in the brush (unless the brush is clear).
  void rectangle(int x1, int y1, int x2, int y2);
  void ellipse(int x1, int y1, int x2, int y2);
  // A closed polygon: interior in the brush, outline in the pen.
  void polygon(std::span<const Point> points);
  // The rectangle filled with the brush colour (no outline).
  void fillRect(Rect rect);

  // CopyRect: copies `from` of `source` onto `dest` of this canvas with copyMode, bitwise on
  // RGB. A destination of another size stretches; a reduction ANDs the pixels it drops into
  // the one it keeps, so dark wins over white. `source` may be this canvas.
  void copyRect(Rect dest, const Canvas& source, Rect from);

  // Text in the canvas font, through the font engine (0 and nothing drawn without one).
  int textWidth(std::string_view text) const;
  int textHeight(std::string_view text) const;
  // Draws the text with the top-left corner of its unturned cell at (x, y), turned
  // counter-clockwise by escapementTenths; the cell background is opaque in the brush colour
  // (unless the brush is clear) and the glyphs are in the font colour. A caller that knows
  // the pixels of `background` to hold the brush colour already may name them: filling them
  // again would change nothing, so they are left out. Gives the bounds of what it wrote.
  struct TextBounds {
    Rect background;  // the cell pixels filled with the brush colour
    Rect ink;         // the glyph pixels
  };
  TextBounds textOut(int x, int y, std::string_view text, int escapementTenths = 0,
                     Rect background = {});

 private:
  friend class PolygonBatch;  // notes the figures it gathers as polygon() would

  // The choke points: they alone clip to the bitmap and combine a colour with it. Figures go
  // in the pen mode; text backgrounds, like all text, ignore it.
  void plot(int x, int y, Color color);                             // in the pen mode
  void fillSpan(int y, int x0, int x1, Color color, PenMode mode);  // x0..x1 inclusive
  void fillBlock(Rect rect, Color color, PenMode mode);             // rows of fillSpan
  // What an operation is about to write, for the notes: a colour in a pen mode, or a figure's
  // outline and interior.
  void noteDrawing(Color color, PenMode mode) {
    allOne_ = false;
    stale_.written = true;
    // Not-xor changes only RGB bits, so it leaves plain RGB plain.
    if (mode == PenMode::Copy && (color.value & ~clWhite.value) != 0) {
      plainRgb_ = false;
    }
  }
  void noteFigure();
  // The whole bitmap becomes `color`.
  void fillWhole(Color color);

  Bitmap bitmap_;
  // Every pixel is allOneColour_; no pixel has a bit above RGB.
  bool allOne_ = true;
  Color allOneColour_ = clWhite;
  bool plainRgb_ = true;
  // Copied or assigned, it says written: the keeper has not seen pixels taken from elsewhere.
  struct WrittenNote {
    bool written = true;
    WrittenNote() = default;
    WrittenNote(const WrittenNote&) {}
    WrittenNote& operator=(const WrittenNote&) {
      written = true;
      return *this;
    }
  };
  WrittenNote stale_;
  const FontEngine* fonts_ = nullptr;
  Point penPos_{};
  TextRaster textScratch_;
  PolygonShapes polygonShapes_;
};

}  // namespace velmo
