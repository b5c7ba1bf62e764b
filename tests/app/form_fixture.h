#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "paint/font_engine.h"
#include "platform/user_dialogs.h"

namespace velmo {

// A font engine that knows only a list of families: every character is an 8 x 16 box and
// drawing lights nothing, which is all the form's own behaviour needs.
class StandInFontEngine final : public FontEngine {
 public:
  explicit StandInFontEngine(std::vector<std::string> families = {"Arial", "Symbol"})
      : families_(std::move(families)) {}

  int textWidth(const Font&, std::string_view text) const override {
    return 8 * static_cast<int>(text.size());
  }
  int textHeight(const Font&, std::string_view text) const override {
    return text.empty() ? 0 : 16;
  }
  void rasterize(const Font&, std::string_view text, int, TextRaster& out) const override {
    const int width = textWidth({}, text);
    out.cell = {{{0, 0}, {width, 0}, {width, 16}, {0, 16}}};
    out.ink.clear();
  }
  std::vector<std::string> families() const override { return families_; }

 private:
  std::vector<std::string> families_;
};

// Dialogs that answer from a script and remember the messages shown.
class ScriptedDialogs final : public UserDialogs {
 public:
  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<bool> printAnswers;
  std::vector<std::string> messages;

  std::optional<std::string> openFile(std::string_view, std::string_view) override {
    return next();
  }
  std::optional<std::string> saveFile(std::string_view, std::string_view) override {
    return next();
  }
  void showMessage(std::string_view text) override { messages.emplace_back(text); }
  bool confirmPrint() override {
    if (printAnswers.empty()) {
      return false;
    }
    const bool answer = printAnswers.front();
    printAnswers.pop_front();
    return answer;
  }

 private:
  std::optional<std::string> next() {
    if (fileAnswers.empty()) {
      return std::nullopt;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
};

// The form's control called `name`; the test fails (and throws) when there is none.
template <class ControlType = Control>
ControlType& controlNamed(TForm1& form, std::string_view name) {
  for (Control* control : form.controls()) {
    if (control->name == name) {
      return dynamic_cast<ControlType&>(*control);
    }
  }
  throw std::invalid_argument("no control " + std::string(name));
}

// A freshly started form with its own engine and dialogs.
struct FormFixture {
  explicit FormFixture(std::vector<std::string> families = {"Arial", "Symbol"})
      : fonts(std::move(families)), form(std::make_unique<TForm1>(fonts, dialogs)) {}

  StandInFontEngine fonts;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace velmo
