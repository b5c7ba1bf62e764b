#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/font_catalogue.h"

namespace velmo {

// Tests that draw in the machine's real fonts share one catalogue, opened once.
class RealFontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts_ = std::make_unique<FontCatalogue>(); }
  static void TearDownTestSuite() { fonts_.reset(); }
  static const FontCatalogue& fonts() { return *fonts_; }

 private:
  static inline std::unique_ptr<FontCatalogue> fonts_;
};

}  // namespace velmo
