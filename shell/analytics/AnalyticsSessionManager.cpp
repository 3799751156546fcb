#include "shell/analytics/AnalyticsSessionManager.h"

#include "shell/analytics/AnalyticsStorageHelper.h"

#include <cstdio>
#include <random>

namespace shell {

namespace {
std::string RandomId() {
  std::random_device random;
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%08x", random(), random() & 0xffffu, random() & 0xffffu,
                random());
  return text;
}
}  // namespace

AnalyticsSessionManager& AnalyticsSessionManager::Instance() {
  static AnalyticsSessionManager instance;
  return instance;
}

const SessionInfo& AnalyticsSessionManager::CurrentSession() {
  if (!started_) {
    started_ = true;
    AnalyticsStorageHelper::Instance().CountAppLaunch();
    session_ = {RandomId(), AnalyticsStorageHelper::Instance().GetAppLaunchCount()};
  }
  return session_;
}

}  // namespace shell
