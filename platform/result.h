#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

// The outcome of an operation that can fail with a message for the user, such as the reason
// "Файл или папка не найдены.": either a value or the message, never both. Failures travel as
// values so that no exception crosses a handler.
namespace velmo {

struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok(); asking a failure for its value throws std::bad_variant_access.
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }

  // Only when not ok().
  const std::string& error() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, Error> state_;
};

// An operation that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }

  // Only when not ok(); throws std::bad_optional_access otherwise.
  const std::string& error() const { return error_.value().message; }

 private:
  std::optional<Error> error_;
};

}  // namespace velmo
