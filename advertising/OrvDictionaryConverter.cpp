/*
 * Gives string values their likeliest JSON type by trying boolean, whole number, then decimal, and
 * keeping the text when none fits. Each parser must consume the whole trimmed value, so "12 px"
 * stays text.
 */
#include "advertising/OrvDictionaryConverter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace advertising {

namespace {

std::string_view Trim(std::string_view text) {
  // The cast is needed because isspace is undefined for negative char values.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<bool> Boolean(std::string_view text) {
  std::string lower(Trim(text));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

std::optional<int> Integer(std::string_view text) {
  text = Trim(text);
  // from_chars does not accept a leading plus, so "+5" is read as "5".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Digits with at most one point, an optional sign and exponent: nothing else
// (no hexadecimal, no "inf" or "nan" words).
std::optional<float> Single(std::string_view text) {
  text = Trim(text);
  const std::string_view allowed = "0123456789+-.eE";
  if (text.empty() || text.find_first_not_of(allowed) != std::string_view::npos) return std::nullopt;
  const std::string copy(text.front() == '+' ? text.substr(1) : text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  // Overflow gives infinity and is refused, so "1e99" stays text.
  if (end != copy.c_str() + copy.size() || copy.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

nlohmann::ordered_json OrvDictionaryConverter::ConvertValues(
    const std::map<std::string, std::string>& input) {
  nlohmann::ordered_json output = nlohmann::ordered_json::object();
  for (const auto& [key, text] : input) {
    // The order matters: whole numbers go before decimals, so "5" stays an integer, while
    // "3000000000" overflows int and becomes a float. "1" is a number, not true. Text that fits
    // nothing is stored untrimmed.
    if (const auto flag = Boolean(text))
      output[key] = *flag;
    else if (const auto whole = Integer(text))
      output[key] = *whole;
    else if (const auto number = Single(text))
      output[key] = *number;
    else
      output[key] = text;
  }
  return output;
}

}  // namespace advertising
