#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Adds a pair only when there is a value. Like a plain add, a key that is
// already present is an error: nothing changes and the result is false.
struct DictionaryExtension {
  template <class Map, class T>
  static bool AddIfNotNull(Map& dic, const std::string& key, const std::optional<T>& value) {
    if (!value) return true;
    return dic.emplace(key, *value).second;
  }

  // Texts: the value when not empty, else the default when there is one.
  template <class Map>
  static bool AddIfNotNull(Map& dic, const std::string& key, std::string_view value,
                           const std::optional<std::string>& defaultValue = std::nullopt) {
    if (!value.empty()) return dic.emplace(key, std::string(value)).second;
    if (defaultValue) return dic.emplace(key, *defaultValue).second;
    return true;
  }
};

}  // namespace shell
