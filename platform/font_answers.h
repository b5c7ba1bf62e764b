#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// What fontconfig answered, kept between runs of the program. Reading fontconfig's whole
// configuration costs more than drawing a seal, and the answers only change when the
// configuration, the font folders or the environment fontconfig reads do; so the answers are
// stored with a stamp of all of those and trusted only while the stamp still holds.
namespace velmo {

// One of fontconfig's fonts: enough to open the face and to decide what a style synthesises.
struct FaceRecord {
  std::string file;
  int index = 0;
  int weight = 0;  // fontconfig's weight and slant scales
  int slant = 0;
  friend bool operator==(const FaceRecord&, const FaceRecord&) = default;
};

// The files and folders fontconfig read or scans, each with its modification time and size,
// or its absence; the environment variables fontconfig reads; and fontconfig's version.
struct SourceStamp {
  struct Entry {
    std::string path;
    bool exists = false;
    std::int64_t modifiedNs = 0;
    std::int64_t size = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
  };
  int fontconfigVersion = 0;
  std::vector<std::string> environment;  // "NAME=value", or "NAME" when unset
  std::vector<Entry> entries;
  friend bool operator==(const SourceStamp&, const SourceStamp&) = default;
};

// The stamp of these paths as they are now, under the current environment.
SourceStamp stampOf(const std::vector<std::string>& paths, int fontconfigVersion);
// The stamp of the paths `scan` lists once it has run, each path as it was before the scan
// began: `before` are the paths known then, and every folder below them is looked at too. A
// path known only after the scan is stamped as it is then. So whatever changes while
// fontconfig scans its folders makes the stamp fail later, and the answers are asked again.
SourceStamp stampAcrossScan(const std::vector<std::string>& before,
                            const std::function<std::vector<std::string>()>& scan,
                            int fontconfigVersion);
// True while every path of the stamp and the environment are as the stamp has them.
bool stillCurrent(const SourceStamp& stamp);

// A family name (UTF-8) with the bold and italic bits of the style asked for.
using FamilyStyle = std::tuple<std::string, int>;

struct FontAnswers {
  SourceStamp stamp;
  std::optional<std::vector<std::string>> families;
  // The face that draws a family and style; none when fontconfig offers no usable face.
  std::map<FamilyStyle, std::optional<FaceRecord>> faces;
  // The face that draws a character the family's own face lacks; none when no font has it.
  std::map<std::tuple<std::string, int, char32_t>, std::optional<FaceRecord>> fallbacks;
  friend bool operator==(const FontAnswers&, const FontAnswers&) = default;
};

std::string encodeFontAnswers(const FontAnswers& answers);
// Nothing when the text is not a whole, well-formed record of this version.
std::optional<FontAnswers> decodeFontAnswers(std::string_view text);

// Nothing when the file is missing, unreadable or damaged.
std::optional<FontAnswers> readFontAnswers(const std::filesystem::path& file);
// Replaces the file whole (platform/safe_file), so that a reader never sees half a record.
// The file's folder and the one above it (velmo/ and the cache folder) are made when missing,
// never a folder higher up. False when that failed: the answers are only a saving of time.
bool writeFontAnswers(const std::filesystem::path& file, const FontAnswers& answers);

// The file under the user's cache folder ($XDG_CACHE_HOME, else ~/.cache); empty, so that no
// answers are kept, when neither is set or HOME is not an existing folder.
std::filesystem::path defaultFontAnswersFile();

}  // namespace velmo
