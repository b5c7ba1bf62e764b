#include "platform/font_catalogue.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "platform/cp1251.h"
#include "platform/font_answers.h"
#include "platform/font_face.h"
#include "platform/symbol_fonts.h"

namespace velmo {
namespace {

// What a size of 0 stands for.
constexpr int kDefaultSize = 12;

struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};

// A face and what must be synthesised on it for the style asked for.
struct FaceUse {
  FontFace* face = nullptr;
  Synthesis synthesis;
};

struct GlyphUse {
  FaceUse source;  // no face: nothing to draw
  unsigned glyph = 0;
  char32_t character = 0;
};

struct ResolvedFont;

// A resolved font at one pixel em height.
struct SizedFont {
  ResolvedFont* font = nullptr;
  int em = 0;
  CellMetrics cell;
  std::array<int, 256> advances{};  // by byte; -1 until measured
};

// A family and style as fontconfig resolved it, with what each byte of text draws.
struct ResolvedFont {
  FamilyStyle key;  // the family in UTF-8 and the bold/italic bits
  SymbolFamily symbols = SymbolFamily::None;
  bool bold = false;
  bool italic = false;
  // fontconfig's fonts for the family and style, best first; sorted only when an answer is
  // not known from an earlier run.
  std::unique_ptr<FcFontSet, FontSetDeleter> candidates;
  bool sorted = false;
  FaceUse primary;
  std::array<std::optional<GlyphUse>, 256> glyphs;
  std::map<int, SizedFont> sizes;  // by em
};

// round(size * 96 / 72): a third never ends in a half, so whole numbers round it exactly.
// An em beyond the integer range comes out as 0, a size that cannot be drawn.
int emOf(int size) {
  const std::int64_t em = ((size > 0 ? size : kDefaultSize) * std::int64_t{4} * 2 + 3) / 6;
  return em <= std::numeric_limits<int>::max() ? static_cast<int>(em) : 0;
}

int patternInteger(FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

void collectInk(const GlyphBits& bits, std::vector<Point>& ink) {
  const int bytesPerRow = (bits.width + 7) / 8;
  for (int row = 0; row < bits.rows; ++row) {
    const unsigned char* bytes = bits.row(row);
    for (int at = 0; at < bytesPerRow; ++at) {
      // The set bits of the byte, leftmost first.
      for (unsigned byte = bytes[at]; byte != 0;) {
        const int bit = std::countl_zero(static_cast<unsigned char>(byte));
        ink.push_back({bits.left + at * 8 + bit, bits.top + row});
        byte &= ~(0x80u >> bit);
      }
    }
  }
}

// Half to even, as the rest of the program rounds, without extended precision.
int roundToPixel(double value) {
  return static_cast<int>(std::nearbyint(value));
}

// The files and folders whose change can change fontconfig's answers: what it read, the
// folders it scans, and the user's own configuration, which it reads only where it exists.
std::vector<std::string> configurationSources(FcConfig* config) {
  std::vector<std::string> paths;
  const auto add = [&paths](FcStrList* list) {
    while (FcChar8* path = FcStrListNext(list)) {
      paths.emplace_back(reinterpret_cast<const char*>(path));
    }
    FcStrListDone(list);
  };
  add(FcConfigGetConfigFiles(config));
  add(FcConfigGetConfigDirs(config));
  add(FcConfigGetFontDirs(config));
  const char* home = std::getenv("HOME");
  const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string userConfig = xdgConfig != nullptr && *xdgConfig != '\0'
                                     ? std::string(xdgConfig)
                                     : std::string(home != nullptr ? home : "") + "/.config";
  for (const std::string& path :
       {userConfig + "/fontconfig", userConfig + "/fontconfig/fonts.conf",
        userConfig + "/fontconfig/conf.d", std::string("/etc/fonts/local.conf")}) {
    paths.push_back(path);
  }
  if (home != nullptr) {
    paths.push_back(std::string(home) + "/.fonts.conf");
    paths.push_back(std::string(home) + "/.fonts.conf.d");
  }
  return paths;
}

std::optional<FaceRecord> recordOf(FcPattern* candidate) {
  FcBool outline = FcTrue;
  FcChar8* file = nullptr;
  FcPatternGetBool(candidate, FC_OUTLINE, 0, &outline);
  if (!outline || FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  return FaceRecord{reinterpret_cast<const char*>(file), patternInteger(candidate, FC_INDEX, 0),
                    patternInteger(candidate, FC_WEIGHT, FC_WEIGHT_REGULAR),
                    patternInteger(candidate, FC_SLANT, FC_SLANT_ROMAN)};
}

}  // namespace

struct FontCatalogue::Impl {
  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library;
  // Started only when an answer is not known from an earlier run.
  std::unique_ptr<FcConfig, ConfigDeleter> config;
  bool configTried = false;
  std::filesystem::path answersFile;  // empty: answers are not kept between runs
  FontAnswers answers;
  bool answersCurrent = false;  // the answers hold for the configuration as it is now
  bool answersChanged = false;
  SourceStamp configStamp;  // of fontconfig's sources as it started
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;  // null: unreadable
  std::map<std::pair<std::string, int>, ResolvedFont> fonts;  // by name and bold/italic bits
  std::vector<std::uint8_t> seen;                             // scratch of removeRepeats
  // The font sized() was asked for last, by name, size and bold/italic bits; the map nodes
  // it points into stay where they are.
  struct LastSized {
    std::string name;
    int size = 0;
    int scale = 1;
    int style = 0;
    SizedFont* sized = nullptr;
  };
  std::optional<LastSized> lastSized;

  FontFace* face(const std::string& file, int index) {
    auto found = faces.find({file, index});
    if (found == faces.end()) {
      found =
          faces.emplace(std::pair{file, index}, FontFace::open(library.get(), file, index)).first;
    }
    return found->second.get();
  }

  // fontconfig as configured on the machine; null when it cannot start. Answers taken
  // under another configuration are dropped. The stamp is taken after fontconfig has read its
  // configuration but before it scans its font folders, so that a font added or removed while
  // it scans makes the next run ask again rather than trust answers that miss it.
  FcConfig* fontconfig() {
    if (!configTried) {
      configTried = true;
      config.reset(FcInitLoadConfig());
      if (config) {
        bool built = false;
        configStamp = stampAcrossScan(
            configurationSources(config.get()),
            [&] {
              built = FcConfigBuildFonts(config.get()) == FcTrue;
              return built ? configurationSources(config.get()) : std::vector<std::string>{};
            },
            FcGetVersion());
        if (!built) {
          config.reset();
          return nullptr;
        }
        if (!answersCurrent || answers.stamp != configStamp) {
          answers = FontAnswers{configStamp, {}, {}, {}};
          answersChanged = true;
        }
        answersCurrent = true;
      }
    }
    return config.get();
  }

  // A face a kept answer names does not open (the font went, or the file of answers was
  // damaged): none of the kept answers is trusted any more, fontconfig is asked afresh and
  // the answers are written again.
  void distrustKeptAnswers() {
    answers = FontAnswers{};
    answersCurrent = false;
    if (!configTried) {
      fontconfig();
    } else if (config) {
      answers.stamp = configStamp;
      answersCurrent = true;
    }
    answersChanged = true;
  }

  // The face of one of fontconfig's fonts, with the synthesis the style needs on it, as
  // fontconfig's own rules have it: bold on a face no heavier than medium, a slant on an
  // upright face.
  FaceUse faceUse(const std::optional<FaceRecord>& record, bool bold, bool italic) {
    if (!record) {
      return {};
    }
    return {
        face(record->file, record->index),
        {bold && record->weight <= FC_WEIGHT_MEDIUM, italic && record->slant == FC_SLANT_ROMAN}};
  }

  FcFontSet* candidates(ResolvedFont& resolved) {
    if (!resolved.sorted) {
      resolved.sorted = true;
      FcConfig* fc = fontconfig();
      if (fc == nullptr) {
        return nullptr;
      }
      std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
      const std::string& family = std::get<0>(resolved.key);
      if (!family.empty()) {
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.c_str()));
      }
      FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                          resolved.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcPatternAddInteger(pattern.get(), FC_SLANT,
                          resolved.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
      FcConfigSubstitute(fc, pattern.get(), FcMatchPattern);
      FcDefaultSubstitute(pattern.get());
      FcResult result = FcResultMatch;
      resolved.candidates.reset(FcFontSort(fc, pattern.get(), FcFalse, nullptr, &result));
    }
    return resolved.candidates.get();
  }

  // The first of fontconfig's fonts for the family that is an outline font FreeType opens.
  std::optional<FaceRecord> primaryRecord(ResolvedFont& resolved) {
    FcFontSet* set = candidates(resolved);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
      std::optional<FaceRecord> record = recordOf(set->fonts[i]);
      if (faceUse(record, false, false).face != nullptr) {
        return record;
      }
    }
    return std::nullopt;
  }

