// Protects the font catalogue and the symbol fonts' table: stand-in families, styles, metrics,
// monochrome turned glyphs, characters of the symbol fonts and the fallback that makes every
// star of the program show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/font_catalogue.h"
#include "platform/symbol_fonts.h"
#include "tests/platform/font_of.h"

namespace velmo {
namespace {

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
};

Box inkBox(const std::vector<Point>& ink) {
  Box box{ink.front().x, ink.front().y, ink.front().x, ink.front().y};
  for (Point p : ink) {
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
           std::max(box.bottom, p.y)};
  }
  return box;
}

std::set<std::pair<int, int>> pixelSet(const std::vector<Point>& ink) {
  std::set<std::pair<int, int>> pixels;
  for (Point p : ink) {
    pixels.insert({p.x, p.y});
  }
  return pixels;
}

// --- The symbol fonts' table -------------------------------------------------------------

// The build's table holds every line of symbol-fonts.tsv and nothing more.
TEST(SymbolFonts, TableHoldsExactlyTheListedCodes) {
  std::ifstream tsv(std::string(VELMO_SOURCE_ROOT) + "/platform/symbol-fonts.tsv");
  ASSERT_TRUE(tsv.is_open());
  std::string line;
  int listed = 0;
  while (std::getline(tsv, line)) {
    if (line.empty() || line[0] == '#' || line.starts_with("family\t")) {
      continue;
    }
    std::istringstream fields(line);
    std::string family, code, unicode;
    fields >> family >> code >> unicode;
    const SymbolFamily symbols = symbolFamilyOf(family);
    ASSERT_NE(symbols, SymbolFamily::None) << line;
    const auto byte = static_cast<unsigned char>(std::stoi(code, nullptr, 16));
    EXPECT_EQ(symbolCharacter(symbols, byte), std::stoul(unicode.substr(2), nullptr, 16)) << line;
    ++listed;
  }
  int filled = 0;
  for (const auto& codes : symbolFontCodes) {
    filled += static_cast<int>(
        std::count_if(codes.begin(), codes.end(), [](char32_t c) { return c != 0; }));
  }
  EXPECT_GT(listed, 600);
  EXPECT_EQ(filled, listed);
}

// The stars' codes and a few others give their characters; others give none.
TEST(SymbolFonts, KnownCodes) {
  struct Case {
    const char* family;
    unsigned char code;
    char32_t expected;
  };
  const Case cases[] = {
      {"Symbol", 0x2A, U'\u2217'},
      {"Symbol", 0x41, U'\u0391'},
      {"Symbol", 0xD8, U'\u00AC'},
      {"wingdings", 0xAB, U'\u2605'},
      {"Wingdings", 0x4E, U'\u2620'},
      {"wingdings", 0xA9, U'\U0001F7C2'},
      {"WINGDINGS", 0xB5, U'\u272A'},
      {"Webdings", 0x3D, U'\u23FA'},
      {"webdings", 0x6E, U'\u26AB'},
      {"Symbol", 0x80, 0},  // no stand-in
      {"Arial", 0x2A, 0},   // not a symbol family
  };
  for (const Case& c : cases) {
    EXPECT_EQ(symbolCharacter(symbolFamilyOf(c.family), c.code), c.expected)
        << c.family << " " << int{c.code};
  }
}

// "wingdings" is Wingdings, but a longer or different name is an ordinary family.
TEST(SymbolFonts, FamilyNamesIgnoreCaseButNothingElse) {
  EXPECT_EQ(symbolFamilyOf("Symbol"), SymbolFamily::Symbol);
  EXPECT_EQ(symbolFamilyOf("sYMBOL"), SymbolFamily::Symbol);
  EXPECT_EQ(symbolFamilyOf("wingdings"), SymbolFamily::Wingdings);
  EXPECT_EQ(symbolFamilyOf("WebDings"), SymbolFamily::Webdings);
  for (const char* other : {"Symbola", "Wingdings 2", " Symbol", "", "Arial", "\xD1ymbol"}) {
    EXPECT_EQ(symbolFamilyOf(other), SymbolFamily::None) << other;
  }
}

// --- The catalogue -------------------------------------------------------------------------

