#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/design_files_fixture.h"

// The command line tool run as a whole process in a folder of its own: its status and what
// it printed.
namespace velmo {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) {
    result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return result + "'";
}

class CliTest : public ::testing::Test {
 protected:
  // With seconds, the run is stopped after that time, as a failure.
  CliRun run(const std::vector<std::string>& args, int seconds = 0) {
    std::string command = quoted(VELMO_CLI_PATH);
    if (seconds > 0) {
      command = "timeout -s KILL " + std::to_string(seconds) + " " + command;
    }
    for (const std::string& arg : args) {
      command += " " + quoted(arg);
    }
    const std::string out = folder.file("stdout.txt");
    const std::string err = folder.file("stderr.txt");
    command += " >" + quoted(out) + " 2>" + quoted(err);
    const int raw = std::system(command.c_str());
    CliRun result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readBytes(out);
    result.err = readBytes(err);
    return result;
  }
  // The seal a run of its own makes.
  std::string singleRender(std::vector<std::string> args, const std::string& name) {
    args.insert(args.begin(), "render");
    args.push_back("-o");
    args.push_back(folder.file(name));
    const CliRun result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    return readBytes(folder.file(name));
  }
  // The design written beside the pictures it names.
  std::string designFile(const DesignRecord& design, const std::string& name) {
    writeBytes(folder.file("centre.bmp"), plainBmp(8, 6, Color(0x00202020)));
    writeBytes(folder.file("frame.bmp"), plainBmp(4, 10, clBlack));
    const std::string path = folder.file(name);
    writeBytes(path, encoded(design));
    return path;
  }

  TemporaryFolder folder;
};

}  // namespace velmo
