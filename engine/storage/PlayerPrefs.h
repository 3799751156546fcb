#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"

namespace engine {

// Static access to the current world's preferences store, for game code that
// reads and writes saved values from anywhere.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);

  // Whether the store took the write (Save() makes it last).
  static base::Status SetInt(std::string_view key, int value);
  static base::Status SetFloat(std::string_view key, float value);
  static base::Status SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Makes every write so far durable.
  static base::Status Save();
};

}  // namespace engine
