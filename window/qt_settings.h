#pragma once

#include <QSettings>

#include "platform/user_settings.h"

// The user's own settings where the desktop keeps a program's settings
// (~/.config/velmo/velmo.conf), kept between runs.
namespace velmo::qt {

class QtSettings final : public UserSettings {
 public:
  QtSettings();
  std::optional<std::string> value(std::string_view key) const override;
  void setValue(std::string_view key, std::string_view value) override;

 private:
  QSettings settings_;
};

}  // namespace velmo::qt
