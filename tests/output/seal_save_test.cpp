// Protects saving the seal as a file: the format the name asks for, the exact bytes, and that
// a failed save shows the toolkit's message and leaves an existing file as it was.
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "output/bmp_export.h"
#include "platform/safe_file.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

constexpr Color ink{0x00FF0000};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh directory per test, removed afterwards.
class SealSave : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("velmo-output-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    working.setPixel(10, 20, ink);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  Result<void> save(const fs::path& path) { return saveSeal(path.string(), working, ink, gauge); }

  fs::path dir;
  Bitmap working{768, 768};
  Gauge gauge{"Gauge2"};
};

// A name ending in ".png", in any case, gives a PNG; every other name the BMP, byte for byte,
// replacing an older file and leaving nothing beside it.
TEST_F(SealSave, NameChoosesTheFormat) {
  put(dir / "seal.bmp", "an older seal");
  ASSERT_TRUE(save(dir / "seal.bmp").ok());
  EXPECT_EQ(contents(dir / "seal.bmp"), encodeSealBmp(working, ink, gauge));
  const std::string pngSignature("\x89PNG\r\n\x1A\n", 8);
  for (const char* name : {"seal.png", "SEAL.PNG"}) {
    ASSERT_TRUE(save(dir / name).ok()) << name;
    EXPECT_EQ(contents(dir / name).substr(0, 8), pngSignature) << name;
  }
  for (const char* name : {"seal", "seal.png.bmp", "png"}) {
    ASSERT_TRUE(save(dir / name).ok()) << name;
    EXPECT_EQ(contents(dir / name).size(), kSealBmpBytes) << name;
  }
  EXPECT_EQ(entries(), (std::set<std::string>{"seal.bmp", "seal.png", "SEAL.PNG", "seal",
                                              "seal.png.bmp", "png"}));
}

// Refused saves give their reasons and change nothing: a missing folder, a folder as
// the target, and an existing file without write permission, named directly or by a link.
TEST_F(SealSave, RefusedSavesChangeNothing) {
  put(dir / "readonly.bmp", "an older seal");
  fs::permissions(dir / "readonly.bmp", fs::perms::owner_read);
  fs::create_directory(dir / "folder.bmp");
  // The link names the read-only file, which a save through it may not replace either.
  const struct {
    fs::path path;
    std::string message;
  } cases[] = {
      {dir / "missing" / "seal.bmp", fileErrorMessage(ENOENT)},
      {dir / "folder.bmp", fileErrorMessage(EACCES)},
      {dir / "readonly.bmp", fileErrorMessage(EACCES)},
      {dir / "readonly.bmp.png", fileErrorMessage(EACCES)},
  };
  fs::create_symlink(dir / "readonly.bmp", dir / "readonly.bmp.png");
  const std::set<std::string> before = entries();
  for (const auto& c : cases) {
    const Result<void> saved = save(c.path);
    ASSERT_FALSE(saved.ok()) << c.path;
    EXPECT_EQ(saved.error(), c.message) << c.path;
  }
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(contents(dir / "readonly.bmp"), "an older seal");
}

// A write that fails part way, as on a full disk, leaves the old file whole and no temporary
// file behind.
TEST_F(SealSave, FailedWriteLeavesTheOldFile) {
  put(dir / "seal.bmp", "an older seal");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const Result<void> result = save(dir / "seal.bmp");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), fileErrorMessage(EFBIG));
  EXPECT_EQ(contents(dir / "seal.bmp"), "an older seal");
  EXPECT_EQ(entries(), std::set<std::string>{"seal.bmp"});
}

}  // namespace
}  // namespace velmo
