#pragma once

#include <chrono>
#include <optional>

namespace shell {

// The SDK's saved analytics counters, kept in the preferences store of the
// running world.
class AnalyticsStorageHelper {
 public:
  static AnalyticsStorageHelper& Instance();

  int GetShowInterstitialCount() const;
  int GetShowRewardedVideoCount() const;
  std::optional<std::chrono::system_clock::time_point> GetFirstAppLaunchDate() const;
  int GetAppLaunchCount() const;
  int GetGameCount() const;

  void CountInterstitialShown();
  void CountRewardedVideoShown();
  void CountGame();
  // A new run of the application; the first one also stamps the launch date.
  void CountAppLaunch();
};

}  // namespace shell
