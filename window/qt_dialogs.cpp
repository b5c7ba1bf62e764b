#include "window/qt_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "window/convert.h"

namespace velmo::qt {

QStringList toNameFilters(std::string_view filter) {
  const QStringList parts = toQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters.append(parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters;
}

QtDialogs::QtDialogs() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtDialogs::~QtDialogs() = default;

std::optional<std::string> QtDialogs::openFile(std::string_view filter,
                                               std::string_view defaultExtension) {
  return askFile(false, filter, defaultExtension);
}

std::optional<std::string> QtDialogs::saveFile(std::string_view filter,
                                               std::string_view defaultExtension) {
  return askFile(true, filter, defaultExtension);
}

std::optional<std::string> QtDialogs::askFile(bool save, std::string_view filter,
                                              std::string_view defaultExtension) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // As the toolkit's save dialog: an existing file is replaced without asking.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(toNameFilters(filter));
  dialog.setDefaultSuffix(toQString(defaultExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void QtDialogs::showMessage(std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, parent_ ? parent_->windowTitle() : QString(),
                  toQString(text), QMessageBox::Ok, parent_);
  box.exec();
}

bool QtDialogs::confirmPrint() {
  QPrintDialog dialog(printer_.get(), parent_);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmo::qt
