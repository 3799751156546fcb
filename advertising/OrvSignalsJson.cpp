/*
 * Writes a JSON document as compact text with its own form for floating-point numbers. Write walks
 * objects and arrays recursively in their stored order and leaves the other kinds to the JSON
 * library. FormatDouble splits a number into its shortest digits and a scale, then lays them out
 * in fixed or exponent form, so a finite float keeps a decimal point or an exponent and does not
 * look like an integer.
 */
#include "advertising/OrvSignalsJson.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace advertising {

namespace {

constexpr int LongestFixedDigits = 15;

// The shortest digits that read back as `value` (no sign, no point) and the
// place of the decimal point after the first digit's position (its "scale":
// 1.5 has digits "15" and scale 1; 0.00015 "15" and scale -3).
void ShortestDigits(double value, std::string& digits, int& scale) {
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t e = text.find('e');
  digits.clear();
  for (char c : text.substr(0, e))
    if (c >= '0' && c <= '9') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // atoi takes the exponent with its sign; one is added because scientific form already has one
  // digit before the point.
  scale = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
}

std::string Exponent(const std::string& digits, int scale) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  const int exponent = scale - 1;
  // The exponent carries a sign and at least two digits: digits "15" with scale -4 give "1.5E-05".
  text += exponent < 0 ? "E-" : "E+";
  const std::string magnitude = std::to_string(std::abs(exponent));
  if (magnitude.size() < 2) text += "0";
  return text + magnitude;
}

std::string Fixed(const std::string& digits, int scale) {
  std::string text;
  // For digits "15", scale -3 gives "0.00015", scale 3 gives "150.0" and scale 1 gives "1.5".
  if (scale <= 0) {
    text = "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
  } else if (static_cast<std::size_t>(scale) >= digits.size()) {
    text = digits + std::string(static_cast<std::size_t>(scale) - digits.size(), '0') + ".0";
  } else {
    const auto point = static_cast<std::size_t>(scale);
    text = digits.substr(0, point) + "." + digits.substr(point);
  }
  return text;
}

void Write(const nlohmann::ordered_json& value, std::string& out) {
  switch (value.type()) {
    case nlohmann::json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out += ',';
        first = false;
        out += nlohmann::ordered_json(key).dump();
        out += ':';
        Write(item, out);
      }
      out += '}';
      break;
    }
    case nlohmann::json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        Write(item, out);
      }
      out += ']';
      break;
    }
    case nlohmann::json::value_t::number_float:
      out += OrvSignalsJson::FormatDouble(value.get<double>());
      break;
    default:
      // Strings escaped, integers, booleans and null as the JSON library writes them.
      out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      break;
  }
}

}  // namespace

std::string OrvSignalsJson::FormatDouble(double value) {
  // JSON has no form for infinity or NaN.
  if (!std::isfinite(value)) return "null";
  if (value == 0.0) return std::signbit(value) ? "-0.0" : "0.0";
  std::string digits;
  int scale = 0;
  ShortestDigits(std::fabs(value), digits, scale);
  // A number with more than 15 digits may stay fixed up to its own length. 1e14 has scale 15 and
  // is written "100000000000000.0"; 1e15 has scale 16 and becomes "1E+15", while
  // 1234567890123456.0, also scale 16, has 16 digits and stays fixed.
  const int widest = std::max(static_cast<int>(digits.size()), LongestFixedDigits);
  const bool exponent = scale > widest || scale < -3;
  return (value < 0 ? "-" : "") + (exponent ? Exponent(digits, scale) : Fixed(digits, scale));
}

std::string OrvSignalsJson::Dump(const nlohmann::ordered_json& value) {
  std::string out;
  Write(value, out);
  return out;
}

}  // namespace advertising
