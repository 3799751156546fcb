#include "shell/analytics/AnalyticsStorageHelper.h"

#include "engine/storage/PlayerPrefs.h"

#include <string>

namespace shell {

namespace {

constexpr const char* InterstitialKey = "QuenlooAnalytics_InterstitialCount";
constexpr const char* RewardedKey = "QuenlooAnalytics_RewardedVideoCount";
constexpr const char* LaunchKey = "QuenlooAnalytics_AppLaunchCount";
constexpr const char* FirstLaunchKey = "QuenlooAnalytics_FirstAppLaunch";
constexpr const char* GameKey = "QuenlooAnalytics_GameCount";

// Saved values: the store takes every write and reports a failed save to the player itself.
void Increment(const char* key) {
  engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1).IgnoreError();
}

}  // namespace

AnalyticsStorageHelper& AnalyticsStorageHelper::Instance() {
  static AnalyticsStorageHelper instance;
  return instance;
}

int AnalyticsStorageHelper::GetShowInterstitialCount() const {
  return engine::PlayerPrefs::GetInt(InterstitialKey, 0);
}
int AnalyticsStorageHelper::GetShowRewardedVideoCount() const {
  return engine::PlayerPrefs::GetInt(RewardedKey, 0);
}
int AnalyticsStorageHelper::GetAppLaunchCount() const { return engine::PlayerPrefs::GetInt(LaunchKey, 0); }
int AnalyticsStorageHelper::GetGameCount() const { return engine::PlayerPrefs::GetInt(GameKey, 0); }

std::optional<std::chrono::system_clock::time_point> AnalyticsStorageHelper::GetFirstAppLaunchDate() const {
  // Stored as Unix seconds in text: a 32-bit integer entry would overflow in 2038.
  const std::string text = engine::PlayerPrefs::GetString(FirstLaunchKey);
  if (text.empty()) return std::nullopt;
  try {
    return std::chrono::system_clock::time_point(std::chrono::seconds(std::stoll(text)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void AnalyticsStorageHelper::CountInterstitialShown() { Increment(InterstitialKey); }
void AnalyticsStorageHelper::CountRewardedVideoShown() { Increment(RewardedKey); }
void AnalyticsStorageHelper::CountGame() { Increment(GameKey); }

void AnalyticsStorageHelper::CountAppLaunch() {
  Increment(LaunchKey);
  if (!GetFirstAppLaunchDate()) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    engine::PlayerPrefs::SetString(FirstLaunchKey, std::to_string(now.count())).IgnoreError();
  }
}

}  // namespace shell