  // The first of fontconfig's fonts for the family that has the character in its Unicode map.
  std::optional<FaceRecord> fallbackRecord(ResolvedFont& resolved, char32_t character) {
    FcFontSet* set = candidates(resolved);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
      FcPattern* candidate = set->fonts[i];
      FcCharSet* characters = nullptr;
      if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &characters) != FcResultMatch ||
          !FcCharSetHasChar(characters, character)) {
        continue;
      }
      std::optional<FaceRecord> record = recordOf(candidate);
      const FaceUse use = faceUse(record, false, false);
      if (use.face != nullptr && use.face->mapsUnicode() && use.face->glyphOf(character) != 0) {
        return record;
      }
    }
    return std::nullopt;
  }

  // An answer from an earlier run where it still holds, else fontconfig's, kept for later
  // runs.
  template <typename Key, typename Ask>
  std::optional<FaceRecord> answer(std::map<Key, std::optional<FaceRecord>>& known, const Key& key,
                                   Ask ask) {
    if (answersCurrent) {
      if (auto found = known.find(key); found != known.end()) {
        const std::optional<FaceRecord>& record = found->second;
        if (!record || face(record->file, record->index) != nullptr) {
          return record;
        }
        distrustKeptAnswers();
      }
    }
    std::optional<FaceRecord> record = ask();
    if (answersCurrent) {
      known[key] = record;
      answersChanged = true;
    }
    return record;
  }

  ResolvedFont& resolve(const Font& font) {
    const int style = font.style & (fsBold | fsItalic);
    auto found = fonts.find({font.name, style});
    if (found != fonts.end()) {
      return found->second;
    }
    ResolvedFont& resolved = fonts[{font.name, style}];
    resolved.key = {cp1251ToUtf8(font.name), style};
    resolved.symbols = symbolFamilyOf(font.name);
    resolved.bold = font.bold();
    resolved.italic = font.italic();
    resolved.primary =
        faceUse(answer(answers.faces, resolved.key, [&] { return primaryRecord(resolved); }),
                resolved.bold, resolved.italic);
    return resolved;
  }

  const GlyphUse& glyph(ResolvedFont& font, unsigned char byte) {
    std::optional<GlyphUse>& known = font.glyphs[byte];
    if (!known) {
      known = findGlyph(font, byte);
    }
    return *known;
  }

  GlyphUse findGlyph(ResolvedFont& font, unsigned char byte) {
    const char32_t character = font.symbols == SymbolFamily::None
                                   ? cp1251ToUnicode(byte)
                                   : symbolCharacter(font.symbols, byte);
    const GlyphUse missing{font.primary, 0, character};
    FontFace* primary = font.primary.face;
    if (character == 0 || primary == nullptr) {
      return missing;
    }
    // A face that holds the symbol family's own codes draws the byte as it is; an ordinary
    // family takes its face's character map as the face has it.
    unsigned found = 0;
    if (font.symbols != SymbolFamily::None && primary->symbolCodes() == font.symbols) {
      found = primary->glyphOf(byte);
    } else if (font.symbols == SymbolFamily::None || primary->mapsUnicode()) {
      found = primary->glyphOf(character);
    }
    if (found != 0) {
      return {font.primary, found, character};
    }
    const std::tuple<std::string, int, char32_t> key{std::get<0>(font.key), std::get<1>(font.key),
                                                     character};
    const FaceUse use =
        faceUse(answer(answers.fallbacks, key, [&] { return fallbackRecord(font, character); }),
                font.bold, font.italic);
    if (use.face != nullptr && use.face->mapsUnicode()) {
      if (const unsigned fallback = use.face->glyphOf(character); fallback != 0) {
        return {use, fallback, character};
      }
    }
    return missing;
  }

  // Null when the size cannot be drawn at all. Text is measured and drawn glyph by glyph in
  // one font at a time, so the font asked for last is kept at hand.
  SizedFont* sized(const Font& font) {
    const int style = font.style & (fsBold | fsItalic);
    if (lastSized && lastSized->size == font.size && lastSized->scale == font.scale &&
        lastSized->style == style && lastSized->name == font.name) {
      return lastSized->sized;
    }
    SizedFont* found = findSized(font);
    lastSized = LastSized{font.name, font.size, font.scale, style, found};
    return found;
  }

  SizedFont* findSized(const Font& font) {
    ResolvedFont& resolved = resolve(font);
    const int em = emOf(font.size) * (font.scale > 0 ? font.scale : 1);
    if (resolved.primary.face == nullptr || em <= 0) {
      return nullptr;
    }
    auto found = resolved.sizes.find(em);
    if (found == resolved.sizes.end()) {
      SizedFont fresh{&resolved, em, resolved.primary.face->cellMetrics(em)};
      fresh.advances.fill(-1);
      found = resolved.sizes.emplace(em, fresh).first;
    }
    return &found->second;
  }

  int advance(SizedFont& sized, unsigned char byte) {
    int& known = sized.advances[byte];
    if (known < 0) {
      const GlyphUse& use = glyph(*sized.font, byte);
      known = use.source.face != nullptr
                  ? use.source.face->advance(use.glyph, sized.em, use.source.synthesis)
                  : 0;
    }
    return known;
  }

  // Keeps the first report of every pixel, marking them in a mask over the ink's extent.
  void removeRepeats(std::vector<Point>& ink) {
    const auto [leftmost, rightmost] = std::ranges::minmax(ink, {}, &Point::x);
    const auto [topmost, bottommost] = std::ranges::minmax(ink, {}, &Point::y);
    const int minX = leftmost.x;
    const int maxX = rightmost.x;
    const int minY = topmost.y;
    const int maxY = bottommost.y;
    const std::size_t width = static_cast<std::size_t>(maxX - minX) + 1;
    seen.assign(width * static_cast<std::size_t>(maxY - minY + 1), 0);
    std::erase_if(ink, [&](Point p) {
      std::uint8_t& mark =
          seen[static_cast<std::size_t>(p.y - minY) * width + static_cast<std::size_t>(p.x - minX)];
      return std::exchange(mark, 1) != 0;
    });
  }

  int width(SizedFont& sized, std::string_view text) {
    int total = 0;
    for (char ch : text) {
      total += advance(sized, static_cast<unsigned char>(ch));
    }
    return total;
  }
};