class FontCatalogueTest : public testing::Test {
 protected:
  // fontconfig itself answers here: no answers are kept from earlier runs.
  static void SetUpTestSuite() {
    fonts_ = std::make_unique<FontCatalogue>(std::filesystem::path{});
  }
  static void TearDownTestSuite() { fonts_.reset(); }
  static const FontCatalogue& fonts() { return *fonts_; }

  static TextRaster raster(const Font& font, std::string_view text, int escapement) {
    TextRaster out;
    fonts().rasterize(font, text, escapement, out);
    return out;
  }

 private:
  static inline std::unique_ptr<FontCatalogue> fonts_;
};

// Arial and Times New Roman come from Liberation, each style from its own face.
TEST_F(FontCatalogueTest, WindowsFamiliesGetMetricCompatibleStandIns) {
  struct Case {
    const char* family;
    std::uint8_t style;
    const char* face;
    const char* file;
  };
  const Case cases[] = {
      {"Arial", 0, "Liberation Sans", "LiberationSans-Regular."},
      {"Arial", fsBold, "Liberation Sans", "LiberationSans-Bold."},
      {"Arial", fsItalic, "Liberation Sans", "LiberationSans-Italic."},
      {"Arial", fsBold | fsItalic, "Liberation Sans", "LiberationSans-BoldItalic."},
      {"Times New Roman", 0, "Liberation Serif", "LiberationSerif-Regular."},
      {"Times New Roman", fsItalic, "Liberation Serif", "LiberationSerif-Italic."},
      {"Symbol", 0, "Standard Symbols PS", "StandardSymbolsPS."},
  };
  for (const Case& c : cases) {
    const FontCatalogue::FaceChoice face = fonts().faceFor(fontOf(c.family, 30, c.style));
    EXPECT_EQ(face.family, c.face) << c.family << " " << int{c.style};
    EXPECT_NE(face.file.find(c.file), std::string::npos) << face.file;
    EXPECT_FALSE(face.syntheticBold || face.syntheticItalic) << c.family;
  }
}

// A family without bold or italic faces still draws them, thicker or slanted.
TEST_F(FontCatalogueTest, MissingStylesAreSynthesised) {
  const Font plain = fontOf("Symbola", 30);
  const Font bold = fontOf("Symbola", 30, fsBold);
  const Font italic = fontOf("Symbola", 30, fsItalic);
  ASSERT_EQ(fonts().faceFor(plain).family, "Symbola");
  EXPECT_TRUE(fonts().faceFor(bold).syntheticBold);
  EXPECT_TRUE(fonts().faceFor(italic).syntheticItalic);

  // Bold: a wider advance and thicker strokes, from the same left edge.
  const Box upright = inkBox(raster(plain, "I", 0).ink);
  const Box thick = inkBox(raster(bold, "I", 0).ink);
  EXPECT_GT(fonts().textWidth(bold, "I"), fonts().textWidth(plain, "I"));
  EXPECT_GT(thick.right - thick.left, upright.right - upright.left);
  EXPECT_NEAR(thick.left, upright.left, 1);

  // Italic: the top of an upright stroke leans to the right of its foot.
  const std::vector<Point> slanted = raster(italic, "I", 0).ink;
  const Box box = inkBox(slanted);
  auto rowLeft = [&](int y) {
    int left = box.right;
    for (Point p : slanted) {
      left = p.y == y ? std::min(left, p.x) : left;
    }
    return left;
  };
  EXPECT_GE(rowLeft(box.top) - rowLeft(box.bottom), (box.bottom - box.top) / 8);
}

// Points become a 96 dpi em, and the cell is the face's Windows ascent plus descent.
TEST_F(FontCatalogueTest, PointsBecomePixelsAt96Dpi) {
  // Liberation Sans: usWinAscent 1854 and usWinDescent 434 of 2048 units. At 30 pt the em is
  // 40 pixels: ascent 36.2 and descent 8.5 round to 36 and 8.
  EXPECT_EQ(fonts().textHeight(fontOf("Arial", 30), "x"), 44);
  // At 12 pt (16 pixels): 14.5 and 3.4 give 14 and 3; a size of 0 is 12 pt.
  EXPECT_EQ(fonts().textHeight(fontOf("Arial", 12), "x"), 17);
  EXPECT_EQ(fonts().textHeight(fontOf("Arial", 0), "x"), 17);
  EXPECT_EQ(fonts().textWidth(fontOf("Arial", 0), "Строка"),
            fonts().textWidth(fontOf("Arial", 12), "Строка"));
}

