#include "window/qt_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace velmo::qt {

namespace {

// The length is passed because a string_view need not end in a zero byte.
QString keyOf(std::string_view key) {
  return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// Where the desktop keeps the settings of a program of the given folder name.
QString settingsFile(const QString& folder) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QLatin1Char('/') + folder + QStringLiteral("/velmo.conf");
}

// Settings are read as soon as they are opened; a FIFO in their place would wait for a writer
// for ever, a device give bytes without end. Only a regular file, or none yet, is opened.
QSettings settingsAt(const QString& file) {
  const QFileInfo found(file);
  if (found.exists() && !found.isFile()) {
    // No file at all: the settings are kept for this run only.
    return QSettings(QString(), QSettings::IniFormat);
  }
  return QSettings(file, QSettings::IniFormat);
}

}  // namespace

QSettings programSettings() {
  return settingsAt(settingsFile(QStringLiteral("velmo")));
}

void takeOverEarlierSettings() {
  const QString earlierFile = settingsFile(QStringLiteral("Velmo"));
  const QString currentFile = settingsFile(QStringLiteral("velmo"));
  // On a file system that ignores case the two names are one file.
  if (!QFileInfo(earlierFile).isFile() ||
      QFileInfo(earlierFile).canonicalFilePath() == QFileInfo(currentFile).canonicalFilePath()) {
    return;
  }
  QSettings earlier = settingsAt(earlierFile);
  QSettings current = programSettings();
  for (const QString& key : earlier.allKeys()) {
    if (!current.contains(key)) {
      current.setValue(key, earlier.value(key));
    }
  }
  current.sync();
  if (current.status() == QSettings::NoError) {
    QFile::remove(earlierFile);
    QDir().rmdir(QFileInfo(earlierFile).path());  // only when nothing else is left in it
  }
}

QtSettings::QtSettings() : settings_(programSettings()) {}

std::optional<std::string> QtSettings::value(std::string_view key) const {
  const QVariant stored = settings_.value(keyOf(key));
  // A key never stored gives nullopt, distinct from a stored empty text.
  if (!stored.isValid()) {
    return std::nullopt;
  }
  return stored.toString().toStdString();
}

void QtSettings::setValue(std::string_view key, std::string_view value) {
  settings_.setValue(keyOf(key),
                     QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

}  // namespace velmo::qt
