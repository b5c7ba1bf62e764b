// Protects the reasons given for failed file operations, which every save and load shows, and
// saving under names as long as the file system allows.
#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/cp1251.h"

namespace velmo {
namespace {

TEST(SafeFile, ErrnoValuesBecomeRussianReasons) {
  const struct {
    int errnoValue;
    std::u8string message;
  } cases[] = {
      {ENOENT, u8"Файл или папка не найдены."},
      {ENOTDIR, u8"Часть пути к файлу не является папкой."},
      {EACCES, u8"Нет доступа к файлу."},
      {EPERM, u8"Нет доступа к файлу."},
      {EROFS, u8"Диск открыт только для чтения."},
      {EISDIR, u8"Это папка, а не файл."},
      {ENOSPC, u8"На диске нет места."},
      {EDQUOT, u8"На диске нет места."},
      {ENAMETOOLONG, u8"Имя файла слишком длинное."},
      {EFBIG, u8"Файл слишком велик."},
      {EIO, u8"Ошибка чтения или записи на диске."},
      {EMFILE, u8"Открыто слишком много файлов."},
      {EEXIST, u8"Файл с таким именем уже есть."},
      {EXDEV, u8"Файл нельзя перенести на другой диск одним переименованием."},
      {EINVAL, u8"Недопустимое имя файла или действие с ним."},
      {EPIPE, u8"Программа, читавшая вывод, закрыла его."},
      {EDOM, u8"Ошибка ввода-вывода (код 33)."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileErrorMessage(c.errnoValue), cp1251(c.message)) << c.errnoValue;
  }
}

class LongNames : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("velmo-long-names-" + std::to_string(::getpid()));
};

// A name of 253 to 255 bytes, one with two-byte letters among them, saves and replaces an
// earlier file, and no temporary file is left beside it; one byte more is the system's refusal.
TEST_F(LongNames, NamesUpToTheLimitSave) {
  static_assert(NAME_MAX == 255);
  const std::string cyrillic = "\xd0\xb3\xd0\xb5\xd1\x80\xd0\xb1";  // "герб" in UTF-8
  for (std::size_t length : {253, 254, 255}) {
    for (const std::string& start : {std::string(), cyrillic}) {
      const std::string name = start + std::string(length - start.size() - 4, 'a') + ".v61";
      ASSERT_EQ(name.size(), length);
      const std::string path = (folder_ / name).string();
      ASSERT_TRUE(replaceFile(path, "first").ok()) << length;
      const Result<void> second = replaceFile(path, "second");
      ASSERT_TRUE(second.ok()) << length << ": " << second.error();
      std::ifstream in(path, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1) << length;
      std::filesystem::remove(path);
    }
  }
  const Result<void> tooLong = replaceFile((folder_ / std::string(256, 'a')).string(), "x");
  ASSERT_FALSE(tooLong.ok());
  EXPECT_EQ(tooLong.error(), fileErrorMessage(ENAMETOOLONG));
}

std::string contentOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Protects what a link at the target name leads to: followed, the file it names gets the new
// bytes and the link stays; replaced, the name becomes a file of its own and nothing outside
// is touched, whether the link leads to a file, nowhere, or a file that may not be written. A
// link that leads nowhere cannot be followed: it is replaced either way.
TEST_F(LongNames, LinksAreFollowedOrReplacedAsAsked) {
  namespace fs = std::filesystem;
  const fs::path outside = folder_ / "outside";
  fs::create_directories(outside);
  const struct {
    const char* what;
    AtLink atLink;
    bool targetExists;
    bool targetWritable;
    bool ok;
    bool nameStaysLink;
    const char* targetAfter;  // nothing when there is no target after
  } cases[] = {
      {"followed to a file", AtLink::Follow, true, true, true, true, "new"},
      {"followed nowhere", AtLink::Follow, false, true, true, false, nullptr},
      {"followed to a read-only file", AtLink::Follow, true, false, false, true, "kept"},
      {"replaced over a file", AtLink::Replace, true, true, true, false, "kept"},
      {"replaced, leading nowhere", AtLink::Replace, false, true, true, false, nullptr},
      {"replaced over a read-only file", AtLink::Replace, true, false, true, false, "kept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = outside / "victim";
    const fs::path name = folder_ / "seal.png";
    if (c.targetExists) {
      std::ofstream(target, std::ios::binary) << "kept";
      fs::permissions(target, c.targetWritable ? fs::perms(0644) : fs::perms(0444));
    }
    fs::create_symlink(target, name);
    const Result<void> written = replaceFile(name.string(), "new", Flush::No, c.atLink);
    EXPECT_EQ(written.ok(), c.ok) << (written.ok() ? "" : cp1251ToUtf8(written.error()));
    EXPECT_EQ(fs::is_symlink(name), c.nameStaysLink);
    if (!c.nameStaysLink) {
      EXPECT_EQ(contentOf(name), "new");
    }
    EXPECT_EQ(fs::exists(target), c.targetAfter != nullptr);
    if (c.targetAfter) {
      EXPECT_EQ(contentOf(target), c.targetAfter);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 2);  // the name and outside/
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), {}), c.targetExists ? 1 : 0);
    fs::remove(name);
    fs::remove(target);
  }
}

}  // namespace
}  // namespace velmo
