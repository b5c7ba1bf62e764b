/*
 * Puts the program's questions to the user through Qt dialogs, each built on the stack, run by
 * exec() and read before it is destroyed. The four plain file questions differ only in mode and
 * title and meet in askFile(); saveFileOfType() builds its own dialog, because it also reports the
 * chosen type and changes the default extension along with it. Cancelling gives nullopt, or false
 * for printing. The dialogs share a parent window, which may be null, and one printer, which
 * confirmPrint() sets up and printer() hands out.
 */
#include "window/qt_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "window/convert.h"
#include "window/picture_options_dialog.h"

namespace velmo::qt {

QStringList toNameFilters(std::string_view filter) {
  const QStringList parts = toQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken in pairs, and a last description without patterns is dropped: "A|*.a|B" has
  // three parts and gives the one filter "A (*.a)". Text without a bar gives an empty list.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    // Inside the brackets Qt expects patterns separated by spaces, not semicolons.
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters.append(parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters;
}

// One printer lasts as long as this object, so references from printer() stay valid and the user's
// choices carry over to the next print dialog.
QtDialogs::QtDialogs() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Defined here because unique_ptr needs the complete QPrinter to delete it, and the header only
// declares its name.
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
  // AnyFile lets the user type a name that does not exist yet; ExistingFile refuses one.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Qt's own dialog, so that the question before replacing a file, the default extension and
  // the Russian texts are the same on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(toNameFilters(filter));
  dialog.setDefaultSuffix(toQString(defaultExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  // encodeName gives the path in the bytes the file system uses, so the result can go to file
  // functions as it stands.
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

std::optional<UserDialogs::TypedFileName> QtDialogs::saveFileOfType(
    std::string_view title, std::string_view filter, std::string_view defaultExtension) {
  QFileDialog dialog(parent_, toQString(title));
  dialog.setObjectName(QStringLiteral("saveFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog on every desktop, so that the extension of the chosen type is added before
  // its question whether to replace an existing file.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QStringList filters = toNameFilters(filter);
  dialog.setNameFilters(filters);
  // This extension holds until the user picks another type, which is when filterSelected is
  // emitted.
  dialog.setDefaultSuffix(toQString(defaultExtension));
  // "PNG (*.png)" chosen: a bare name gets ".png".
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
        // In "PNG (*.png)" star is 5 and end is 10, so mid(7, 3) gives "png". With several
        // patterns the first one counts. A filter such as "All (*)" has no "*." and leaves the
        // earlier extension in force.
        const qsizetype star = chosen.indexOf(QStringLiteral("*."));
        const qsizetype end = chosen.indexOf(QRegularExpression(QStringLiteral("[ )]")), star);
        if (star >= 0 && end > star) {
          dialog.setDefaultSuffix(chosen.mid(star + 2, end - star - 2));
        }
      });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  // The index counts the filter's pairs from 0: with "PNG|*.png|SVG|*.svg" and SVG chosen it is 1.
  // It is -1 when the filter yielded no entries.
  return TypedFileName{QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString(),
                       static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
}

std::optional<UserDialogs::PictureOptions> QtDialogs::askPictureOptions(
    std::string_view formatName, const PictureOptions& proposed) {
  PictureOptionsDialog dialog(formatName, proposed, parent_);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.options();
}

void QtDialogs::showMessage(std::string_view text) {
  // parent_ turns null by itself when the window is destroyed, so it is tested before its title is
  // read; without it the box has an empty title.
  QMessageBox box(QMessageBox::NoIcon, parent_ ? parent_->windowTitle() : QString(),
                  toQString(text), QMessageBox::Ok, parent_);
  box.exec();
}

bool QtDialogs::confirmPrint() {
  // Accepted choices are written into printer_ itself, so a job started afterwards on printer()
  // uses them.
  QPrintDialog dialog(printer_.get(), parent_);
  dialog.setWindowTitle(QStringLiteral("Печать"));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmo::qt
