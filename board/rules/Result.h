#pragma once

#include <string>
#include <utility>
#include <variant>

namespace board {

// A value or the text of what went wrong, for failures the caller handles.
template <class T>
class Result {
 public:
  static Result Ok(T value) { return Result(std::in_place_index<0>, std::move(value)); }
  static Result Error(std::string message) { return Result(std::in_place_index<1>, std::move(message)); }

  bool IsOk() const { return data_.index() == 0; }
  explicit operator bool() const { return IsOk(); }
  const T& Value() const& { return std::get<0>(data_); }
  T&& Value() && { return std::get<0>(std::move(data_)); }
  const std::string& ErrorText() const { return std::get<1>(data_); }

 private:
  template <std::size_t I, class U>
  Result(std::in_place_index_t<I> tag, U&& value) : data_(tag, std::forward<U>(value)) {}
  std::variant<T, std::string> data_;
};

}  // namespace board
