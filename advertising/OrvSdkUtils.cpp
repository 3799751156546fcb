/*
 * Reads single fields out of loosely typed JSON by turning each value into text and parsing that
 * text. The readers look a key up through Field, which folds the ways a value can be absent into
 * one null pointer, and then convert what they find. Both number readers share TryParseNumber, so
 * a JSON number and the same number as text give the same result. No state is kept between calls.
 */
#include "advertising/OrvSdkUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace advertising {

namespace {

// The pointer leads into the dictionary itself, so it is good only while that dictionary lives and
// is unchanged.
const nlohmann::json* Field(const nlohmann::json& dictionary, const std::string& key) {
  if (!dictionary.is_object()) return nullptr;
  const auto it = dictionary.find(key);
  if (it == dictionary.end() || it->is_null()) return nullptr;
  return &*it;
}

// The backward search stops at begin, so a text of blanks alone gives an empty string.
std::string Trim(const std::string& text) {
  const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), isBlank);
  auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isBlank).base();
  return std::string(begin, end);
}

std::string Lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string ShortestText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string OrvSdkUtils::ToInvariantString(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_number_float()) return ShortestText(value.get<double>());
  if (value.is_null()) return {};
  return value.dump();
}

std::string OrvSdkUtils::GetStringFromDictionary(const nlohmann::json& dictionary, const std::string& key,
                                                 const std::string& defaultValue) {
  const nlohmann::json* value = Field(dictionary, key);
  return value ? ToInvariantString(*value) : defaultValue;
}

bool OrvSdkUtils::GetBoolFromDictionary(const nlohmann::json& dictionary, const std::string& key,
                                        bool defaultValue) {
  const nlohmann::json* value = Field(dictionary, key);
  if (!value) return defaultValue;
  if (value->is_boolean()) return value->get<bool>();
  // A number is neither word: 1 becomes "1" and gives the default, not true.
  const std::string text = Lower(Trim(ToInvariantString(*value)));
  if (text == "true") return true;
  if (text == "false") return false;
  return defaultValue;
}

// On false, value is left untouched.
bool OrvSdkUtils::TryParseNumber(const std::string& input, double& value) {
  std::string text = Trim(input);
  bool negative = false;
  // "(5)" reads as -5, with blanks inside the parentheses allowed.
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = Trim(text.substr(1, text.size() - 2));
  }
  // The invariant culture's currency sign (U+00A4), before or after the number.
  const std::string currency = "\xC2\xA4";
  if (text.rfind(currency, 0) == 0) text = Trim(text.substr(currency.size()));
  if (text.size() >= currency.size() &&
      text.compare(text.size() - currency.size(), currency.size(), currency) == 0)
    text = Trim(text.substr(0, text.size() - currency.size()));
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (negative) return false;  // a sign inside parentheses
    negative = text.front() == '-';
    text.erase(0, 1);
  }
  // Thousands separators may only sit in the whole part.
  const auto point = text.find_first_of(".eE");
  // In "1,234.5" the whole part is "1,234" and its comma is dropped, giving 1234.5. In "1.2,3" the
  // comma stays, so the parse stops early and the text is refused. Without a point or exponent the
  // whole text counts as the whole part.
  const std::string whole = text.substr(0, point);
  if (!whole.empty() && (whole.front() == ',')) return false;
  std::string digits;
  digits.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == ',' && i < whole.size())) digits += text[i];
  // from_chars would also take "inf", "nan" and a minus sign; asking for a digit or point first
  // keeps those out, and so refuses a second sign as in "--5".
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
    return false;
  double parsed = 0.0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  // Refuses a number out of a double's range, and a text with anything left over after the number.
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return false;
  value = negative ? -parsed : parsed;
  return true;
}

double OrvSdkUtils::GetDoubleFromDictionary(const nlohmann::json& dictionary, const std::string& key,
                                            double defaultValue) {
  const nlohmann::json* value = Field(dictionary, key);
  if (!value || value->is_boolean() || value->is_structured()) return defaultValue;
  double parsed = 0.0;
  return TryParseNumber(ToInvariantString(*value), parsed) ? parsed : defaultValue;
}

int OrvSdkUtils::GetIntFromDictionary(const nlohmann::json& dictionary, const std::string& key,
                                      int defaultValue) {
  const nlohmann::json* value = Field(dictionary, key);
  if (!value || value->is_boolean() || value->is_structured()) return defaultValue;
  double parsed = 0.0;
  if (!TryParseNumber(ToInvariantString(*value), parsed)) return defaultValue;
  // The range is checked before the cast, because casting a double that does not fit an int is
  // undefined. "3.0" gives 3, while 2.5 gives the default.
  if (parsed != std::floor(parsed) || parsed < std::numeric_limits<int>::min() ||
      parsed > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(parsed);
}

}  // namespace advertising
