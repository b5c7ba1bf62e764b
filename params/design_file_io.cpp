#include <string>
#include <string_view>
#include <vector>

#include "params/design_file.h"
#include "platform/regular_file.h"
#include "platform/safe_file.h"
#include "platform/system_files.h"

namespace velmo {

Result<void> saveDesignFile(const std::string& path, const DesignRecord& record) {
  const Result<std::string> bytes = encodeDesign(record);
  if (!bytes) {
    return Error{bytes.error()};
  }
  return replaceFile(path, bytes.value());
}

Result<DesignRecord> loadDesignFile(const std::string& path) {
  // A FIFO or a device is refused at once rather than waited on; so is a folder.
  Result<RegularFile> file = RegularFile::open(system_files::pathOf(path));
  if (!file) {
    return Error{file.error()};
  }
  // Bytes after the last field are ignored, so nothing beyond the longest design is read.
  const Result<std::vector<std::uint8_t>> bytes = file.value().readUpTo(kMaxDesignFileBytes);
  if (!bytes) {
    return Error{bytes.error()};
  }
  return decodeDesign(
      std::string_view(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size()));
}

}  // namespace velmo
