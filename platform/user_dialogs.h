#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

  // A save dialog under `title` (Windows-1251 bytes) in which the chosen type matters: the
  // name and the place of the chosen type among the filter's pairs (0 for the first), or
  // nothing when cancelled. A dialog that cannot tell the type gives -1, and the caller goes
  // by the name's extension.
  struct TypedFileName {
    std::string name;
    int type = -1;
  };
  virtual std::optional<TypedFileName> saveFileOfType(std::string_view title,
                                                      std::string_view filter,
                                                      std::string_view defaultExtension) {
    static_cast<void>(title);
    std::optional<std::string> name = saveFile(filter, defaultExtension);
    if (!name) {
      return std::nullopt;
    }
    return TypedFileName{std::move(*name), -1};
  }

  // The options of a saved seal picture: the resolution as a multiple of the working canvas
  // (one of 1, 2, 4, 8), mirrored left to right, negative, the ink black. The answer is what the
  // user confirmed, or nothing when cancelled; a dialog with no one to ask takes the proposal.
  struct PictureOptions {
    int scale = 1;
    bool mirrored = false;
    bool negative = false;
    bool blackInk = false;
    bool operator==(const PictureOptions&) const = default;
  };
  virtual std::optional<PictureOptions> askPictureOptions(std::string_view formatName,
                                                          const PictureOptions& proposed) {
    static_cast<void>(formatName);
    return proposed;
  }

  // A message box with an OK button; the text is Windows-1251 bytes.
  virtual void showMessage(std::string_view text) = 0;

  // The print dialog: true when the user confirmed printing, false when cancelled.
  virtual bool confirmPrint() = 0;
};

}  // namespace velmo
