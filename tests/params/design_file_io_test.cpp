// Protects saving and loading design files: the toolkit's messages, and that a failed save
// leaves the old file and no temporary file behind.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "params/default_design.h"
#include "params/design_file.h"
#include "platform/cp1251.h"
#include "platform/safe_file.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class DesignFileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("velmo-params-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path dir_;
};

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

DesignRecord rectangle() {
  DesignRecord design = defaultDesign();
  design.shapeKind = 3;
  design.vertCount = 5;
  design.vertices = {{-200, -100}, {200, -100}, {200, 100}, {-200, 100}, {-200, -100}};
  return design;
}

TEST_F(DesignFileIo, SavedFileHoldsTheEncodingAndLoadsBack) {
  // A save replaces the old file with exactly the encoded bytes and leaves nothing beside it.
  const std::string target = path("seal.v61");
  put(target, "an older design");
  ASSERT_TRUE(saveDesignFile(target, rectangle()).ok());
  EXPECT_EQ(contents(target), encodeDesign(rectangle()).value());
  EXPECT_EQ(entries(), std::set<std::string>{"seal.v61"});
  const Result<DesignRecord> loaded = loadDesignFile(target);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_TRUE(loaded.value() == rectangle());
}

TEST_F(DesignFileIo, LoadFailuresGiveTheirReasons) {
  // Missing files, directories, FIFOs, devices and cut files give their reasons; a FIFO or a
  // device is refused at once, never waited on (the test's time limit would stop a wait).
  put(path("short.v61"), encodeDesign(defaultDesign()).value().substr(0, 100));
  ASSERT_EQ(::mkfifo(path("fifo.v61").c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {path("missing.v61"), fileErrorMessage(ENOENT)},
      {path("no-such-dir/seal.v61"), fileErrorMessage(ENOENT)},
      {dir_.string(), fileErrorMessage(EISDIR)},
      {path("fifo.v61"), notARegularFileMessage(false)},
      {"/dev/zero", notARegularFileMessage(false)},
      {"/dev/null", notARegularFileMessage(false)},
      {path("short.v61"), kReadBeyondEndOfFile},
  };
  for (const auto& c : cases) {
    const Result<DesignRecord> loaded = loadDesignFile(c.path);
    ASSERT_FALSE(loaded.ok()) << c.path;
    EXPECT_EQ(loaded.error(), c.message) << c.path;
  }
}

TEST_F(DesignFileIo, LoadReadsNoFurtherThanTheLongestDesign) {
  // Trailing bytes are ignored; a file of zeros is refused at its first field out of range.
  put(path("padded.v61"), encodeDesign(defaultDesign()).value() + std::string(100000, 'z'));
  const Result<DesignRecord> padded = loadDesignFile(path("padded.v61"));
  ASSERT_TRUE(padded.ok()) << padded.error();
  EXPECT_TRUE(padded.value() == defaultDesign());
  put(path("zeros.v61"), std::string(kMaxDesignFileBytes + 100, '\0'));
  const Result<DesignRecord> zeros = loadDesignFile(path("zeros.v61"));
  ASSERT_FALSE(zeros.ok());
  EXPECT_EQ(zeros.error(), cp1251(u8"Номер звезды 0 вне пределов 1..17."));
}

TEST_F(DesignFileIo, RefusedSavesLeaveEverythingAsItWas) {
  // The tests run as root, which no permission bit stops: a directory that does not exist,
  // a directory as the target, a target without write bits (refused as a read-only file),
  // and sysfs, where not even root may create a file.
  const std::string old = "an older design";
  put(path("readonly.v61"), old);
  fs::permissions(path("readonly.v61"), fs::perms::owner_read | fs::perms::group_read);
  fs::create_directory(path("folder.v61"));
  put(path("folder.v61/inside"), old);
  DesignRecord tooLong = defaultDesign();
  tooLong.texts[0] = std::string(256, 'a');
  put(path("kept.v61"), old);
  const struct {
    std::string path;
    DesignRecord record;
    std::string message;
  } cases[] = {
      {path("no-such-dir/seal.v61"), defaultDesign(), fileErrorMessage(ENOENT)},
      {path("folder.v61"), defaultDesign(), fileErrorMessage(EACCES)},
      {path("readonly.v61"), defaultDesign(), fileErrorMessage(EACCES)},
      {"/sys/velmo-design-test.v61", defaultDesign(), fileErrorMessage(EACCES)},
      {path("kept.v61"), tooLong,
       cp1251(u8"Текст поля Edit1 длиннее 255 байт, которые помещаются в файл (256 байт).")},
  };
  const std::set<std::string> before = entries();
  for (const auto& c : cases) {
    const Result<void> saved = saveDesignFile(c.path, c.record);
    ASSERT_FALSE(saved.ok()) << c.path;
    EXPECT_EQ(saved.error(), c.message) << c.path;
  }
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(contents(path("readonly.v61")), old);
  EXPECT_EQ(contents(path("folder.v61/inside")), old);
  EXPECT_EQ(contents(path("kept.v61")), old);
  EXPECT_FALSE(fs::exists("/sys/velmo-design-test.v61"));
}

TEST_F(DesignFileIo, FailedWriteLeavesOldFileAndRemovesTemporary) {
  // A file size limit makes the write fail part way, as a full disk would.
  const std::string target = path("seal.v61");
  const std::string old = "an older design";
  put(target, old);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const Result<void> result = saveDesignFile(target, defaultDesign());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), fileErrorMessage(EFBIG));
  EXPECT_EQ(contents(target), old);
  EXPECT_EQ(entries(), std::set<std::string>{"seal.v61"});
}

TEST_F(DesignFileIo, ReplacedFileKeepsItsPermissionsAndLinks) {
  // Replacing keeps the mode and the link, and steps past a stale temporary file untouched.
  const std::string target = path("seal.v61");
  put(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(target, path("link.v61"));
  put(path("seal.v61.tmp"), "a stale temporary file");
  ASSERT_TRUE(saveDesignFile(path("link.v61"), defaultDesign()).ok());
  EXPECT_TRUE(fs::is_symlink(path("link.v61")));
  EXPECT_EQ(contents(target), encodeDesign(defaultDesign()).value());
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(contents(path("seal.v61.tmp")), "a stale temporary file");
  EXPECT_EQ(entries(), (std::set<std::string>{"link.v61", "seal.v61", "seal.v61.tmp"}));
}

}  // namespace
}  // namespace velmo