// Text grows with its size in every family, symbol ones included.
TEST_F(FontCatalogueTest, BiggerSizesAreNeverSmaller) {
  for (const char* family : {"Arial", "Times New Roman", "wingdings"}) {
    int lastWidth = 0;
    int lastHeight = 0;
    for (int size = 1; size <= 100; ++size) {
      const Font font = fontOf(family, size);
      const std::string text = std::string_view(family) == "wingdings" ? "\xAB\x4E" : "Строка 1";
      const int width = fonts().textWidth(font, utf8ToCp1251(text));
      const int height = fonts().textHeight(font, "x");
      EXPECT_GE(width, lastWidth) << family << " " << size;
      EXPECT_GE(height, lastHeight) << family << " " << size;
      EXPECT_GT(width, 0);
      lastWidth = width;
      lastHeight = height;
    }
    EXPECT_GT(lastHeight, 100);
  }
}

// A text measures the sum of its characters: no kerning, no lost fallback glyph.
TEST_F(FontCatalogueTest, WidthIsTheSumOfTheAdvances) {
  for (const Font& font : {fontOf("Arial", 30), fontOf("Times New Roman", 11, fsBold | fsItalic),
                           fontOf("Symbol", 30), fontOf("wingdings", 30)}) {
    for (const char* utf8 : {"ab", "*  Строка 1  *", "WAVE fi", "\xC2\xAB\xE2\x80\xA2"}) {
      const std::string text = utf8ToCp1251(utf8);
      int sum = 0;
      for (char ch : text) {
        const int single = fonts().textWidth(font, std::string(1, ch));
        EXPECT_GE(single, 0);
        sum += single;
      }
      EXPECT_EQ(fonts().textWidth(font, text), sum) << font.name << " " << utf8;
      EXPECT_GT(sum, 0);
    }
  }
}

// An empty text is 0 x 0 and leaves no ink or cell from an earlier raster.
TEST_F(FontCatalogueTest, EmptyTextIsNothing) {
  const Font font = fontOf("Arial", 30);
  EXPECT_EQ(fonts().textWidth(font, ""), 0);
  EXPECT_EQ(fonts().textHeight(font, ""), 0);
  TextRaster out;
  out.cell[2] = {5, 5};
  out.ink = {{1, 1}};
  fonts().rasterize(font, "", 300, out);
  EXPECT_TRUE(out.ink.empty());
  EXPECT_EQ(out.cell, (std::array<Point, 4>{}));
}

// Ink lands inside the turned cell at every angle, each pixel reported once.
TEST_F(FontCatalogueTest, InkStaysInsideTheTurnedCell) {
  struct Case {
    Font font;
    std::string text;
    bool overhangs;  // glyphs that reach past their advances, into each other
  };
  const Case cases[] = {
      {fontOf("Arial", 30), utf8ToCp1251("*  Строка 1  *"), false},
      {fontOf("Times New Roman", 11), utf8ToCp1251("Строка 2, ёЁ"), false},
      {fontOf("Arial", 100, fsBold), "Wy", false},
      {fontOf("Times New Roman", 30, fsBold), utf8ToCp1251("Щит"), false},
      {fontOf("Arial", 30), "__", true},  // hinted underscores overlap by a pixel
  };
  for (const Case& c : cases) {
    const int width = fonts().textWidth(c.font, c.text);
    const int height = fonts().textHeight(c.font, c.text);
    for (int escapement : {0, 1, 300, 900, 1801, 2250, 3598}) {
      const TextRaster out = raster(c.font, c.text, escapement);
      ASSERT_FALSE(out.ink.empty());
      EXPECT_EQ(pixelSet(out.ink).size(), out.ink.size()) << "a pixel reported twice";
      if (c.overhangs) {
        continue;
      }
      // Turned back, every ink pixel's centre lies in the cell (upright: strictly inside).
      const double angle = escapement * std::numbers::pi / 1800;
      const double slack = escapement == 0 ? 0.5 : 1.0;
      for (Point p : out.ink) {
        const double x = p.x + 0.5, y = p.y + 0.5;
        const double u = x * std::cos(angle) - y * std::sin(angle);
        const double v = x * std::sin(angle) + y * std::cos(angle);
        ASSERT_TRUE(u > -slack && u < width + slack && v > -slack && v < height + slack)
            << c.text << " at " << escapement << ": " << p.x << "," << p.y;
      }
    }
  }
}

