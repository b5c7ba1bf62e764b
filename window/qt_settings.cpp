#include "window/qt_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmo::qt {

namespace {

QString keyOf(std::string_view key) {
  return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

QSettings programSettings() {
  return QSettings(QStringLiteral("velmo"), QStringLiteral("velmo"));
}

void takeOverEarlierSettings() {
  QSettings earlier(QStringLiteral("Velmo"), QStringLiteral("velmo"));
  const QString earlierFile = earlier.fileName();
  QSettings current = programSettings();
  // On a file system that ignores case the two names are one file.
  if (!QFileInfo::exists(earlierFile) || QFileInfo(earlierFile).canonicalFilePath() ==
                                             QFileInfo(current.fileName()).canonicalFilePath()) {
    return;
  }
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
