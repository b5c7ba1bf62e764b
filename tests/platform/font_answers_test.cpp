// Protects the answers kept from fontconfig between runs: the record survives a round trip
// and refuses damage, the stamp notices every change of what fontconfig reads (also while it
// scans), a catalogue answering from kept answers draws exactly what one asking fontconfig
// draws (also when a kept face no longer opens), the answers are written only when saved, and
// never into a home folder that is not there.
#include "platform/font_answers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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
    ASSERT_TRUE(first.saveAnswers());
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
    ASSERT_TRUE(second.saveAnswers());
  }
  {
    const FontCatalogue third(kept);
    third.faceFor(fontOf("DejaVu Serif", 11, fsItalic));
    EXPECT_FALSE(third.fontconfigStarted());
  }
}

// Protects the answers of a batch's workers: what one catalogue learned, handed to another
// for the same configuration, is kept by that one's save, so the next run needs no fontconfig
// for it; answers for another configuration are not taken.
TEST(FontAnswers, AnswersLearnedElsewhereAreKept) {
  const TemporaryFolder folder;
  const std::filesystem::path kept = folder.path() / "answers";
  {
    const FontCatalogue first(kept);
    first.faceFor(fontOf("Arial", 12));
    ASSERT_TRUE(first.saveAnswers());
  }
  const Font fresh = fontOf("DejaVu Serif", 11, fsItalic);
  {
    const FontCatalogue parent(kept);
    const FontCatalogue worker(kept);
    EXPECT_EQ(worker.newAnswers(), "");  // nothing learned yet
    worker.faceFor(fresh);
    ASSERT_NE(worker.newAnswers(), "");
    std::optional<FontAnswers> elsewhere = decodeFontAnswers(worker.newAnswers());
    ASSERT_TRUE(elsewhere);
    elsewhere->stamp.environment.push_back("ANOTHER=configuration");
    parent.takeAnswers(encodeFontAnswers(*elsewhere));
    EXPECT_EQ(parent.newAnswers(), "");  // not taken
    parent.takeAnswers(worker.newAnswers());
    ASSERT_TRUE(parent.saveAnswers());
  }
  const FontCatalogue next(kept);
  EXPECT_EQ(next.faceFor(fresh), FontCatalogue(std::filesystem::path{}).faceFor(fresh));
  EXPECT_FALSE(next.fontconfigStarted());
}

