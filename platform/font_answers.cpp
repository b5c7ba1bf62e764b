/*
 * Stamps the sources of fontconfig's answers and keeps the answers as a text record. Writer and
 * Reader are two halves of one format, so encodeFontAnswers and decodeBody must go through the
 * fields in the same order. Reading a file checks its kind, size, header and record but not its
 * stamp; the caller passes that to stillCurrent before using the answers. A record that fails at
 * any point is dropped whole.
 */
#include "platform/font_answers.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/regular_file.h"
#include "platform/safe_file.h"
#include "platform/system_files.h"

namespace velmo {

namespace {

// A record with any other first line is refused, so changing this text together with the layout
// makes earlier files count as absent.
constexpr std::string_view kHeader = "velmo-font-answers 1\n";
// The kept answers of a machine with thousands of fonts take a few megabytes; a file far
// larger is no file of ours.
constexpr std::size_t kAnswersLimit = 64 * 1024 * 1024;

// What fontconfig reads from the environment: where its configuration and the user's folders
// are, and the languages its sorting prefers.
constexpr std::array<const char*, 11> kEnvironment = {"FONTCONFIG_FILE",
                                                      "FONTCONFIG_PATH",
                                                      "FONTCONFIG_SYSROOT",
                                                      "HOME",
                                                      "XDG_CONFIG_HOME",
                                                      "XDG_DATA_HOME",
                                                      "XDG_CACHE_HOME",
                                                      "FC_LANG",
                                                      "LC_ALL",
                                                      "LC_CTYPE",
                                                      "LANG"};

// The order is that of kEnvironment, so two lists compare directly. An unset variable gives "HOME"
// and an empty one "HOME=", which count as different.
std::vector<std::string> currentEnvironment() {
  std::vector<std::string> environment;
  for (const char* name : kEnvironment) {
    const char* value = std::getenv(name);
    environment.push_back(value != nullptr ? std::string(name) + "=" + value : std::string(name));
  }
  return environment;
}

// A path whose status cannot be had keeps zero time and size. Absence is thus a state like any
// other: it matches while the path stays absent, and creating the file makes the stamp fail.
SourceStamp::Entry entryOf(const std::string& path) {
  system_files::FileStatus status;
  if (!system_files::statusOf(system_files::pathOf(path), status)) {
    return {path};
  }
  return {path, true, status.modifiedNanoseconds, static_cast<std::int64_t>(status.size)};
}

// The record is a run of words: numbers in decimal and strings as their length, a colon and
// their bytes, each word followed by one space or newline.
class Writer {
 public:
  // The number 400 becomes "400 " and the string Arial becomes "5:Arial ". The length in front
  // lets names hold spaces, colons and newlines without escaping.
  Writer& number(std::int64_t value) {
    text_ += std::to_string(value);
    text_ += ' ';
    return *this;
  }
  Writer& string(std::string_view value) {
    text_ += std::to_string(value.size());
    text_ += ':';
    text_ += value;
    text_ += ' ';
    return *this;
  }
  // No face is the single word 0; a face is 1 and then its four fields, in the order Reader::face
  // takes them.
  Writer& face(const std::optional<FaceRecord>& face) {
    if (!face) {
      return number(0);
    }
    return number(1)
        .string(face->file)
        .number(face->index)
        .number(face->weight)
        .number(face->slant);
  }
  // Overwrites the space after the last word, so at least one word must have been written. Reader
  // takes either separator.
  void endLine() { text_.back() = '\n'; }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// Takes words off the front of a view, so the text must outlive the Reader. After a false result
// the position and the output may be half changed, and the decoding has to be given up.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  bool number(std::int64_t& value) {
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    return error == std::errc{} && separator(end);
  }
  template <typename Int>
  bool number(Int& value) {
    // A std::int64_t argument picks the plain overload above, so the call below does not recurse.
    std::int64_t wide = 0;
    if (!number(wide) || wide < std::numeric_limits<Int>::min() ||
        wide > std::numeric_limits<Int>::max()) {
      return false;
    }
    value = static_cast<Int>(wide);
    return true;
  }
  // A count of items that each take at least two bytes of what is left.
  bool count(std::size_t& value) {
    // The bound is checked after the count itself is consumed: with 10 bytes left, 5 is accepted
    // and 6 refused. A damaged count therefore cannot make the resizes in the decoding ask for
    // memory out of proportion to the text.
    std::int64_t wide = 0;
    if (!number(wide) || wide < 0 || static_cast<std::uint64_t>(wide) > rest_.size() / 2) {
      return false;
    }
    value = static_cast<std::size_t>(wide);
    return true;
  }
  bool string(std::string& value) {
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), length);
    const auto digits = static_cast<std::size_t>(end - rest_.data());
    // The end is ruled out before *end is read. The length must leave room for the separator: in
    // "5:Arial " six bytes follow the colon, and 5 is below 6. Subtracting from the size, rather
    // than adding to the length, keeps a huge length from overflowing.
    if (error != std::errc{} || digits == rest_.size() || *end != ':' ||
        length >= rest_.size() - digits - 1) {
      return false;
    }
    value.assign(end + 1, length);
    return separator(end + 1 + length);
  }
  bool face(std::optional<FaceRecord>& face) {
    int present = 0;
    if (!number(present) || (present != 0 && present != 1)) {
      return false;
    }
    if (present == 0) {
      face.reset();
      return true;
    }
    FaceRecord record;
    if (!string(record.file) || !number(record.index) || !number(record.weight) ||
        !number(record.slant)) {
      return false;
    }
    face = std::move(record);
    return true;
  }
  bool atEnd() const { return rest_.empty(); }

 private:
  // A word that runs up to the end of the text fails here, so "12" cut from "123 " is not taken
  // for a whole number.
  bool separator(const char* at) {
    const auto used = static_cast<std::size_t>(at - rest_.data());
    if (used == 0 || used >= rest_.size() || (rest_[used] != ' ' && rest_[used] != '\n')) {
      return false;
    }
    rest_.remove_prefix(used + 1);
    return true;
  }

  std::string_view rest_;
};

