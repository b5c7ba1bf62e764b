// Protects the toolkit's messages for failed file operations, which every save and load shows.
#include "platform/safe_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace velmo {
namespace {

TEST(SafeFile, ErrnoValuesBecomeTheToolkitMessages) {
  // System error numbers map to the toolkit's messages, the rest to "I/O error N".
  const struct {
    int errnoValue;
    std::string message;
  } cases[] = {
      {ENOENT, "File not found"},    {ENOTDIR, "File not found"},   {EACCES, "File access denied"},
      {EPERM, "File access denied"}, {EROFS, "File access denied"}, {EISDIR, "File access denied"},
      {ENOSPC, "Disk full"},         {EDQUOT, "Disk full"},         {EIO, "I/O error 5"},
      {EMFILE, "I/O error 24"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileErrorMessage(c.errnoValue), c.message) << c.errnoValue;
  }
}

}  // namespace
}  // namespace velmo
