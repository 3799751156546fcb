#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One value handed to the text formatter: an integer, a floating-point
// number (formatted from its shortest exact text, so 0.1f reads as 0.1), a
// boolean ("True"/"False") or a text (format strings do not apply to texts).
class FormatArg {
 public:
  using Value = std::variant<long long, unsigned long long, double, float, bool, std::string>;

  template <std::signed_integral T>
  requires(!std::same_as<T, char>) FormatArg(T number) : value_(static_cast<long long>(number)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) FormatArg(T number) : value_(static_cast<unsigned long long>(number)) {}
  FormatArg(double number) : value_(number) {}
  FormatArg(float number) : value_(number) {}
  FormatArg(bool flag) : value_(flag) {}
  FormatArg(char c) : value_(std::string(1, c)) {}
  FormatArg(const char* text) : value_(std::string(text)) {}
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(std::string text) : value_(std::move(text)) {}

  const Value& value() const { return value_; }

 private:
  Value value_;
};

}  // namespace engine