bool decodeStamp(Reader& in, SourceStamp& stamp) {
  std::size_t variables = 0;
  if (!in.number(stamp.fontconfigVersion) || !in.count(variables)) {
    return false;
  }
  stamp.environment.resize(variables);
  for (std::string& variable : stamp.environment) {
    if (!in.string(variable)) {
      return false;
    }
  }
  std::size_t entries = 0;
  if (!in.count(entries)) {
    return false;
  }
  stamp.entries.resize(entries);
  for (SourceStamp::Entry& entry : stamp.entries) {
    int exists = 0;
    if (!in.string(entry.path) || !in.number(exists) || (exists != 0 && exists != 1) ||
        !in.number(entry.modifiedNs) || !in.number(entry.size)) {
      return false;
    }
    entry.exists = exists == 1;
  }
  return true;
}

bool decodeBody(Reader& in, FontAnswers& answers) {
  if (!decodeStamp(in, answers.stamp)) {
    return false;
  }
  int listed = 0;
  if (!in.number(listed) || (listed != 0 && listed != 1)) {
    return false;
  }
  if (listed == 1) {
    std::size_t count = 0;
    if (!in.count(count)) {
      return false;
    }
    // A listing with no families is written as 1 and a count of 0, and comes back as an empty
    // list, distinct from families that were never listed.
    answers.families.emplace(count);
    for (std::string& family : *answers.families) {
      if (!in.string(family)) {
        return false;
      }
    }
  }
  std::size_t faces = 0;
  if (!in.count(faces)) {
    return false;
  }
  for (std::size_t i = 0; i < faces; ++i) {
    std::string family;
    int style = 0;
    std::optional<FaceRecord> face;
    if (!in.string(family) || !in.number(style) || !in.face(face)) {
      return false;
    }
    // Should a key occur twice, the later entry replaces the earlier.
    answers.faces[{std::move(family), style}] = std::move(face);
  }
  std::size_t fallbacks = 0;
  if (!in.count(fallbacks)) {
    return false;
  }
  for (std::size_t i = 0; i < fallbacks; ++i) {
    std::string family;
    int style = 0;
    char32_t character = 0;
    std::optional<FaceRecord> face;
    if (!in.string(family) || !in.number(style) || !in.number(character) || !in.face(face)) {
      return false;
    }
    answers.fallbacks[{std::move(family), style, character}] = std::move(face);
  }
  // Anything after the last fallback also makes the record malformed.
  return in.atEnd();
}

}  // namespace

SourceStamp stampOf(const std::vector<std::string>& paths, int fontconfigVersion) {
  SourceStamp stamp{fontconfigVersion, currentEnvironment(), {}};
  for (const std::string& path : paths) {
    stamp.entries.push_back(entryOf(path));
  }
  return stamp;
}

