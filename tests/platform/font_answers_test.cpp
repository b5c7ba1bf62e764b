// Protects the answers kept from fontconfig between runs: the record survives a round trip
// and refuses damage, the stamp notices every change of what fontconfig reads, and a
// catalogue answering from kept answers draws exactly what one asking fontconfig draws.
#include "platform/font_answers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/font_catalogue.h"
#include "tests/platform/font_of.h"
#include "tests/temporary_folder.h"

namespace velmo {
namespace {

FontAnswers sampleAnswers() {
  FontAnswers answers;
  answers.stamp.fontconfigVersion = 21401;
  answers.stamp.environment = {"HOME=/home/a b", "LANG", "XDG_CONFIG_HOME=x:y\nz"};
  answers.stamp.entries = {{"/etc/fonts/fonts.conf", true, 1675203848000000001, 2940},
                           {"/home/a b/.fonts.conf", false, 0, 0}};
  answers.families = std::vector<std::string>{"DejaVu Sans", "", "Name with 12: colon"};
  answers.faces[{"Arial", 1}] = FaceRecord{"/fonts/Liberation Sans Bold.ttf", 0, 200, 0};
  answers.faces[{"No such family", 0}] = std::nullopt;
  answers.fallbacks[{"Arial", 0, U'\u2605'}] = FaceRecord{"/fonts/DejaVuSans.ttf", 2, 80, 100};
  answers.fallbacks[{"Arial", 3, U'\u263A'}] = std::nullopt;
  return answers;
}

TEST(FontAnswers, RecordSurvivesARoundTrip) {
  // Names with spaces, colons, newlines and nothing at all; faces and their absence.
  const FontAnswers answers = sampleAnswers();
  const std::optional<FontAnswers> decoded = decodeFontAnswers(encodeFontAnswers(answers));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, answers);

  FontAnswers unlisted = answers;
  unlisted.families.reset();  // families not asked for yet differ from an empty list
  const std::optional<FontAnswers> again = decodeFontAnswers(encodeFontAnswers(unlisted));
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->families);
}

TEST(FontAnswers, DamagedRecordsAreRefused) {
  const std::string good = encodeFontAnswers(sampleAnswers());
  // Every shortened record, and the whole one with bytes after it or one byte changed.
  for (std::size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(decodeFontAnswers(good.substr(0, length))) << length;
  }
  EXPECT_FALSE(decodeFontAnswers(good + "x"));
  EXPECT_FALSE(decodeFontAnswers("velmo-font-answers 2" + good.substr(20)));
  std::string huge = good;
  huge.replace(huge.find("\n1 3 ") + 3, 1, "99999999999");  // a count beyond the record
  EXPECT_FALSE(decodeFontAnswers(huge));
  std::string wrongLength = good;
  wrongLength.replace(wrongLength.find("21:/etc"), 2, "22");
  EXPECT_FALSE(decodeFontAnswers(wrongLength));
}

