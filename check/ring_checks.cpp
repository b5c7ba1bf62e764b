// The rings measured from the design: where the layout puts each ring, how tall its letters
// are in their fonts, how far they keep from the rim and the border line, and whether the
// letters fit along the ring's line.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "check/seal_checks.h"
#include "paint/font.h"

namespace velmo {

namespace {

constexpr char kStarMark = '*';
// The border line lies this many pixels inside the last ring and is two pixels wide, so its
// outer edge is one pixel nearer.
constexpr int kBorderGap = 10;
constexpr int kBorderHalfWidth = 1;
constexpr int kNoInk = 1 << 20;

// How one glyph stands in its cell, drawn at the fine scale: the cell's height, and the ink's
// top and bottom rows in it (none for a blank glyph).
struct GlyphInk {
  int cellHeight = 0;
  int top = 0;
  int bottom = -1;
  bool letter = false;
  bool hasInk() const { return bottom >= top; }
};

bool isLetter(unsigned char ch) {
  // Latin letters and digits, and the Cyrillic letters of Windows-1251 (Ё and ё beside them).
  return std::isalnum(ch) != 0 || ch >= 0xC0 || ch == 0xA8 || ch == 0xB8;
}

// A ring line as laid: its glyphs in the fonts they are drawn in.
struct LaidLine {
  std::vector<GlyphInk> glyphs;
  std::int32_t width = 0;   // summed advances of the plain seal
  std::int32_t height = 0;  // the tallest cell of the plain seal
};

LaidLine layLine(const FontEngine& fonts, const TextLineSettings& line, const StarSettings& star,
                 int scale) {
  LaidLine laid;
  TextRaster raster;
  for (const char& ch : line.text) {
    const bool isStar = ch == kStarMark;
    Font font{isStar ? star.font : line.font, line.size, line.style, clBlack, 1};
    const std::string_view glyph =
        isStar ? std::string_view(&star.character, 1) : std::string_view(&ch, 1);
    laid.width += fonts.textWidth(font, glyph);
    laid.height = std::max(laid.height, fonts.textHeight(font, glyph));
    font.scale = scale;
    GlyphInk ink;
    ink.cellHeight = fonts.textHeight(font, glyph);
    ink.letter = !isStar && isLetter(static_cast<unsigned char>(ch));
    fonts.rasterize(font, glyph, 0, raster);
    ink.top = ink.cellHeight;
    for (const Point& p : raster.ink) {
      ink.top = std::min(ink.top, p.y);
      ink.bottom = std::max(ink.bottom, p.y);
    }
    laid.glyphs.push_back(ink);
  }
  return laid;
}

// Where a point of the ring's line lies: the outline sample moved by the offset along its
// own direction from the centre, in fine pixels from the centre, y downward.
struct Place {
  double x = 0;
  double y = 0;
};

Place ringPoint(const OutlineModel& outline, std::int32_t sample, double offset, int scale) {
  const double sx = outline.outX[sample];
  const double sy = outline.outY[sample];
  const double length = std::hypot(sx, sy);
  const double stretch = length > 0 ? (length * scale + offset) / length : 0;
  return {sx * stretch, sy * stretch};
}

double ringLength(const OutlineModel& outline, double offset, int scale) {
  double length = 0;
  Place previous = ringPoint(outline, outline.outLast, offset, scale);
  for (std::int32_t h = 0; h <= outline.outLast; ++h) {
    const Place here = ringPoint(outline, h, offset, scale);
    length += std::hypot(here.x - previous.x, here.y - previous.y);
    previous = here;
  }
  return length;
}

class RingChecker {
 public:
  RingChecker(const CheckedSeal& seal, const RuleSet& rules, std::vector<Finding>& found)
      : seal_(seal), rules_(rules), found_(found), mm_(millimetresPerPixel(seal.scale)) {}

  void run() {
    const SealSettings& settings = seal_.settings;
    const OutlineModel& outline = seal_.outline;
    if (outline.outLast <= 0) {
      return;
    }
    const int k = seal_.scale;
    // The rings start at the frame band's inner edge, the first one the text indent further in.
    const std::int32_t bandEdge = settings.frameBand.convex ? 0 : -settings.frameBand.thickness;
    std::int32_t offset = bandEdge - settings.rings.textIndent;
    bool first = true;
    int number = 0;
    std::int32_t lastOffset = 0;
    int lowestInk = kNoInk;  // fine pixels from the last ring's line up to its lowest ink
    for (const RingRowSettings& row : settings.rings.rings) {
      ++number;
      if (row.clockwise.text.empty() && row.counterClockwise.text.empty()) {
        continue;
      }
      TextLineSettings clockwise = row.clockwise;
      if (clockwise.text.empty()) {
        clockwise.text.push_back(' ');  // the layout's partner of a counter-clockwise line alone
      }
      const LaidLine cw = layLine(seal_.fonts, clockwise, settings.rings.star, k);
      const LaidLine ccw = layLine(seal_.fonts, row.counterClockwise, settings.rings.star, k);
      const std::int32_t width = cw.width + ccw.width;
      if (width == 0) {
        continue;
      }
      offset -= std::max(cw.height, ccw.height) + 1;
      const double lineOffset = static_cast<double>(offset) * k;
      // The clockwise line is centred on the top, the counter-clockwise one on the bottom.
      const Place top = ringPoint(outline, outline.outLast / 2, lineOffset, k);
      const Place bottom = ringPoint(outline, 0, lineOffset, k);
      checkLetters(cw, number, top);
      checkLetters(ccw, number, bottom);
      checkFill(width, lineOffset, number, top);
      if (first) {
        const int highest = std::max(inkAbove(cw), inkAbove(ccw));
        const double gap = (bandEdge - offset) * static_cast<double>(k) - highest;
        const Place rim = ringPoint(outline, outline.outLast / 2, lineOffset + highest, k);
        checkMargin(gap, rim, u8"ободка");
      }
      first = false;
      lastOffset = offset;
      lowestInk = std::min(inkBelow(cw), inkBelow(ccw));
    }
    if (!first && settings.rings.border && lowestInk != kNoInk) {
      const double gap = (kBorderGap - kBorderHalfWidth) * static_cast<double>(k) + lowestInk;
      const Place border = ringPoint(outline, 0, static_cast<double>(lastOffset) * k, k);
      checkMargin(gap, border, u8"линии обвода");
    }
  }

