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
  return askFile(false, {}, filter, defaultExtension);
}

std::optional<std::string> QtDialogs::saveFile(std::string_view filter,
                                               std::string_view defaultExtension) {
  return askFile(true, {}, filter, defaultExtension);
}

std::optional<std::string> QtDialogs::chooseFileToOpen(std::string_view title,
                                                       std::string_view filter,
                                                       std::string_view defaultExtension) {
  return askFile(false, title, filter, defaultExtension);
}

std::optional<std::string> QtDialogs::chooseFileToSave(std::string_view title,
                                                       std::string_view filter,
                                                       std::string_view defaultExtension) {
  return askFile(true, title, filter, defaultExtension);
}

std::optional<std::string> QtDialogs::askFile(bool save, std::string_view title,
                                              std::string_view filter,
                                              std::string_view defaultExtension) {
  QFileDialog dialog(parent_);
  dialog.setObjectName(save ? QStringLiteral("saveFileDialog") : QStringLiteral("openFileDialog"));
  if (!title.empty()) {
    dialog.setWindowTitle(toQString(title));
  }
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Qt's own dialog, so that the question before replacing a file, the default extension and
  // the Russian texts are the same on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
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
  dialog.setWindowTitle(QStringLiteral("Печать"));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmo::qt
