#include "picture/picture_lookup.h"

#include <utility>

#include "picture/picture_decoder.h"
#include "platform/cp1251.h"
#include "platform/regular_file.h"
#include "platform/system_files.h"

namespace velmo {

namespace {

// The spellings of a design's picture name on the file system, in the order tried: the
// name's Windows-1251 bytes as UTF-8, which is how the window stores a chosen name, then the
// bytes as they are, which is how earlier versions stored names that were UTF-8 already.
std::vector<std::filesystem::path> fileSystemSpellings(const std::string& name) {
  const std::string utf8 = cp1251ToUtf8(name);
  std::vector<std::filesystem::path> spellings{system_files::pathOf(utf8)};
  if (utf8 != name) {
    spellings.push_back(system_files::pathOf(name));
  }
  return spellings;
}

}  // namespace

bool canOpenForReading(const std::filesystem::path& fileName) {
  Result<RegularFile> file = RegularFile::open(fileName);
  return file && file.value().close();
}

PictureLookup::PictureLookup(std::vector<std::filesystem::path> assetFolders)
    : assetFolders_(std::move(assetFolders)) {}

PictureLookup::RestoringDesign::RestoringDesign(PictureLookup& lookup,
                                                std::optional<std::filesystem::path> previous)
    : lookup_(lookup), previous_(std::move(previous)) {}

PictureLookup::RestoringDesign::~RestoringDesign() {
  lookup_.designFolder_ = std::move(previous_);
}

PictureLookup::RestoringDesign PictureLookup::restoring(const std::filesystem::path& designFile) {
  std::optional<std::filesystem::path> previous =
      std::exchange(designFolder_, designFile.parent_path());
  return RestoringDesign(*this, std::move(previous));
}

template <class Attempt>
auto PictureLookup::firstFound(const std::string& name, Attempt attempt) const
    -> decltype(attempt(std::filesystem::path())) {
  if (name.empty()) {
    return std::nullopt;
  }
  const std::vector<std::filesystem::path> spellings = fileSystemSpellings(name);
  const auto under = [&](const std::filesystem::path* folder) -> decltype(attempt({})) {
    for (const std::filesystem::path& spelling : spellings) {
      if (auto found = attempt(folder == nullptr ? spelling : *folder / spelling)) {
        return found;
      }
    }
    return std::nullopt;
  };
  if (auto found = under(nullptr)) {
    return found;
  }
  if (spellings.front().is_absolute()) {
    return std::nullopt;
  }
  if (designFolder_) {
    if (auto found = under(&*designFolder_)) {
      return found;
    }
  }
  for (const std::filesystem::path& folder : assetFolders_) {
    if (auto found = under(&folder)) {
      return found;
    }
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> PictureLookup::find(const std::string& name) const {
  return firstFound(name, [](const std::filesystem::path& candidate) {
    return canOpenForReading(candidate) ? std::optional(candidate) : std::nullopt;
  });
}

std::filesystem::path PictureLookup::resolve(const std::string& name) const {
  return find(name).value_or(system_files::pathOf(cp1251ToUtf8(name)));
}

std::optional<Result<PictureLookup::Bytes>> PictureLookup::read(const std::string& name) const {
  // A folder, FIFO or device of that name is passed over for the next place; when no place
  // has a file, the first of them is refused with its reason.
  std::optional<Error> refused;
  std::optional<Result<Bytes>> found = firstFound(
      name, [&refused](const std::filesystem::path& candidate) -> std::optional<Result<Bytes>> {
        bool notRegular = false;
        Result<RegularFile> file = RegularFile::open(candidate, &notRegular);
        if (!file) {
          if (notRegular && !refused) {
            refused = Error{file.error()};
          }
          return std::nullopt;
        }
        Result<Bytes> bytes = readPictureFile(file.value());
        // A file that does not close cleanly is not one that can be opened.
        if (!file.value().close()) {
          return std::nullopt;
        }
        return bytes;
      });
  if (!found && refused) {
    return Result<Bytes>(std::move(*refused));
  }
  return found;
}

Result<PictureLookup::Bytes> PictureLookup::readResolved(const std::string& name) const {
  if (std::optional<Result<Bytes>> found = read(name)) {
    return std::move(*found);
  }
  return readPictureFile(system_files::pathOf(cp1251ToUtf8(name)));
}

}  // namespace velmo
