#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// Booleans and 64-bit integers in the preferences store, in the formats that
// saved games already hold: a boolean is one integer entry (1 or 0), a 64-bit
// integer two integer entries, key + "_lowBits" and key + "_highBits".
class PlayerPrefsX {
 public:
  // False when the store refused this write (no flush: a later save may still fail).
  static bool SetBool(std::string_view name, bool value);
  // Only a stored 1 reads true.
  static bool GetBool(std::string_view name, bool defaultValue = false);
  // A missing half reads as the matching half of the default.
  static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
  static void SetLong(std::string_view key, int64_t value);
};

}  // namespace shell
