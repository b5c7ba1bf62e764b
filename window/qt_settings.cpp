/*
 * Keeps texts under named keys through QSettings, converting between UTF-8 and QString in both
 * directions.
 */
#include "window/qt_settings.h"

namespace velmo::qt {

namespace {

// The length is passed because a string_view need not end in a zero byte.
QString keyOf(std::string_view key) {
  return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

QtSettings::QtSettings() : settings_(QStringLiteral("velmo"), QStringLiteral("velmo")) {}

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