FontCatalogue::FontCatalogue() : FontCatalogue(defaultFontAnswersFile()) {}

FontCatalogue::FontCatalogue(const std::filesystem::path& answersFile)
    : impl_(std::make_unique<Impl>()) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    throw std::runtime_error("FreeType cannot start");
  }
  impl_->library.reset(library);
  impl_->answersFile = answersFile;
  if (!answersFile.empty()) {
    if (std::optional<FontAnswers> earlier = readFontAnswers(answersFile);
        earlier && stillCurrent(earlier->stamp)) {
      impl_->answers = std::move(*earlier);
      impl_->answersCurrent = true;
    }
  }
  if (!impl_->answersCurrent && impl_->fontconfig() == nullptr) {
    throw std::runtime_error("fontconfig cannot read its configuration");
  }
}

FontCatalogue::~FontCatalogue() = default;

bool FontCatalogue::saveAnswers() const {
  if (!impl_->answersChanged || impl_->answersFile.empty() || !impl_->answersCurrent) {
    return true;
  }
  if (!writeFontAnswers(impl_->answersFile, impl_->answers)) {
    return false;
  }
  impl_->answersChanged = false;
  return true;
}

std::string FontCatalogue::newAnswers() const {
  if (!impl_->answersChanged || !impl_->answersCurrent) {
    return {};
  }
  return encodeFontAnswers(impl_->answers);
}

