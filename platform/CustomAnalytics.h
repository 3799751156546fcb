#pragma once

#include "platform/AnalyticsRecorder.h"

#include <memory>
#include <string>

namespace platform {

// The second analytics service: named design events without parameters,
// appended to analytics.jsonl beside the publisher SDK's events.
class CustomAnalytics {
 public:
  explicit CustomAnalytics(std::filesystem::path file = {});

  // In memory only until PlatformDataFolder::Open().
  static CustomAnalytics& Instance();
  static void Install(std::unique_ptr<CustomAnalytics> service);

  void TrackDesignEvent(const std::string& eventName);
  const AnalyticsRecorder& Recorder() const { return recorder_; }

 private:
  AnalyticsRecorder recorder_;
};

}  // namespace platform
