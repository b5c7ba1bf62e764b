#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "paint/font_engine.h"

namespace velmo {

// The fonts of the machine, found with fontconfig and drawn with FreeType.
//
// A family name goes through fontconfig's substitution, so a family that is not installed
// gets its stand-in ("Arial" is drawn in Liberation Sans, "Times New Roman" in Liberation
// Serif). Bold and italic come from the family's own faces where it has them and are
// synthesised where it has not. Ordinary families read text as Windows-1251; Symbol,
// Wingdings and Webdings read each byte as the character the symbol table gives for it. A
// character that the family's face lacks is drawn from the first installed font, in
// fontconfig's order for the family, that has it; one that no font has is drawn as the face's
// missing-glyph box.
//
// A size in points gives a pixel em height of round(size * 96 / 72); a size of 0 (or less)
// is the default 12 points. The cell is the face's Windows ascent plus descent at that em,
// the width the sum of the hinted advances in whole pixels, without kerning. Glyphs are
// monochrome. Underline and strike-out are not drawn here.
//
// Faces, sizes and the resolution of every family, style and byte are cached inside; what
// the catalogue answers does not depend on what it has cached. fontconfig's answers are also
// kept in a file between runs, trusted only while fontconfig's configuration, font folders
// and environment are as they were, so that a start need not read the whole configuration.
class FontCatalogue final : public FontEngine {
 public:
  // Keeps fontconfig's answers in the user's cache folder.
  FontCatalogue();
  // Keeps them in this file; an empty path keeps none. Throws std::runtime_error when FreeType
  // cannot start, or when fontconfig is needed at once and cannot start.
  explicit FontCatalogue(const std::filesystem::path& answersFile);
  // Writes nothing: the answers are kept only by saveAnswers().
  ~FontCatalogue() override;
  FontCatalogue(const FontCatalogue&) = delete;
  FontCatalogue& operator=(const FontCatalogue&) = delete;

  int textWidth(const Font& font, std::string_view text) const override;
  int textHeight(const Font& font, std::string_view text) const override;
  void rasterize(const Font& font, std::string_view text, int escapementTenths,
                 TextRaster& out) const override;
  // Every family of fontconfig's outline fonts, named by its first family name. Names that
  // Windows-1251 cannot hold are left out: they could not be asked for again.
  std::vector<std::string> families() const override;

  // Which face draws a font: its file and index, family name (UTF-8) and what is synthesised.
  struct FaceChoice {
    std::string file;
    int index = 0;
    std::string family;
    bool syntheticBold = false;
    bool syntheticItalic = false;
    friend bool operator==(const FaceChoice&, const FaceChoice&) = default;
  };
  // Which face and glyph draw one byte of text, and the character the byte stands for (0 for
  // a symbol code with no stand-in). Glyph 0 is the missing-glyph box.
  struct GlyphChoice {
    FaceChoice face;
    char32_t character = 0;
    unsigned glyph = 0;
    std::string glyphName;  // the face's own name for the glyph, where it names glyphs
    friend bool operator==(const GlyphChoice&, const GlyphChoice&) = default;
  };
  FaceChoice faceFor(const Font& font) const;
  GlyphChoice glyphFor(const Font& font, unsigned char byte) const;

  // Whether fontconfig has been started: only when the kept answers did not hold.
  bool fontconfigStarted() const;

  // Keeps the answers given so far for later runs, when fontconfig gave any new ones; the
  // programs call it once their work is done. False when the file could not be written: the
  // answers are only a saving of time, so that is no failure of the program's own work.
  bool saveAnswers() const;

  // For a process that shares this one's work: the answers not yet kept, encoded, to hand to
  // the process that keeps them; empty when there are none.
  std::string newAnswers() const;
  // Takes answers that another process learned (as newAnswers gives them) into those that
  // saveAnswers keeps, when both hold for the same configuration; answers this catalogue has
  // already are kept as they are.
  void takeAnswers(std::string_view encoded) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;  // the caches; const calls fill them
};

}  // namespace velmo
