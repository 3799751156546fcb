#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

// The one way the engine, the rules cores and the game hand back a failure the caller
// is expected to handle. It sits below everything so that the rules stay free of the
// engine while both spell failures alike.
namespace base {

// What went wrong, for people (logs, dialogs); it never carries a stored secret.
struct Error {
  Error() = default;
  Error(std::string text) : message(std::move(text)) {}  // also for `return {text};`
  std::string message;
};

// Either a value or an Error.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<T>(state_); }
  T& value() & { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const Error& error() const { return std::get<Error>(state_); }

  T value_or(T fallback) const { return ok() ? value() : std::move(fallback); }
  // For a failure the callee already dealt with (logged it, or reported it to
  // the player through the stores' failure notice); say why at the call.
  void IgnoreError() const {}

 private:
  std::variant<T, Error> state_;
};

// The outcome of an operation that yields nothing but may fail.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)) {}
  static Status Ok() { return {}; }

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }
  // For a failure the callee already dealt with (logged it, or reported it to
  // the player through the stores' failure notice); say why at the call.
  void IgnoreError() const {}

 private:
  std::optional<Error> error_;
};

}  // namespace base