TEST(FontAnswers, StaleAnswersAreNotTrusted) {
  // Answers whose stamp no longer holds, and wrong answers among them, are thrown away.
  const TemporaryFolder folder;
  const std::filesystem::path kept = folder.path() / "answers";
  {
    const FontCatalogue first(kept);
    ask(first);
    ASSERT_TRUE(first.saveAnswers());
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

TEST(FontAnswers, StampHoldsWhatWasThereBeforeTheScan) {
  // A font that lands in a folder while fontconfig scans may be missing from its answers: the
  // stamp keeps the folders as they were before the scan (folders below the listed ones too),
  // so it no longer holds afterwards and the next run asks again. Without a change it holds.
  const TemporaryFolder folder;
  const std::filesystem::path fonts = folder.path() / "fonts";
  std::filesystem::create_directories(fonts / "deeper");
  const std::vector<std::string> listed = {fonts.string(), (fonts / "deeper").string()};
  const auto quiet = [&] { return listed; };
  EXPECT_TRUE(stillCurrent(stampAcrossScan({fonts.string()}, quiet, 1)));
  for (const std::filesystem::path& landed : {fonts / "new.ttf", fonts / "deeper" / "new.ttf"}) {
    const auto busy = [&] {
      std::ofstream(landed) << "font";
      return listed;
    };
    const SourceStamp stamp = stampAcrossScan({fonts.string()}, busy, 1);
    EXPECT_EQ(stamp.entries.size(), listed.size());
    EXPECT_FALSE(stillCurrent(stamp)) << landed;
    std::filesystem::remove(landed);
  }
}

TEST(FontAnswers, KeptFaceThatDoesNotOpenIsAskedAgain) {
  // One damaged byte in a kept face's file name, under a stamp that still holds: the face is
  // found not to open, fontconfig is asked afresh, the catalogue tells what one without kept
  // answers tells, and the answers written next are sound again.
  const TemporaryFolder folder;
  const std::filesystem::path kept = folder.path() / "answers";
  const Told plain = ask(FontCatalogue(std::filesystem::path{}));
  {
    const FontCatalogue first(kept);
    ask(first);
    ASSERT_TRUE(first.saveAnswers());
  }
  std::string text;
  {
    std::ifstream in(kept, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::size_t face = text.find(".ttf ");
  ASSERT_NE(face, std::string::npos);
  text[face + 1] = 'x';  // ".xtf"
  std::ofstream(kept, std::ios::binary | std::ios::trunc) << text;
  ASSERT_TRUE(readFontAnswers(kept));
  {
    const FontCatalogue second(kept);
    EXPECT_EQ(ask(second), plain);
    EXPECT_TRUE(second.fontconfigStarted());
    ASSERT_TRUE(second.saveAnswers());
  }
  const std::optional<FontAnswers> rewritten = readFontAnswers(kept);
  ASSERT_TRUE(rewritten);
  for (const auto& [key, record] : rewritten->faces) {
    if (record) {
      EXPECT_TRUE(std::filesystem::exists(record->file)) << record->file;
    }
  }
  {
    const FontCatalogue third(kept);
    EXPECT_EQ(ask(third), plain);
    ASSERT_TRUE(third.saveAnswers());
  }
  const FontCatalogue fourth(kept);
  EXPECT_EQ(ask(fourth), plain);
  EXPECT_FALSE(fourth.fontconfigStarted());
}

TEST(FontAnswers, AnswersAreWrittenOnlyWhenSaved) {
  // A catalogue that goes away unsaved writes nothing; saving twice writes once.
  const TemporaryFolder folder;
  const std::filesystem::path kept = folder.path() / "answers";
  {
    const FontCatalogue unsaved(kept);
    ask(unsaved);
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
  const FontCatalogue saved(kept);
  ask(saved);
  ASSERT_TRUE(saved.saveAnswers());
  ASSERT_TRUE(std::filesystem::exists(kept));
  std::filesystem::remove(kept);
  EXPECT_TRUE(saved.saveAnswers());
  EXPECT_FALSE(std::filesystem::exists(kept));
}

// Sets an environment variable (or unsets it, for a null value) for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FontAnswers, NoHomeFolderIsMade) {
  // The answers go under an existing home folder's .cache; a home that is missing or not a
  // folder keeps no answers, and writing never makes the home folder itself.
  const TemporaryFolder folder;
  const ScopedVariable noCache("XDG_CACHE_HOME", nullptr);
  const std::filesystem::path home = folder.path() / "home";
  {
    const ScopedVariable missing("HOME", home.c_str());
    EXPECT_TRUE(defaultFontAnswersFile().empty());
  }
  EXPECT_FALSE(writeFontAnswers(home / ".cache" / "velmo" / "font-answers", sampleAnswers()));
  EXPECT_FALSE(std::filesystem::exists(home));
  std::ofstream(home) << "a file";
  {
    const ScopedVariable notFolder("HOME", home.c_str());
    EXPECT_TRUE(defaultFontAnswersFile().empty());
  }
  std::filesystem::remove(home);
  std::filesystem::create_directory(home);
  const ScopedVariable present("HOME", home.c_str());
  const std::filesystem::path file = defaultFontAnswersFile();
  EXPECT_EQ(file, home / ".cache" / "velmo" / "font-answers");
  ASSERT_TRUE(writeFontAnswers(file, sampleAnswers()));
  EXPECT_EQ(readFontAnswers(file), sampleAnswers());
}

}  // namespace
}  // namespace velmo