void FontCatalogue::takeAnswers(std::string_view encoded) const {
  std::optional<FontAnswers> learned = decodeFontAnswers(encoded);
  if (!learned || !impl_->answersCurrent || learned->stamp != impl_->answers.stamp) {
    return;
  }
  FontAnswers& answers = impl_->answers;
  const std::size_t before = answers.faces.size() + answers.fallbacks.size();
  answers.faces.merge(learned->faces);
  answers.fallbacks.merge(learned->fallbacks);
  if (!answers.families && learned->families) {
    answers.families = std::move(learned->families);
    impl_->answersChanged = true;
  }
  if (answers.faces.size() + answers.fallbacks.size() != before) {
    impl_->answersChanged = true;
  }
}

bool FontCatalogue::fontconfigStarted() const {
  return impl_->config != nullptr;
}

int FontCatalogue::textWidth(const Font& font, std::string_view text) const {
  SizedFont* sized = text.empty() ? nullptr : impl_->sized(font);
  return sized != nullptr ? impl_->width(*sized, text) : 0;
}

int FontCatalogue::textHeight(const Font& font, std::string_view text) const {
  SizedFont* sized = text.empty() ? nullptr : impl_->sized(font);
  return sized != nullptr ? sized->cell.height() : 0;
}

void FontCatalogue::rasterize(const Font& font, std::string_view text, int escapementTenths,
                              TextRaster& out) const {
  out.cell = {};
  out.ink.clear();
  SizedFont* sized = text.empty() ? nullptr : impl_->sized(font);
  if (sized == nullptr) {
    return;
  }
  const Turn turn = Turn::ofTenths(escapementTenths);
  const int width = impl_->width(*sized, text);
  const int height = sized->cell.height();
  const std::array<std::pair<int, int>, 4> corners{
      {{0, 0}, {width, 0}, {width, height}, {0, height}}};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto [x, y] = turn.apply(corners[i].first, corners[i].second);
    out.cell[i] = {roundToPixel(x), roundToPixel(y)};
  }

  // Each glyph stands on the baseline at its pen position, both turned with the line.
  int pen = 0;
  int inkedGlyphs = 0;
  GlyphBits bits;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const GlyphUse& use = impl_->glyph(*sized->font, byte);
    const auto [x, y] = turn.apply(pen, sized->cell.ascent);
    const std::size_t before = out.ink.size();
    if (use.source.face != nullptr &&
        use.source.face->render(use.glyph, sized->em, use.source.synthesis, turn,
                                std::llround(x * 64), std::llround(y * 64), bits)) {
      collectInk(bits, out.ink);
    }
    inkedGlyphs += out.ink.size() > before ? 1 : 0;
    pen += impl_->advance(*sized, byte);
  }
  // Neighbouring glyphs may overlap; a pixel is still reported once.
  if (inkedGlyphs > 1) {
    impl_->removeRepeats(out.ink);
  }
}

