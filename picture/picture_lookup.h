#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "picture/picture_import.h"
#include "platform/result.h"

// Where the pictures a design names are found. Names are Windows-1251, as every text of a
// design; they are looked for under their UTF-8 spelling, which the file system uses (and
// then under their bytes as they are). A relative name is tried in the current
// directory first, then in the folder of the design file being restored, then in the
// program's own asset folders, so the default pictures show wherever the program starts.
// The lookup also keeps the memory of what the form's pictures and previews were made from,
// so that they have one owner.
namespace velmo {

// Whether the file can be opened for reading: a regular file, opened and closed again without
// an error. A folder, a FIFO or a device is refused without waiting on it. Nothing is
// reported to the user.
bool canOpenForReading(const std::filesystem::path& fileName);

class PictureLookup {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // assetFolders: the program's own picture folders, tried in this order after the others.
  explicit PictureLookup(std::vector<std::filesystem::path> assetFolders = {});

  // While it lives, the folder of designFile is tried after the current directory. Made by
  // the design reader for the time it restores a design; the lookup must outlive it.
  class RestoringDesign {
   public:
    RestoringDesign(const RestoringDesign&) = delete;
    RestoringDesign& operator=(const RestoringDesign&) = delete;
    ~RestoringDesign();

   private:
    friend class PictureLookup;
    RestoringDesign(PictureLookup& lookup, std::optional<std::filesystem::path> previous);
    PictureLookup& lookup_;
    std::optional<std::filesystem::path> previous_;
  };
  [[nodiscard]] RestoringDesign restoring(const std::filesystem::path& designFile);

  // The first place where the named file can be opened for reading, or nothing. An absolute
  // name is only tried as it is; an empty name is never found.
  std::optional<std::filesystem::path> find(const std::string& name) const;

  // Where a load of the name reads from: the place found, or the name as given, so that a
  // file found nowhere fails with the message for the name itself.
  std::filesystem::path resolve(const std::string& name) const;

  // The whole file that find() would give, read through the opening that found it: its
  // bytes, or the message of a read that failed; nothing when it is found nowhere.
  std::optional<Result<Bytes>> read(const std::string& name) const;

  // What loading the resolved name reads: as read(), and a name found nowhere gives the
  // message for the name itself.
  Result<Bytes> readResolved(const std::string& name) const;

  const std::vector<std::filesystem::path>& assetFolders() const { return assetFolders_; }

  PictureMemory memory;

 private:
  // The first answer `attempt` gives for the places of the name, in the lookup's order.
  template <class Attempt>
  auto firstFound(const std::string& name, Attempt attempt) const
      -> decltype(attempt(std::filesystem::path()));

  std::vector<std::filesystem::path> assetFolders_;
  std::optional<std::filesystem::path> designFolder_;
};

}  // namespace velmo
