#pragma once

#include <optional>
#include <string>
#include <string_view>

// The window's modal dialogs, behind an interface so that the core runs without a window: the
// Qt layer shows real dialogs, tests answer them from a script, the command line answers none.
namespace velmo {

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // A file dialog. `filter` is in the toolkit's form "Description|*.ext" (Windows-1251
  // bytes); `defaultExtension` (without the dot) is appended to a typed name that has no
  // extension. The answer is the chosen name as the file system spells it, or nothing when the
  // user cancelled. An empty name may come back: callers treat it as a cancel.
  virtual std::optional<std::string> openFile(std::string_view filter,
                                              std::string_view defaultExtension) = 0;
  virtual std::optional<std::string> saveFile(std::string_view filter,
                                              std::string_view defaultExtension) = 0;
  // The same dialogs under a title of their own (Windows-1251 bytes). A save dialog asks
  // before an existing file is replaced; a "no" there is a cancel. Dialogs that show no title
  // answer as openFile and saveFile do.
  virtual std::optional<std::string> chooseFileToOpen(std::string_view title,
                                                      std::string_view filter,
                                                      std::string_view defaultExtension) {
    (void)title;
    return openFile(filter, defaultExtension);
  }
  virtual std::optional<std::string> chooseFileToSave(std::string_view title,
                                                      std::string_view filter,
                                                      std::string_view defaultExtension) {
    (void)title;
    return saveFile(filter, defaultExtension);
  }

  // A message box with an OK button; the text is Windows-1251 bytes.
  virtual void showMessage(std::string_view text) = 0;

  // The print dialog: true when the user confirmed printing, false when cancelled.
  virtual bool confirmPrint() = 0;
};

}  // namespace velmo
