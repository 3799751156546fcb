#pragma once

#include <string>

namespace advertising {

// The advert library's two saved debug switches in the preferences store:
// an integer where exactly 1 is true (anything else, or nothing saved, is
// false). Writing does not commit the store; its next save does.
struct OrvPreferences {
  static constexpr const char* TestAdsKey = "orv_test_ads_enabled";
  static constexpr const char* DebugModeKey = "orv_debug_mode_enabled";

  static bool IsTestAdsEnabled() { return GetBool(TestAdsKey, false); }
  static void SetTestAdsEnabled(bool enabled) { SetBool(TestAdsKey, enabled); }
  static bool IsDebugModeEnabled() { return GetBool(DebugModeKey, false); }
  static void SetDebugModeEnabled(bool enabled) { SetBool(DebugModeKey, enabled); }

  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool value);
};

}  // namespace advertising