TEST(FontAnswers, StampNoticesChangesOfFilesFoldersAndEnvironment) {
  const TemporaryFolder folder;
  const std::string file = folder.file("fonts.conf");
  const std::string absent = folder.file("conf.d");
  std::ofstream(file) << "<fontconfig/>";
  const SourceStamp stamp = stampOf({file, absent, folder.path().string()}, 1);
  EXPECT_TRUE(stillCurrent(stamp));

  // The file rewritten with another time, the missing folder made, the folder's content
  // changed, and a variable fontconfig reads set: each makes the stamp stale.
  struct timespec times[2] = {{1, 0}, {1, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_FALSE(stillCurrent(stamp));
  EXPECT_TRUE(stillCurrent(stampOf({file}, 1)));

  const SourceStamp beforeFolder = stampOf({absent}, 1);
  std::filesystem::create_directory(absent);
  EXPECT_FALSE(stillCurrent(beforeFolder));

  const char* lang = std::getenv("FC_LANG");
  const std::string saved = lang != nullptr ? lang : "";
  const SourceStamp beforeVariable = stampOf({file}, 1);
  ::setenv("FC_LANG", "ru", 1);
  EXPECT_FALSE(stillCurrent(beforeVariable));
  if (lang != nullptr) {
    ::setenv("FC_LANG", saved.c_str(), 1);
  } else {
    ::unsetenv("FC_LANG");
  }
  EXPECT_TRUE(stillCurrent(beforeVariable));
}

TEST(FontAnswers, MissingAndDamagedFilesAreNoAnswers) {
  const TemporaryFolder folder;
  EXPECT_FALSE(readFontAnswers(folder.file("none")));
  const std::filesystem::path kept = folder.path() / "deeper" / "answers";
  ASSERT_TRUE(writeFontAnswers(kept, sampleAnswers()));
  EXPECT_EQ(readFontAnswers(kept), sampleAnswers());
  std::filesystem::resize_file(kept, 40);
  EXPECT_FALSE(readFontAnswers(kept));
  // Nothing but the record is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

// What a catalogue tells of a few fonts and characters, among them a family that is not
// installed, a symbol family and a character only a fallback face has.
struct Told {
  std::vector<std::string> families;
  std::vector<FontCatalogue::FaceChoice> faces;
  std::vector<FontCatalogue::GlyphChoice> glyphs;
  std::vector<int> widths;
  std::vector<std::vector<Point>> ink;

  friend bool operator==(const Told&, const Told&) = default;
};

Told ask(const FontCatalogue& fonts) {
  Told told{fonts.families(), {}, {}, {}, {}};
  const std::vector<Font> asked = {fontOf("Arial", 12),
                                   fontOf("Times New Roman", 20, fsBold | fsItalic),
                                   fontOf("Symbol", 14), fontOf("No Such Family", 9)};
  for (const Font& font : asked) {
    told.faces.push_back(fonts.faceFor(font));
    for (unsigned char byte : {'A', '*', '\xC6', '\x95'}) {
      told.glyphs.push_back(fonts.glyphFor(font, byte));
    }
    told.widths.push_back(fonts.textWidth(font, cp1251(u8"Печать №1")));
    TextRaster raster;
    fonts.rasterize(font, cp1251(u8"Жук"), 450, raster);
    told.ink.push_back(raster.ink);
  }
  return told;
}

TEST(FontAnswers, KeptAnswersDrawWhatFontconfigDraws) {
  const TemporaryFolder folder;
  const std::filesystem::path kept = folder.path() / "answers";
  const Told plain = ask(FontCatalogue(std::filesystem::path{}));
  {
    const FontCatalogue first(kept);
    EXPECT_TRUE(first.fontconfigStarted());
    EXPECT_EQ(ask(first), plain);
  }
  ASSERT_TRUE(readFontAnswers(kept));
  {
    // Everything asked before is answered without starting fontconfig.
    const FontCatalogue second(kept);
    EXPECT_EQ(ask(second), plain);
    EXPECT_FALSE(second.fontconfigStarted());
    // Something new starts it, and the answer is still fontconfig's.
    const Font fresh = fontOf("DejaVu Serif", 11, fsItalic);
    EXPECT_EQ(second.faceFor(fresh), FontCatalogue(std::filesystem::path{}).faceFor(fresh));
    EXPECT_TRUE(second.fontconfigStarted());
  }
  {
    const FontCatalogue third(kept);
    third.faceFor(fontOf("DejaVu Serif", 11, fsItalic));
    EXPECT_FALSE(third.fontconfigStarted());
  }
}

TEST(FontAnswers, StaleAnswersAreNotTrusted) {
  // Answers whose stamp no longer holds, and wrong answers among them, are thrown away.
  const TemporaryFolder folder;
  const std::filesystem::path kept = folder.path() / "answers";
  {
    const FontCatalogue first(kept);
    ask(first);
  }
  std::optional<FontAnswers> answers = readFontAnswers(kept);
  ASSERT_TRUE(answers);
  for (auto& [key, face] : answers->faces) {
    face = FaceRecord{"/no/such/font.ttf", 0, 80, 0};
  }
  answers->stamp.entries.push_back({folder.file("appeared later"), false, 0, 0});
  std::ofstream(folder.file("appeared later")) << "";
  ASSERT_TRUE(writeFontAnswers(kept, *answers));

  const FontCatalogue second(kept);
  EXPECT_TRUE(second.fontconfigStarted());
  EXPECT_EQ(ask(second), ask(FontCatalogue(std::filesystem::path{})));
}

}  // namespace
}  // namespace velmo
