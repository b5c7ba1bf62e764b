#pragma once

// Stand-ins that let a benchmark build the form without a window or a user.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paint/font_engine.h"
#include "platform/user_dialogs.h"

namespace velmo::bench {

// For work that needs no glyphs: one family, and every text measures and draws as nothing.
class OneFamilyFontEngine final : public FontEngine {
 public:
  int textWidth(const Font&, std::string_view) const override { return 0; }
  int textHeight(const Font&, std::string_view) const override { return 0; }
  void rasterize(const Font&, std::string_view, int, TextRaster& out) const override { out = {}; }
  std::vector<std::string> families() const override { return {"Arial"}; }
};

// A user who cancels every dialog and reads no message.
class CancellingDialogs : public UserDialogs {
 public:
  std::optional<std::string> openFile(std::string_view, std::string_view) override { return {}; }
  std::optional<std::string> saveFile(std::string_view, std::string_view) override { return {}; }
  void showMessage(std::string_view) override {}
  bool confirmPrint() override { return false; }
};

}  // namespace velmo::bench
