#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "paint/arith.h"
#include "paint/font_engine.h"

namespace velmo {

// A stand-in font engine for render tests: fixed metrics and rectangular glyphs, so that
// where a string lands can be computed by hand.
//
// Metrics. Every character is a box `width` x `height` (the standard glyph unless set with
// setGlyph, first for the font's family, then for every family). A text's width is the sum
// of its boxes' widths; its height is the tallest box (an empty text is 0 x 0). Font size and
// style are ignored: give a family its own glyphs to make fonts measure differently.
//
// Rasterising. The boxes stand side by side on the cell's bottom edge, the text's first
// character at the left. A box's ink is its rectangle without its top `inkTop` rows, so a
// glyph with inkTop > 0 shows which way up it is drawn. The cell is turned counter-clockwise
// by the escapement about the reference point (0, 0), the top-left corner of the unturned
// cell, and a pixel is ink exactly when its centre, turned back, falls inside an ink
// rectangle: a turned box has no holes and every ink pixel is listed once. At escapement 1
// (0.1 degree) a cell of up to a few hundred pixels rasterises like the upright one.
//
// Every rasterize call is recorded (font, text, escapement) for tests that check what was
// asked of the engine.
class MeasuringFontEngine final : public FontEngine {
 public:
  struct Glyph {
    int width = 10;
    int height = 20;
    int inkTop = 0;
  };
  struct RasterCall {
    Font font;
    std::string text;
    int escapementTenths = 0;
  };

  MeasuringFontEngine() = default;
  explicit MeasuringFontEngine(Glyph standard) : standard_(standard) {}

  // The glyph of ch in every family, or only in `family` (which wins over the former).
  void setGlyph(char ch, Glyph glyph) { everyFamily_[key(ch)] = glyph; }
  void setGlyph(std::string family, char ch, Glyph glyph) {
    byFamily_[{std::move(family), key(ch)}] = glyph;
  }
  void setFamilies(std::vector<std::string> families) { families_ = std::move(families); }

  const std::vector<RasterCall>& rasterCalls() const { return calls_; }
  void clearRasterCalls() { calls_.clear(); }

  Glyph glyph(const Font& font, char ch) const {
    if (auto found = byFamily_.find({font.name, key(ch)}); found != byFamily_.end()) {
      return found->second;
    }
    if (auto found = everyFamily_.find(key(ch)); found != everyFamily_.end()) {
      return found->second;
    }
    return standard_;
  }

  int textWidth(const Font& font, std::string_view text) const override {
    int width = 0;
    for (char ch : text) {
      width += glyph(font, ch).width;
    }
    return width;
  }

  int textHeight(const Font& font, std::string_view text) const override {
    int height = 0;
    for (char ch : text) {
      height = std::max(height, glyph(font, ch).height);
    }
    return height;
  }

  void rasterize(const Font& font, std::string_view text, int escapementTenths,
                 TextRaster& out) const override {
    calls_.push_back({font, std::string(text), escapementTenths});
    out.ink.clear();
    const double width = textWidth(font, text);
    const double height = textHeight(font, text);
    const double turn = escapementTenths * std::acos(-1.0) / 1800.0;
    const double cosine = std::cos(turn);
    const double sine = std::sin(turn);
    // Counter-clockwise on the screen, whose Y axis points down.
    auto turned = [&](double u, double v) {
      return std::pair{u * cosine + v * sine, -u * sine + v * cosine};
    };
    const std::pair<double, double> corners[] = {turned(0, 0), turned(width, 0),
                                                 turned(width, height), turned(0, height)};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto [cx, cy] = corners[i];
      out.cell[i] = {roundHalfEven(cx), roundHalfEven(cy)};
      minX = std::min(minX, cx);
      maxX = std::max(maxX, cx);
      minY = std::min(minY, cy);
      maxY = std::max(maxY, cy);
    }
    for (int py = static_cast<int>(std::floor(minY)); py <= static_cast<int>(std::ceil(maxY));
         ++py) {
      for (int px = static_cast<int>(std::floor(minX)); px <= static_cast<int>(std::ceil(maxX));
           ++px) {
        const double cx = px + 0.5;
        const double cy = py + 0.5;
        if (isInk(font, text, height, cx * cosine - cy * sine, cx * sine + cy * cosine)) {
          out.ink.push_back({px, py});
        }
      }
    }
  }

  std::vector<std::string> families() const override { return families_; }

 private:
  static unsigned char key(char ch) { return static_cast<unsigned char>(ch); }

  // Whether the unturned cell point (u, v) lies in a box's ink.
  bool isInk(const Font& font, std::string_view text, double cellHeight, double u, double v) const {
    if (u < 0 || v < 0 || v >= cellHeight) {
      return false;
    }
    double left = 0;
    for (char ch : text) {
      const Glyph g = glyph(font, ch);
      if (u < left + g.width) {
        return v >= cellHeight - g.height + g.inkTop;
      }
      left += g.width;
    }
    return false;
  }

  Glyph standard_;
  std::map<unsigned char, Glyph> everyFamily_;
  std::map<std::pair<std::string, unsigned char>, Glyph> byFamily_;
  std::vector<std::string> families_{"Arial"};
  mutable std::vector<RasterCall> calls_;  // a test's record, not drawing state
};

}  // namespace velmo
