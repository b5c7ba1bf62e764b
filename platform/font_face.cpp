#include "platform/font_face.h"

#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "paint/arith.h"

namespace velmo {
namespace {

// Hinted for monochrome output and always from outlines, which can be turned.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;
// The shear of synthesised italic, the one fontconfig prescribes for its own.
constexpr double kObliqueShear = 0.2;

// Synthesised bold widens every stroke and the advance by whole pixels, about em / 24.
int boldWidening(int em) {
  return std::max(1, (em + 12) / 24);
}

FT_Fixed toFixed(double value) {
  return std::lround(value * 65536);
}

std::int64_t floorDiv64(std::int64_t value) {
  return value >= 0 ? value / 64 : -((63 - value) / 64);
}

}  // namespace

Turn Turn::ofTenths(int escapementTenths) {
  const int tenths = (escapementTenths % 3600 + 3600) % 3600;
  switch (tenths) {
    case 0:
      return {1, 0};
    case 900:
      return {0, 1};
    case 1800:
      return {-1, 0};
    case 2700:
      return {0, -1};
    default: {
      const double angle = tenths * std::numbers::pi / 1800;
      return {std::cos(angle), std::sin(angle)};
    }
  }
}

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& file, int index) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), index, &face) != 0) {
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(library, face, file, index));
}

FontFace::FontFace(FT_Library library, FT_Face face, std::string file, int index)
    : face_(face), library_(library), file_(std::move(file)), index_(index) {
  if (face->charmap == nullptr && face->num_charmaps > 0) {
    FT_Set_Charmap(face, face->charmaps[0]);
  }
  const FT_Encoding encoding = face->charmap ? face->charmap->encoding : FT_ENCODING_NONE;
  const bool alphaAtA = FT_HAS_GLYPH_NAMES(face) && glyphName(glyphOf('A')) == "Alpha";
  mapsUnicode_ = encoding == FT_ENCODING_UNICODE && !alphaAtA;
  if (alphaAtA) {
    symbolCodes_ = SymbolFamily::Symbol;
  } else if (encoding == FT_ENCODING_MS_SYMBOL && face->family_name != nullptr) {
    symbolCodes_ = symbolFamilyOf(face->family_name);
  }
  // The cell of the Windows metrics; faces without them use their own ascender and descender.
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent_ = os2->usWinAscent;
    winDescent_ = os2->usWinDescent;
  } else {
    winAscent_ = face->ascender;
    winDescent_ = -face->descender;
  }
}

FontFace::~FontFace() = default;

std::string FontFace::familyName() const {
  return face_->family_name != nullptr ? face_->family_name : "";
}

unsigned FontFace::glyphOf(char32_t code) const {
  unsigned glyph = FT_Get_Char_Index(face_.get(), code);
  // Windows symbol fonts keep their byte codes at U+F000 and up.
  if (glyph == 0 && code < 0x100 && face_->charmap != nullptr &&
      face_->charmap->encoding == FT_ENCODING_MS_SYMBOL) {
    glyph = FT_Get_Char_Index(face_.get(), 0xF000 + code);
  }
  return glyph;
}

std::string FontFace::glyphName(unsigned glyph) const {
  std::array<char, 64> name{};
  if (glyph == 0 || !FT_HAS_GLYPH_NAMES(face_.get()) ||
      FT_Get_Glyph_Name(face_.get(), glyph, name.data(), name.size()) != 0) {
    return {};
  }
  return name.data();
}

CellMetrics FontFace::cellMetrics(int em) const {
  const int unitsPerEm = face_->units_per_EM;
  if (unitsPerEm <= 0) {
    return {};
  }
  const auto scaled = [&](int units) {
    return roundHalfEven(static_cast<Real>(units) * em / unitsPerEm);
  };
  return {scaled(winAscent_), scaled(winDescent_)};
}

bool FontFace::useSize(int em) {
  if (em <= 0) {
    return false;
  }
  auto found = sizes_.find(em);
  if (found == sizes_.end()) {
    FT_Size size = nullptr;
    if (FT_New_Size(face_.get(), &size) != 0) {
      return false;
    }
    FT_Activate_Size(size);
    if (FT_Set_Pixel_Sizes(face_.get(), 0, static_cast<FT_UInt>(em)) != 0) {
      FT_Done_Size(size);
      return false;
    }
    found = sizes_.emplace(em, size).first;
  }
  return FT_Activate_Size(found->second) == 0;
}

