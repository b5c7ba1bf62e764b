#pragma once

#include <QSettings>

#include "platform/user_settings.h"

// The user's own settings where the desktop keeps a program's settings
// (~/.config/velmo/velmo.conf), kept between runs.
namespace velmo::qt {

// The program's one settings file, ~/.config/velmo/velmo.conf. Anything there but a regular
// file is passed over at once, and the settings then last for this run only.
QSettings programSettings();

// Takes over, once, the settings that earlier versions kept in a second file
// (~/.config/Velmo/velmo.conf, "Сразу" among them): each key the settings file lacks is copied
// into it, and the old file is removed only when the settings file holds them all.
void takeOverEarlierSettings();

class QtSettings final : public UserSettings {
 public:
  QtSettings();
  std::optional<std::string> value(std::string_view key) const override;
  void setValue(std::string_view key, std::string_view value) override;

 private:
  QSettings settings_;
};

}  // namespace velmo::qt