// Turning is counter-clockwise about the cell's top-left corner, glyphs and all.
TEST_F(FontCatalogueTest, QuarterTurnsMoveEveryInkPixel) {
  // A pixel (x, y) of upright text lands on the pixel its square turns onto.
  struct Turn {
    int escapement;
    Point (*turned)(Point);
  };
  const Turn turns[] = {
      {900,
       [](Point p) {
         return Point{p.y, -p.x - 1};
       }},
      {1800,
       [](Point p) {
         return Point{-p.x - 1, -p.y - 1};
       }},
      {2700,
       [](Point p) {
         return Point{-p.y - 1, p.x};
       }},
  };
  for (const char* text : {"I", "-", "Fy"}) {
    const Font font = fontOf("Arial", 30);
    const TextRaster upright = raster(font, text, 0);
    for (const Turn& turn : turns) {
      std::vector<Point> expected;
      for (Point p : upright.ink) {
        expected.push_back(turn.turned(p));
      }
      EXPECT_EQ(pixelSet(raster(font, text, turn.escapement).ink), pixelSet(expected))
          << text << " at " << turn.escapement;
    }
  }
  // Upright text extends to the right; at 90 degrees it extends upward from the point.
  const Font font = fontOf("Arial", 30);
  const int width = fonts().textWidth(font, "I");
  const int height = fonts().textHeight(font, "I");
  const TextRaster upright = raster(font, "I", 0);
  const TextRaster turned = raster(font, "I", 900);
  const Box before = inkBox(upright.ink);
  const Box after = inkBox(turned.ink);
  EXPECT_EQ(after.left, before.top);
  EXPECT_EQ(after.right, before.bottom);
  EXPECT_EQ(after.bottom, -before.left - 1);
  EXPECT_LT(after.bottom, 0);
  EXPECT_EQ(turned.cell,
            (std::array<Point, 4>{{{0, 0}, {0, -width}, {height, -width}, {height, 0}}}));
  EXPECT_EQ(upright.cell,
            (std::array<Point, 4>{{{0, 0}, {width, 0}, {width, height}, {0, height}}}));
}

// Each of the seventeen star glyphs shows a real glyph of its character.
TEST_F(FontCatalogueTest, EveryStarDrawsInk) {
  struct Star {
    const char* family;
    unsigned char code;
    char32_t character;
  };
  const Star stars[] = {
      {"Symbol", 0x2A, U'\u2217'},
      {"wingdings", 0xAB, U'\u2605'},
      {"Arial", 0x2A, U'*'},
      {"Times New Roman", 0x2A, U'*'},
      {"Arial", 0x95, U'\u2022'},
      {"Webdings", 0x6E, U'\u26AB'},
      {"wingdings", 0x4E, U'\u2620'},
      {"wingdings", 0x59, U'\u2721'},
      {"wingdings", 0xA9, U'\U0001F7C2'},
      {"wingdings", 0xAA, U'\u2726'},
      {"wingdings", 0xAC, U'\u2736'},
      {"wingdings", 0xAD, U'\u2734'},
      {"wingdings", 0xAE, U'\u2739'},
      {"wingdings", 0xB2, U'\u27E1'},
      {"wingdings", 0xB5, U'\u272A'},
      {"wingdings", 0xB6, U'\u2730'},
      {"Webdings", 0x3D, U'\u23FA'},
  };
  for (const Star& star : stars) {
    const Font font = fontOf(star.family, 30);
    const std::string text(1, static_cast<char>(star.code));
    const FontCatalogue::GlyphChoice glyph = fonts().glyphFor(font, star.code);
    EXPECT_EQ(glyph.character, star.character) << star.family << " " << int{star.code};
    EXPECT_NE(glyph.glyph, 0u) << star.family << " " << int{star.code} << " is a missing box";
    EXPECT_FALSE(raster(font, text, 1).ink.empty()) << star.family << " " << int{star.code};
    EXPECT_GT(fonts().textWidth(font, text), 0);
  }
}