FT_Outline FontFace::Outline::view() {
  FT_Outline outline{};
  outline.n_contours = static_cast<decltype(outline.n_contours)>(contours.size());
  outline.n_points = static_cast<decltype(outline.n_points)>(points.size());
  outline.points = points.data();
  outline.tags = tags.data();
  outline.contours = contours.data();
  outline.flags = flags;
  return outline;
}

const FontFace::HintedGlyph& FontFace::hinted(unsigned glyph, int em) {
  HintedGlyph& known = hinted_[{em, glyph}];
  if (known.loaded) {
    return known;
  }
  known.loaded = true;
  FT_Set_Transform(face_.get(), nullptr, nullptr);
  if (!useSize(em) || FT_Load_Glyph(face_.get(), glyph, kLoadFlags) != 0 ||
      face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return known;
  }
  const FT_Outline& loaded = face_->glyph->outline;
  known.outline.points.assign(loaded.points, loaded.points + loaded.n_points);
  known.outline.tags.assign(loaded.tags, loaded.tags + loaded.n_points);
  known.outline.contours.assign(loaded.contours, loaded.contours + loaded.n_contours);
  known.outline.flags = loaded.flags & ~FT_OUTLINE_OWNER;  // the storage is ours
  known.advance = static_cast<int>((face_->glyph->advance.x + 32) >> 6);
  return known;
}

int FontFace::advance(unsigned glyph, int em, Synthesis synthesis) {
  const HintedGlyph& known = hinted(glyph, em);
  return known.advance + (synthesis.bold && known.advance > 0 ? boldWidening(em) : 0);
}

bool FontFace::render(unsigned glyph, int em, Synthesis synthesis, Turn turn, std::int64_t penX64,
                      std::int64_t penY64, GlyphBits& bits) {
  bits = {};
  const HintedGlyph& known = hinted(glyph, em);
  if (known.outline.points.empty()) {
    return known.advance > 0;  // a space has no bits; a glyph FreeType cannot load fails
  }
  turned_ = known.outline;
  FT_Outline outline = turned_.view();
  // The glyph's own frame has y up: the shear of an oblique, then the turn.
  const double shear = synthesis.oblique ? kObliqueShear : 0;
  FT_Matrix matrix{toFixed(turn.cosine), toFixed(shear * turn.cosine - turn.sine),
                   toFixed(turn.sine), toFixed(shear * turn.sine + turn.cosine)};
  FT_Outline_Transform(&outline, &matrix);
  // The pen's whole pixel is the bitmap's origin; its fraction moves the outline (y up).
  const std::int64_t pixelX = floorDiv64(penX64);
  const std::int64_t pixelY = floorDiv64(penY64);
  FT_Outline_Translate(&outline, static_cast<FT_Pos>(penX64 - pixelX * 64),
                       -static_cast<FT_Pos>(penY64 - pixelY * 64));
  if (synthesis.bold) {
    // Emboldening grows the outline by half the strength on every side; moving it forward
    // by that half keeps the left side bearing, as the wider advance expects.
    const FT_Pos strength = boldWidening(em) * 64;
    FT_Outline_Embolden(&outline, strength);
    FT_Outline_Translate(&outline, std::lround(turn.cosine * strength / 2),
                         std::lround(turn.sine * strength / 2));
  }
  // The whole pixels that the outline touches, at least one: monochrome scanning lights a
  // pixel by its centre, or to keep a stroke thinner than a pixel from dropping out.
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  const FT_Pos left = box.xMin >> 6;
  const FT_Pos bottom = box.yMin >> 6;
  const FT_Pos right = std::max(left + 1, (box.xMax + 63) >> 6);
  const FT_Pos top = std::max(bottom + 1, (box.yMax + 63) >> 6);
  FT_Bitmap bitmap{};
  bitmap.width = static_cast<unsigned>(right - left);
  bitmap.rows = static_cast<unsigned>(top - bottom);
  bitmap.pitch = static_cast<int>((bitmap.width + 7) / 8);
  bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
  bitmap.num_grays = 2;
  bits_.assign(static_cast<std::size_t>(bitmap.pitch) * bitmap.rows, 0);
  bitmap.buffer = bits_.data();
  FT_Outline_Translate(&outline, -left * 64, -bottom * 64);
  if (FT_Outline_Get_Bitmap(library_, &outline, &bitmap) != 0) {
    return false;
  }
  bits.left = static_cast<int>(pixelX + left);
  bits.top = static_cast<int>(pixelY - top);
  bits.width = static_cast<int>(bitmap.width);
  bits.rows = static_cast<int>(bitmap.rows);
  bits.pitch = bitmap.pitch;
  bits.firstRow = bits_.data();
  return true;
}

}  // namespace velmo
