#pragma once

#include <QPushButton>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "platform/font_catalogue.h"
#include "platform/user_dialogs.h"
#include "window/convert.h"
#include "window/form_window.h"
#include "window/main_form.h"

namespace velmo::qt::test {

// Dialogs that answer at once: no file chosen (unless a file is queued for the titled file
// dialogs), messages recorded, printing confirmed or not.
class AnsweringDialogs final : public UserDialogs {
 public:
  explicit AnsweringDialogs(bool confirmsPrinting) : confirmsPrinting_(confirmsPrinting) {}

  std::optional<std::string> openFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> chooseFileToOpen(std::string_view title, std::string_view,
                                              std::string_view) override {
    titles.emplace_back(title);
    return nextFile();
  }
  std::optional<std::string> chooseFileToSave(std::string_view title, std::string_view,
                                              std::string_view) override {
    titles.emplace_back(title);
    return nextFile();
  }
  std::optional<TypedFileName> saveFileOfType(std::string_view title, std::string_view,
                                              std::string_view) override {
    titles.emplace_back(title);
    return std::nullopt;
  }
  void showMessage(std::string_view text) override { messages.emplace_back(text); }
  bool confirmPrint() override {
    ++printRequests;
    return confirmsPrinting_;
  }

  std::vector<std::string> messages;
  // The titles of the file dialogs asked for (Windows-1251), and how often printing was.
  std::vector<std::string> titles;
  int printRequests = 0;
  // The names the titled file dialogs answer with, in order.
  std::deque<std::string> files;

 private:
  std::optional<std::string> nextFile() {
    if (files.empty()) {
      return std::nullopt;
    }
    std::string name = std::move(files.front());
    files.pop_front();
    return name;
  }
  bool confirmsPrinting_;
};

// A control's tool tip: its hint, and the keys of its command where it has one.
inline QString expectedToolTip(TForm1& form, const Control& control) {
  const std::pair<const Control*, const char*> keys[] = {{&form.Button15, "Ctrl+S"},
                                                         {&form.Button14, "Ctrl+O"},
                                                         {&form.Button6, "F5"},
                                                         {&form.Button8, "Ctrl+E"},
                                                         {&form.Button10, "Ctrl+P"}};
  const QString hint = velmo::qt::toQString(control.hint);
  for (const auto& [owner, named] : keys) {
    if (owner == &control) {
      return hint + QStringLiteral(" (") + QString::fromLatin1(named) + QLatin1Char(')');
    }
  }
  return hint;
}

// The real form of a window test in the real window, made anew for every test function over
// the machine's fonts, which are read once.
class FormUnderTest {
 protected:
  void readFonts() { fonts_ = std::make_unique<FontCatalogue>(); }

  // A fresh form at its start; its window follows with showWindow, once the form is set up.
  void makeForm(bool confirmsPrinting = false) {
    dialogs_ = std::make_unique<AnsweringDialogs>(confirmsPrinting);
    form_ = std::make_unique<TForm1>(*fonts_, *dialogs_);
  }
  void showWindow() {
    window_ = std::make_unique<FormWindow>(describeForm(*form_));
    window_->show();
  }
  void dropForm() {
    window_.reset();
    form_.reset();
    dialogs_.reset();
  }

  template <class Widget>
  Widget& shown(const Control& control) {
    auto* found = qobject_cast<Widget*>(window_->widgetFor(control));
    if (found == nullptr) {
      qFatal("no widget of the expected class for %s", control.name.c_str());
    }
    return *found;
  }

  void click(const Button& button) {
    QTest::mouseClick(&shown<QPushButton>(button), Qt::LeftButton);
  }
  // The button, which must carry this caption.
  void click(const Button& button, const char* caption) {
    auto& widget = shown<QPushButton>(button);
    QCOMPARE(widget.text(), QString::fromUtf8(caption));
    QTest::mouseClick(&widget, Qt::LeftButton);
  }

  std::unique_ptr<FontCatalogue> fonts_;
  std::unique_ptr<AnsweringDialogs> dialogs_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<FormWindow> window_;
};

}  // namespace velmo::qt::test