// Symbol codes draw the table's characters, whichever face holds them.
TEST_F(FontCatalogueTest, SymbolCodesDrawTheTablesCharacters) {
  // The Symbol clone holds the Symbol codes themselves; its glyph names tell what is drawn.
  struct Case {
    const char* family;
    unsigned char code;
    const char* glyphName;
  };
  const Case named[] = {
      {"Symbol", 0x2A, "asteriskmath"}, {"Symbol", 0x41, "Alpha"},   {"Symbol", 0xD8, "logicalnot"},
      {"Symbol", 0xAC, "arrowleft"},    {"Arial", 0x2A, "asterisk"}, {"Arial", 0xAC, "logicalnot"},
  };
  for (const Case& c : named) {
    const Font font = fontOf(c.family, 30);
    const FontCatalogue::GlyphChoice glyph = fonts().glyphFor(font, c.code);
    EXPECT_EQ(glyph.glyphName, c.glyphName) << c.family << " " << int{c.code};
    // From the family's own face, the one that gives the cell its height.
    EXPECT_EQ(glyph.face.file, fonts().faceFor(font).file) << c.family << " " << int{c.code};
  }
  // What the face lacks comes from a font that has the very character.
  const FontCatalogue::GlyphChoice crescent = fonts().glyphFor(fontOf("wingdings", 30), 0xA9);
  EXPECT_EQ(crescent.face.family, "Symbola");
  EXPECT_EQ(crescent.character, U'\U0001F7C2');
  // A Cyrillic letter in a symbol face's family name is read as Windows-1251 and found
  // elsewhere, never at the Symbol code of the same byte.
  const FontCatalogue::GlyphChoice letter =
      fonts().glyphFor(fontOf("Standard Symbols PS", 30), 0xC0);
  EXPECT_EQ(letter.character, U'А');
  EXPECT_NE(letter.face.family, "Standard Symbols PS");
  EXPECT_NE(letter.glyph, 0u);
}

// Earlier work of the catalogue (sizes, turns, styles) changes no later answer.
TEST_F(FontCatalogueTest, ResultsDoNotDependOnWhatIsCached) {
  const Font arial = fontOf("Arial", 30);
  const std::string text = utf8ToCp1251("*  Строка 1  *");
  TextRaster fresh;
  const FontCatalogue first;
  first.rasterize(arial, text, 300, fresh);
  const int freshWidth = first.textWidth(arial, text);

  const FontCatalogue busy;
  const int widthBefore = busy.textWidth(arial, text);
  TextRaster scratch;
  for (int escapement : {1, 450, 2700}) {
    busy.rasterize(fontOf("Times New Roman", 30, fsItalic), text, escapement, scratch);
    busy.rasterize(fontOf("Arial", 29, fsBold), text, escapement, scratch);
    busy.rasterize(fontOf("wingdings", 30), "\xAB\xA9", escapement, scratch);
    busy.rasterize(arial, "WAVE", escapement, scratch);
  }
  TextRaster later;
  busy.rasterize(arial, text, 300, later);
  EXPECT_EQ(busy.textWidth(arial, text), widthBefore);
  EXPECT_EQ(busy.textWidth(arial, text), freshWidth);
  EXPECT_EQ(later.cell, fresh.cell);
  EXPECT_EQ(later.ink, fresh.ink);
}

// The family list names each family once, by a name that finds it again.
TEST_F(FontCatalogueTest, FamiliesAreListedOnceEachAndCanBeAskedFor) {
  const std::vector<std::string> families = fonts().families();
  const std::set<std::string> unique(families.begin(), families.end());
  EXPECT_EQ(unique.size(), families.size());
  for (const char* expected :
       {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "Symbola", "Standard Symbols PS"}) {
    EXPECT_TRUE(unique.contains(expected)) << expected;
  }
  for (const std::string& family : families) {
    EXPECT_FALSE(family.empty());
    EXPECT_EQ(fonts().faceFor(fontOf(cp1251ToUtf8(family), 12)).family, cp1251ToUtf8(family));
  }
}

}  // namespace
}  // namespace velmo