std::vector<std::string> FontCatalogue::families() const {
  if (impl_->answersCurrent && impl_->answers.families) {
    return *impl_->answers.families;
  }
  FcConfig* config = impl_->fontconfig();
  if (config == nullptr) {
    return {};
  }
  std::unique_ptr<FcPattern, PatternDeleter> outlines(FcPatternCreate());
  FcPatternAddBool(outlines.get(), FC_OUTLINE, FcTrue);
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> found(
      FcFontList(config, outlines.get(), objects.get()));
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (int i = 0; found && i < found->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(found->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) {
      continue;
    }
    const std::string utf8 = reinterpret_cast<const char*>(family);
    std::string bytes = utf8ToCp1251(utf8);
    if (!bytes.empty() && cp1251ToUtf8(bytes) == utf8 && seen.insert(bytes).second) {
      names.push_back(std::move(bytes));
    }
  }
  impl_->answers.families = names;
  impl_->answersChanged = true;
  return names;
}

namespace {

FontCatalogue::FaceChoice choiceOf(const FaceUse& use) {
  if (use.face == nullptr) {
    return {};
  }
  return {use.face->file(), use.face->index(), use.face->familyName(), use.synthesis.bold,
          use.synthesis.oblique};
}

}  // namespace

FontCatalogue::FaceChoice FontCatalogue::faceFor(const Font& font) const {
  return choiceOf(impl_->resolve(font).primary);
}

FontCatalogue::GlyphChoice FontCatalogue::glyphFor(const Font& font, unsigned char byte) const {
  const GlyphUse& use = impl_->glyph(impl_->resolve(font), byte);
  const std::string name = use.source.face != nullptr ? use.source.face->glyphName(use.glyph) : "";
  return {choiceOf(use.source), use.character, use.glyph, name};
}

}  // namespace velmo
