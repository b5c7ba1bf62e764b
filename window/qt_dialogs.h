#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "platform/user_dialogs.h"

class QPrinter;

// The window's dialogs as Qt shows them.
namespace velmo::qt {

// "Description|*.ext|Other|*.a;*.b" (the toolkit's form) becomes Qt's name filters
// "Description (*.ext)", "Other (*.a *.b)".
QStringList toNameFilters(std::string_view filter);

class QtDialogs final : public UserDialogs {
 public:
  QtDialogs();
  ~QtDialogs() override;

  // The window the dialogs belong to; it may be set once the window exists.
  void setParent(QWidget* parent) { parent_ = parent; }
  // The printer that the print dialog set up.
  QPrinter& printer() { return *printer_; }

  std::optional<std::string> openFile(std::string_view filter,
                                      std::string_view defaultExtension) override;
  std::optional<std::string> saveFile(std::string_view filter,
                                      std::string_view defaultExtension) override;
  std::optional<std::string> chooseFileToOpen(std::string_view title, std::string_view filter,
                                              std::string_view defaultExtension) override;
  std::optional<std::string> chooseFileToSave(std::string_view title, std::string_view filter,
                                              std::string_view defaultExtension) override;
  // The chosen type sets the extension added to a bare name, as the dialog shows it.
  std::optional<TypedFileName> saveFileOfType(std::string_view title, std::string_view filter,
                                              std::string_view defaultExtension) override;
  std::optional<PictureOptions> askPictureOptions(std::string_view formatName,
                                                  const PictureOptions& proposed) override;
  void showMessage(std::string_view text) override;
  bool confirmPrint() override;

 private:
  std::optional<std::string> askFile(bool save, std::string_view title, std::string_view filter,
                                     std::string_view defaultExtension);

  QPointer<QWidget> parent_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace velmo::qt
