#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The user's own settings that outlive a run (the last choices of a dialog), not part of any
// design: the Qt layer keeps them where the desktop keeps a program's settings, tests and the
// command line keep them in memory.
namespace velmo {

class UserSettings {
 public:
  virtual ~UserSettings() = default;
  virtual std::optional<std::string> value(std::string_view key) const = 0;
  virtual void setValue(std::string_view key, std::string_view value) = 0;
};

class MemorySettings final : public UserSettings {
 public:
  std::optional<std::string> value(std::string_view key) const override {
    const auto found = values_.find(std::string(key));
    return found == values_.end() ? std::nullopt : std::optional(found->second);
  }
  void setValue(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
  }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace velmo
