#include "picture/picture_lookup.h"

#include <fstream>
#include <system_error>
#include <utility>

namespace velmo {

bool canOpenForReading(const std::filesystem::path& fileName) {
  std::error_code error;
  if (std::filesystem::is_directory(fileName, error)) {
    return false;
  }
  std::ifstream file(fileName, std::ios::binary);
  if (!file.is_open()) {
    return false;
  }
  file.close();
  return !file.fail();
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

std::optional<std::filesystem::path> PictureLookup::find(const std::string& name) const {
  if (name.empty()) {
    return std::nullopt;
  }
  const std::filesystem::path asGiven(name);
  if (canOpenForReading(asGiven)) {
    return asGiven;
  }
  if (asGiven.is_absolute()) {
    return std::nullopt;
  }
  std::vector<std::filesystem::path> folders;
  if (designFolder_) {
    folders.push_back(*designFolder_);
  }
  folders.insert(folders.end(), assetFolders_.begin(), assetFolders_.end());
  for (const std::filesystem::path& folder : folders) {
    if (std::filesystem::path candidate = folder / asGiven; canOpenForReading(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::filesystem::path PictureLookup::resolve(const std::string& name) const {
  return find(name).value_or(std::filesystem::path(name));
}

}  // namespace velmo