SourceStamp stampAcrossScan(const std::vector<std::string>& before,
                            const std::function<std::vector<std::string>()>& scan,
                            int fontconfigVersion) {
  std::vector<std::string> known = before;
  for (const std::string& top : before) {
    std::error_code error;
    const std::filesystem::path folder = system_files::pathOf(top);
    if (!std::filesystem::is_directory(folder, error)) {
      continue;
    }
    // Errors go to `error` rather than being thrown. One that stops the walk leaves the remaining
    // folders out of `known`, and they are stamped after the scan if it lists them.
    std::filesystem::recursive_directory_iterator walk(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    for (const std::filesystem::recursive_directory_iterator end; !error && walk != end;
         walk.increment(error)) {
      // Folders are enough, as adding or removing a file changes the modification time of the
      // folder that holds it. Linked folders are neither added nor entered.
      if (walk->is_directory(error) && !walk->is_symlink(error)) {
        known.push_back(system_files::utf8Of(walk->path()));
      }
    }
  }
  // This snapshot must be complete before scan() runs; taken later, it would already include
  // changes made during the scan.
  std::map<std::string, SourceStamp::Entry> earlier;
  for (const std::string& path : known) {
    earlier.emplace(path, entryOf(path));
  }
  const std::vector<std::string> after = scan();
  SourceStamp stamp{fontconfigVersion, currentEnvironment(), {}};
  for (const std::string& path : after) {
    const auto found = earlier.find(path);
    // If a folder's time was 100 before the scan and became 200 during it, the stamp keeps 100,
    // and stillCurrent later finds 200 and fails. Stamping it afresh here would hide the change.
    stamp.entries.push_back(found != earlier.end() ? found->second : entryOf(path));
  }
  return stamp;
}

// The environment is compared first because it needs no file access; the paths are then looked up
// one by one until the first difference.
bool stillCurrent(const SourceStamp& stamp) {
  if (stamp.environment != currentEnvironment()) {
    return false;
  }
  for (const SourceStamp::Entry& entry : stamp.entries) {
    if (entryOf(entry.path) != entry) {
      return false;
    }
  }
  return true;
}

// Maps are walked in key order, so equal answers give equal bytes. A family Arial of style 0 with
// no face becomes the line "5:Arial 0 0".
std::string encodeFontAnswers(const FontAnswers& answers) {
  Writer out;
  const SourceStamp& stamp = answers.stamp;
  out.number(stamp.fontconfigVersion).number(static_cast<std::int64_t>(stamp.environment.size()));
  for (const std::string& variable : stamp.environment) {
    out.string(variable);
  }
  out.endLine();
  out.number(static_cast<std::int64_t>(stamp.entries.size())).endLine();
  for (const SourceStamp::Entry& entry : stamp.entries) {
    out.string(entry.path).number(entry.exists ? 1 : 0).number(entry.modifiedNs).number(entry.size);
    out.endLine();
  }
  out.number(answers.families ? 1 : 0);
  if (answers.families) {
    out.number(static_cast<std::int64_t>(answers.families->size()));
    for (const std::string& family : *answers.families) {
      out.string(family);
    }
  }
  out.endLine();
  out.number(static_cast<std::int64_t>(answers.faces.size())).endLine();
  for (const auto& [key, face] : answers.faces) {
    out.string(std::get<0>(key)).number(std::get<1>(key)).face(face);
    out.endLine();
  }
  out.number(static_cast<std::int64_t>(answers.fallbacks.size())).endLine();
  for (const auto& [key, face] : answers.fallbacks) {
    out.string(std::get<0>(key)).number(std::get<1>(key)).number(std::get<2>(key)).face(face);
    out.endLine();
  }
  return std::string(kHeader) + out.take();
}

std::optional<FontAnswers> decodeFontAnswers(std::string_view text) {
  if (!text.starts_with(kHeader)) {
    return std::nullopt;
  }
  Reader in(text.substr(kHeader.size()));
  FontAnswers answers;
  if (!decodeBody(in, answers)) {
    return std::nullopt;
  }
  return answers;
}

std::optional<FontAnswers> readFontAnswers(const std::filesystem::path& file) {
  // Through the regular-file guard: a FIFO or a device in the answers' place is passed over
  // at once, as a missing file is, and the fonts are asked afresh.
  Result<RegularFile> opened = RegularFile::open(file);
  if (!opened) {
    return std::nullopt;
  }
  // One byte beyond the limit is asked for, so that a file that is too large shows itself by its
  // size, while one of exactly 64 MiB still passes.
  const Result<std::vector<std::uint8_t>> bytes = opened.value().readUpTo(kAnswersLimit + 1);
  if (!bytes || bytes.value().size() > kAnswersLimit) {
    return std::nullopt;
  }
  return decodeFontAnswers(
      std::string_view(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size()));
}

bool writeFontAnswers(const std::filesystem::path& file, const FontAnswers& answers) {
  // The answers' folder and the cache folder above it are made when missing, but nothing
  // higher: a home folder that is not there is not made here.
  std::error_code error;
  const std::filesystem::path folder = file.parent_path();
  const std::filesystem::path cache = folder.parent_path();
  // For ~/.cache/velmo/font-answers this asks that the home folder exists.
  if (!std::filesystem::is_directory(cache.parent_path(), error)) {
    return false;
  }
  // The upper folder comes first, since create_directory makes a single level. A folder that is
  // already there is not an error.
  for (const std::filesystem::path& made : {cache, folder}) {
    std::filesystem::create_directory(made, error);
    if (error) {
      return false;
    }
  }
  return replaceFile(system_files::utf8Of(file), encodeFontAnswers(answers), Flush::No).ok();
}

std::filesystem::path defaultFontAnswersFile() {
  const std::filesystem::path folder = system_files::userCacheFolder();
  if (folder.empty()) {
    // No home folder to keep them under: the answers are not kept.
    return {};
  }
  // writeFontAnswers counts two folders up from this file. With one more level in this path it
  // would no longer make a missing cache folder.
  return folder / "velmo" / "font-answers";
}

}  // namespace velmo
