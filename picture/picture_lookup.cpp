#include "picture/picture_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/picture_decoder.h"
#include "platform/safe_file.h"

namespace velmo {

namespace {

// A file opened for reading; a folder opens as well, and what was opened tells which it is
// without a second look-up by name.
class OpenedFile {
 public:
  explicit OpenedFile(const std::filesystem::path& fileName)
      : descriptor_(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (descriptor_ >= 0 && ::fstat(descriptor_, &info) == 0) {
      folder_ = S_ISDIR(info.st_mode);
      size_ = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    }
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  ~OpenedFile() { (void)close(); }

  // Opened, and not a folder.
  bool readable() const { return descriptor_ >= 0 && !folder_; }

  // The whole file to its end, or the failed read's message. The length the file gave when
  // opened only sizes the first read: a file may give more or less than it said.
  Result<PictureLookup::Bytes> readAll() {
    PictureLookup::Bytes bytes(std::max<std::size_t>(size_ + 1, 4096));
    std::size_t filled = 0;
    for (;;) {
      if (filled == bytes.size()) {
        bytes.resize(2 * bytes.size());
      }
      const ssize_t got = ::read(descriptor_, bytes.data() + filled, bytes.size() - filled);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got < 0) {
        return Error{fileErrorMessage(errno)};
      }
      if (got == 0) {
        break;
      }
      filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
  }

  bool close() {
    const int descriptor = std::exchange(descriptor_, -1);
    return descriptor < 0 || ::close(descriptor) == 0;
  }

 private:
  int descriptor_;
  bool folder_ = false;
  std::size_t size_ = 0;
};

}  // namespace

bool canOpenForReading(const std::filesystem::path& fileName) {
  OpenedFile file(fileName);
  return file.readable() && file.close();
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
  const std::filesystem::path asGiven(name);
  if (auto found = attempt(asGiven)) {
    return found;
  }
  if (asGiven.is_absolute()) {
    return std::nullopt;
  }
  if (designFolder_) {
    if (auto found = attempt(*designFolder_ / asGiven)) {
      return found;
    }
  }
  for (const std::filesystem::path& folder : assetFolders_) {
    if (auto found = attempt(folder / asGiven)) {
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
  return find(name).value_or(std::filesystem::path(name));
}

std::optional<Result<PictureLookup::Bytes>> PictureLookup::read(const std::string& name) const {
  return firstFound(name,
                    [](const std::filesystem::path& candidate) -> std::optional<Result<Bytes>> {
                      OpenedFile file(candidate);
                      if (!file.readable()) {
                        return std::nullopt;
                      }
                      Result<Bytes> bytes = file.readAll();
                      // A file that does not close cleanly is not one that can be opened.
                      if (!file.close()) {
                        return std::nullopt;
                      }
                      return bytes;
                    });
}

Result<PictureLookup::Bytes> PictureLookup::readResolved(const std::string& name) const {
  if (std::optional<Result<Bytes>> found = read(name)) {
    return std::move(*found);
  }
  return readPictureFile(name);
}

}  // namespace velmo
