// Protects velmo-cli against hostile pictures named by a design: a FIFO or a device is refused
// at once with a message naming the centre or the frame picture, and the seal is still
// written; every picture of the fuzzers' corpus is survived; one large picture used as both
// centre and frame is held once over, not four times.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "params/default_design.h"
#include "params/design_file.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "platform/safe_file.h"
#include "tools/bmp_writer.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

struct CliResult {
  int status = -1;
  long peakKilobytes = 0;
  std::string err;
  double seconds = 0;
};

class CliPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }

  std::string file(const std::string& name) const { return (folder_ / name).string(); }

  // A start design whose centre and frame pictures are both `picture`.
  std::string designNaming(const std::string& picture) {
    DesignRecord design = defaultDesign();
    design.centrePicFile = picture;
    design.framePicFile = picture;
    const std::string path = file("design.v61");
    std::ofstream(path, std::ios::binary) << encodeDesign(design).value();
    return path;
  }

  // velmo-cli render, its exit status, standard error and the peak of its resident memory.
  CliResult render(const std::string& design, const std::string& output) {
    const std::string errFile = file("stderr.txt");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      if (std::freopen(errFile.c_str(), "w", stderr) == nullptr) {
        ::_exit(126);
      }
      ::execl(VELMO_CLI_PATH, VELMO_CLI_PATH, "render", design.c_str(), "-o", output.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    CliResult run;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
      run.status = WEXITSTATUS(status);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    return run;
  }

  fs::path folder_ =
      fs::temp_directory_path() / ("velmo-cli-pictures-" + std::to_string(::getpid()));
};

TEST_F(CliPicturesTest, FifoAndDevicePicturesAreRefusedAndTheSealIsWritten) {
  const std::string fifo = file("picture.bmp");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& picture : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(picture);
    const std::string output = file("seal.bmp");
    fs::remove(output);
    const CliResult run = render(designNaming(picture), output);
    EXPECT_EQ(run.status, 2);
    EXPECT_LT(run.seconds, 10.0);
    const std::string reason = notARegularFileMessage(false);
    EXPECT_EQ(run.err,
              "velmo-cli: " +
                  cp1251ToUtf8(failureMessage(whatFailed::loadCentrePicture, picture, reason)) +
                  "\nvelmo-cli: " +
                  cp1251ToUtf8(failureMessage(whatFailed::loadFramePicture, picture, reason)) +
                  "\n");
    ASSERT_TRUE(fs::exists(output));
    EXPECT_EQ(fs::file_size(output), 590902u);
  }
}

// Every picture of the fuzzers' corpus, as centre and frame: the seal is written, and the
// program ends with its own status (0, or 2 with a message), never killed by a fault.
TEST_F(CliPicturesTest, SurvivesThePictureCorpus) {
  const fs::path corpus = fs::path(VELMO_SOURCE_ROOT) / "fuzz" / "corpus" / "picture";
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string output = file("seal.bmp");
    fs::remove(output);
    const CliResult run = render(designNaming(entry.path().string()), output);
    EXPECT_TRUE(run.status == 0 || (run.status == 2 && !run.err.empty())) << run.err;
    EXPECT_TRUE(fs::exists(output));
    ++pictures;
  }
  EXPECT_GE(pictures, 17);
}

// A 4000 x 4000 picture of 24 bits (48 MB on disk, 64 MB as a bitmap) as centre and frame:
// the two bitmaps and one file's bytes at a time, with room for the rest of the program, and
// not the decoder's copy nor the kept bytes of each file on top.
TEST_F(CliPicturesTest, OneLargePictureAsCentreAndFrameIsHeldOnce) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own memory hides the program's";
#endif
  constexpr int side = 4000;
  const std::string picture = file("large.bmp");
  {
    BmpLayout layout;
    layout.bitsPerPixel = 24;
    const std::vector<std::uint8_t> bytes = encodeBmp(
        layout, side, side, [](int x, int y) { return (x / 100 + y / 100) % 2 ? 0xFFFFFFu : 0u; });
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  const std::string output = file("seal.png");
  const CliResult run = render(designNaming(picture), output);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(output));
  constexpr long bitmapKilobytes = 4L * side * side / 1024;
  EXPECT_LT(run.peakKilobytes, 2 * bitmapKilobytes + 48 * 1024) << run.peakKilobytes;
}

}  // namespace
}  // namespace velmo