 private:
  // The fine pixels from the line up to the highest ink of any glyph, and from the line up to
  // the lowest; a glyph stands on the line with its cell's bottom edge.
  static int inkAbove(const LaidLine& line) {
    int highest = 0;
    for (const GlyphInk& glyph : line.glyphs) {
      if (glyph.hasInk()) {
        highest = std::max(highest, glyph.cellHeight - glyph.top);
      }
    }
    return highest;
  }
  // A line without ink has none near the border: kNoInk.
  static int inkBelow(const LaidLine& line) {
    int lowest = kNoInk;
    for (const GlyphInk& glyph : line.glyphs) {
      if (glyph.hasInk()) {
        lowest = std::min(lowest, glyph.cellHeight - 1 - glyph.bottom);
      }
    }
    return lowest;
  }

  void add(Rule rule, double measured, double limit, Place at, std::string text) {
    found_.push_back({rule, measured, limit, at.x * mm_, -at.y * mm_, std::move(text)});
  }

  // The tallest letter from the line's baseline, the row most letters end on, so that the
  // descenders of р and у do not count.
  static int letterHeight(const LaidLine& line) {
    std::map<int, int> bottoms;
    for (const GlyphInk& glyph : line.glyphs) {
      if (glyph.letter && glyph.hasInk()) {
        ++bottoms[glyph.bottom];
      }
    }
    if (bottoms.empty()) {
      return 0;
    }
    const int baseline = std::max_element(bottoms.begin(), bottoms.end(), [](auto a, auto b) {
                           return a.second < b.second;
                         })->first;
    int tallest = 0;
    for (const GlyphInk& glyph : line.glyphs) {
      if (glyph.letter && glyph.hasInk()) {
        tallest = std::max(tallest, std::min(baseline, glyph.bottom) - glyph.top + 1);
      }
    }
    return tallest;
  }

  void checkLetters(const LaidLine& line, int ring, Place at) {
    const std::optional<Limits>& limits = rules_[Rule::LetterHeight];
    const int tallest = letterHeight(line);
    if (!limits || tallest == 0) {
      return;
    }
    const double height = tallest * mm_;
    if (limits->min && height < *limits->min) {
      add(Rule::LetterHeight, height, *limits->min, at,
          "Кольцо " + std::to_string(ring) + ": буквы высотой " + millimetres(height) +
              " мм, нужно не меньше " + millimetres(*limits->min) + " мм");
    } else if (limits->max && height > *limits->max) {
      add(Rule::LetterHeight, height, *limits->max, at,
          "Кольцо " + std::to_string(ring) + ": буквы высотой " + millimetres(height) +
              " мм, допустимо не больше " + millimetres(*limits->max) + " мм");
    }
  }

  void checkFill(std::int32_t width, double lineOffset, int ring, Place at) {
    if (!rules_[Rule::RingOverfull]) {
      return;
    }
    const double letters = static_cast<double>(width) * seal_.scale * mm_;
    const double line = ringLength(seal_.outline, lineOffset, seal_.scale) * mm_;
    if (letters > line) {
      add(Rule::RingOverfull, letters, line, at,
          "Кольцо " + std::to_string(ring) + ": буквы налезают друг на друга, текст длиной " +
              millimetres(letters) + " мм на линии длиной " + millimetres(line) + " мм");
    }
  }

  void checkMargin(double gapPixels, Place at, std::u8string_view edge) {
    const std::optional<Limits>& limits = rules_[Rule::TextMargin];
    if (!limits || !limits->min) {
      return;
    }
    const double gap = gapPixels * mm_;
    const std::string what(reinterpret_cast<const char*>(edge.data()), edge.size());
    if (gap < 0) {
      add(Rule::TextMargin, gap, *limits->min, at,
          "Текст заходит на край " + what + " на " + millimetres(-gap) + " мм");
    } else if (gap < *limits->min) {
      add(Rule::TextMargin, gap, *limits->min, at,
          "Текст в " + millimetres(gap) + " мм от " + what + ", нужно не меньше " +
              millimetres(*limits->min) + " мм");
    }
  }

  const CheckedSeal& seal_;
  const RuleSet& rules_;
  std::vector<Finding>& found_;
  double mm_;
};

}  // namespace

std::vector<Finding> checkRings(const CheckedSeal& seal, const RuleSet& rules) {
  std::vector<Finding> found;
  RingChecker(seal, rules, found).run();
  return found;
}

}  // namespace velmo
