#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>

#include "platform/user_dialogs.h"

// The options step of saving the seal as PNG, SVG or PDF: the resolution (466 dots to the inch
// times 1, 2, 4 or 8), mirrored, negative, black ink. It only shows the proposal and gives back
// what the user confirmed; the choices and what is remembered are the core's.
namespace velmo::qt {

class PictureOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  PictureOptionsDialog(std::string_view formatName, const UserDialogs::PictureOptions& proposed,
                       QWidget* parent);
  UserDialogs::PictureOptions options() const;

 private:
  QComboBox* resolution_;
  QCheckBox* mirrored_;
  QCheckBox* negative_;
  QCheckBox* blackInk_;
};

}  // namespace velmo::qt
