#include "shell/analytics/AnalyticsUserIdHelper.h"

#include "engine/storage/PlayerPrefs.h"

#include <cstdio>
#include <random>

namespace shell {

namespace {
constexpr const char* Key = "QuenlooAnalytics_UserId";
std::string userId;
}  // namespace

std::string AnalyticsUserIdHelper::GetUserId() {
  if (!userId.empty()) return userId;
  userId = engine::PlayerPrefs::GetString(Key);
  if (userId.empty()) {
    std::random_device random;
    char text[40];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", random(), random(), random(), random());
    userId = text;
    // Saved values: the store takes every write and reports a failed save to the player itself.
    engine::PlayerPrefs::SetString(Key, userId).IgnoreError();
    engine::PlayerPrefs::Save().IgnoreError();
  }
  return userId;
}

void AnalyticsUserIdHelper::Forget() { userId.clear(); }

}  // namespace shell
