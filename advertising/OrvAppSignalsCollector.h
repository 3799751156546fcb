#pragma once

#include "shell/analytics/AdAnalyticsRecords.h"
#include "shell/analytics/AnalyticsSessionManager.h"
#include "shell/analytics/GameFinishedParameters.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace advertising {

struct OrvPerfMetrics {
  int BadFrames = 0;
  int TerribleFrames = 0;
};

// Saved under "attribution_data_key" with these names.
struct OrvAttributionData {
  std::optional<std::string> Network;
  std::optional<std::string> Campaign;
  std::optional<std::string> CostType;
  std::optional<double> CostAmount;
  std::optional<std::string> CostCurrency;
};

// The app's and the run's facts for the publisher signals: versions, ids,
// launch and session dates, games and play time of this run, frame counts
// and attribution. Fixed at creation but for the counters and attribution,
// which the analytics events update from any thread.
class OrvAppSignalsCollector {
 public:
  OrvAppSignalsCollector();

  std::string BraskVersion;
  std::string QtavVersion;
  std::optional<std::string> FirstAppLaunchDate;
  std::string ZubUserId;
  std::string SessionStartDate;
  std::optional<std::string> PreviousSessionStartDate;  // empty on the first run
  int AppOpenCountSinceInstall = 0;
  std::optional<std::string> AppStoreId;  // iOS only
  shell::SessionInfo Session;

  void UpdateInfo(const shell::GameFinishedParameters& game);
  void UpdateInfo(const shell::PerformanceMetricsAnalyticsInfo& metrics);
  void UpdateInfo(const OrvPerfMetrics& metrics);
  void UpdateAttributionInfo(const shell::AttributionAnalyticsInfo& info);

  int PlayTime() const { return _playTime.load(); }
  int GameWonCount() const { return _gameWonCount.load(); }
  int InitialGameCount() const { return _initialGameCount; }
  // Whole seconds since creation (0 when the clock went back).
  int TimeSinceStartup() const;
  // The attribution user id, looked up until one is found.
  std::optional<std::string> AttributionUserId();
  nlohmann::ordered_json PerfMetrics() const;
  nlohmann::ordered_json AttributionData() const;
  OrvAttributionData Attribution() const;

 private:
  std::chrono::system_clock::time_point _startTime;
  std::atomic<int> _playTime{0};
  std::atomic<int> _gameWonCount{0};
  std::atomic<int> _badFrames{0};
  std::atomic<int> _terribleFrames{0};
  int _initialGameCount = 0;
  mutable std::mutex _mutex;  // the attribution record and id
  OrvAttributionData _attributionData;
  std::string _attributionUserId;
};

}  // namespace advertising
