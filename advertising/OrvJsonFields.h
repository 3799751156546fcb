#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace advertising {

// The few ways the signals' saved JSON and documents write and read a field.
struct OrvJsonFields {
  // A value, or null when there is none (the saved JSON writes nulls).
  template <class T>
  static nlohmann::json Nullable(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
  }

  // A document's text key: only with a text that is not empty.
  static void AddText(nlohmann::ordered_json& map, const char* key, const std::optional<std::string>& value) {
    if (value && !value->empty()) map[key] = *value;
  }

  // A saved field of its own type, else none.
  static std::optional<std::string> Text(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  }
  static std::optional<double> Number(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
  }
};

}  // namespace advertising
