/*
 * Sets the default locale, loads the toolkit's translations, names the desktop file, picks the
 * window icon and lastly takes over earlier settings; a missing catalogue or icon file is skipped
 * without an error.
 */
#include "window/application_setup.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "window/qt_settings.h"

namespace velmo::qt {

void setUpApplication(QApplication& application) {
  // The program speaks Russian whatever the user's locale: so do the toolkit's own texts.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* catalogue : {"qtbase_ru"}) {
    // Installing a translator does not transfer ownership, so the application is its parent and
    // keeps it alive after this function returns.
    auto* translator = new QTranslator(&application);
    if (translator->load(QString::fromLatin1(catalogue), folder)) {
      QApplication::installTranslator(translator);
    } else {
      delete translator;
    }
  }
  // The desktop ties the window to velmo.desktop.
  QApplication::setDesktopFileName(QStringLiteral("velmo"));
  QIcon icon = QIcon::fromTheme(QStringLiteral("velmo"));
  // Without a theme icon, whichever of the two files exist join one icon; with neither, it stays
  // null.
  if (icon.isNull()) {
    for (const char* file : {"/scalable/apps/velmo.svg", "/48x48/apps/velmo.png"}) {
      const QString path = QStringLiteral(VELMO_ICON_DIR) + QString::fromLatin1(file);
      if (QFile::exists(path)) {
        icon.addFile(path);
      }
    }
  }
  QApplication::setWindowIcon(icon);
  takeOverEarlierSettings();
}

}  // namespace velmo::qt
