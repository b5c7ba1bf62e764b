#pragma once

// A FreeType face at pixel sizes: metrics, monochrome glyph bits, turned glyphs. Only the
// font files of platform/ include this header.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/symbol_fonts.h"

namespace velmo {

// Vertical metrics of a face at one pixel em height, in whole pixels.
struct CellMetrics {
  int ascent = 0;
  int descent = 0;
  int height() const { return ascent + descent; }
};

// Bold and italic made from a face that has no such style of its own.
struct Synthesis {
  bool bold = false;
  bool oblique = false;
};

// The direction of turned text: the cosine and sine of its escapement.
struct Turn {
  double cosine = 1;
  double sine = 0;

  // Tenths of a degree counter-clockwise; quarter turns are exact.
  static Turn ofTenths(int escapementTenths);
  // A point of the unturned text frame (x right, y down) turned counter-clockwise on the
  // screen about the frame's origin.
  std::pair<double, double> apply(double x, double y) const {
    return {x * cosine + y * sine, -x * sine + y * cosine};
  }
};

// The monochrome bits of the glyph rendered last, rows top down: the first bit is pixel
// (left, top) of the text frame. Valid until the face renders again.
struct GlyphBits {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  const unsigned char* firstRow = nullptr;
  int pitch = 0;  // bytes from one row to the next

  const unsigned char* row(int index) const { return firstRow + index * pitch; }
};

class FontFace {
 public:
  // Face `index` of a font file; nullptr when FreeType cannot read it.
  static std::unique_ptr<FontFace> open(FT_Library library, const std::string& file, int index);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& file() const { return file_; }
  int index() const { return index_; }
  std::string familyName() const;

  // Whether the face's character map really is Unicode: a Symbol clone keeps the Symbol
  // font's byte codes there (Alpha at the code of "A"), a Windows symbol font its own codes.
  bool mapsUnicode() const { return mapsUnicode_; }
  // Which symbol family's byte codes the character map holds, where it holds one.
  SymbolFamily symbolCodes() const { return symbolCodes_; }

  // The glyph of a code in the face's character map (0: the face lacks it).
  unsigned glyphOf(char32_t code) const;
  std::string glyphName(unsigned glyph) const;

  CellMetrics cellMetrics(int em) const;
  // Advance width of the hinted glyph in whole pixels, widened by synthesised bold; 0 when
  // FreeType cannot load it.
  int advance(unsigned glyph, int em, Synthesis synthesis);
  // Renders the glyph monochrome with its origin at (penX64, penY64), 1/64 pixels of the
  // text frame (x right, y down), turned and synthesised; false when FreeType cannot.
  bool render(unsigned glyph, int em, Synthesis synthesis, Turn turn, std::int64_t penX64,
              std::int64_t penY64, GlyphBits& bits);

 private:
  struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
  };
  // An outline in storage of its own, so that it can be kept and copied without FreeType.
  struct Outline {
    std::vector<FT_Vector> points;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::tags)>> tags;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::contours)>> contours;
    int flags = 0;

    FT_Outline view();
  };
  // A glyph hinted at one size, before any turn: hinting does not depend on the turn, so
  // every angle starts from the same outline.
  struct HintedGlyph {
    bool loaded = false;
    Outline outline;
    int advance = 0;  // whole pixels
  };

  FontFace(FT_Library library, FT_Face face, std::string file, int index);
  bool useSize(int em);
  const HintedGlyph& hinted(unsigned glyph, int em);

  std::unique_ptr<FT_FaceRec_, FaceDeleter> face_;
  FT_Library library_ = nullptr;
  std::string file_;
  int index_ = 0;
  std::map<int, FT_Size> sizes_;                            // by em; the face frees them
  std::map<std::pair<int, unsigned>, HintedGlyph> hinted_;  // by em and glyph
  Outline turned_;                                          // the outline being rendered
  std::vector<unsigned char> bits_;                         // its bitmap
  bool mapsUnicode_ = false;
  SymbolFamily symbolCodes_ = SymbolFamily::None;
  int winAscent_ = 0;  // font units
  int winDescent_ = 0;
};

}  // namespace velmo
