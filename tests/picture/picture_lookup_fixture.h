#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "picture/picture_lookup.h"

namespace velmo {

// A lookup over folders of its own: a working folder made current, a design's folder and two
// asset folders, all removed afterwards.
class PictureLookupFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"work", "designs", "assets1", "assets2"}) {
      std::filesystem::create_directories(root_ / folder);
    }
    previousDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "work");
  }
  void TearDown() override {
    std::filesystem::current_path(previousDirectory_);
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("velmo-lookup-test-" + std::to_string(::getpid()));
  PictureLookup lookup{{root_ / "assets1", root_ / "assets2"}};

 private:
  std::filesystem::path previousDirectory_;
};

}  // namespace velmo
