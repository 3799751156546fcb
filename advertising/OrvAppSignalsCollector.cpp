/*
 * Takes a snapshot of the app and the run at construction, then adds what later analytics events
 * bring. The constructor reads stored dates, counts and the last saved attribution, and puts this
 * run's start date in place of the saved one. After that, game and frame updates go into atomics,
 * while the attribution record and user id share one mutex, so getters may run beside updates. New
 * attribution is written back to the preferences, where the next run's constructor looks for it.
 */
#include "advertising/OrvAppSignalsCollector.h"

#include "advertising/OrvJsonFields.h"
#include "advertising/OrvSignalsConstants.h"
#include "advertising/OrvSignalsHelper.h"
#include "advertising/OrvSignalsJson.h"

#include "shell/analytics/AnalyticsManager.h"
#include "shell/analytics/AnalyticsSettings.h"
#include "shell/analytics/AnalyticsStorageHelper.h"
#include "shell/analytics/AnalyticsUserIdHelper.h"
#include "shell/sdk/PlatformUtils.h"
#include "shell/utilities/BraskThreadExecutor.h"
#include "shell/utilities/DateTimeExtension.h"

#include "engine/core/EngineVersion.h"
#include "engine/storage/PlayerPrefs.h"

namespace advertising {

namespace {

using Constants = OrvSignalsConstants;

using Fields = OrvJsonFields;

// Parsing runs with exceptions off, so text that is not valid JSON comes back as a discarded
// value, fails the object test and gives an empty record. Anything thrown on the way also gives an
// empty record, not a half-filled one.
OrvAttributionData LoadAttribution() {
  OrvAttributionData data;
  try {
    const std::string text = engine::PlayerPrefs::GetString(Constants::AttributionDataKey);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return data;
    data.Network = Fields::Text(json, "Network");
    data.Campaign = Fields::Text(json, "Campaign");
    data.CostType = Fields::Text(json, "CostType");
    data.CostAmount = Fields::Number(json, "CostAmount");
    data.CostCurrency = Fields::Text(json, "CostCurrency");
  } catch (...) {
    return {};
  }
  return data;
}

// Uses the same five keys as LoadAttribution; a key renamed on one side alone would lose that
// value at the next start.
std::string AttributionJson(const OrvAttributionData& data) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["Network"] = Fields::Nullable(data.Network);
  json["Campaign"] = Fields::Nullable(data.Campaign);
  json["CostType"] = Fields::Nullable(data.CostType);
  json["CostAmount"] = Fields::Nullable(data.CostAmount);
  json["CostCurrency"] = Fields::Nullable(data.CostCurrency);
  return OrvSignalsJson::Dump(json);
}

}  // namespace

OrvAppSignalsCollector::OrvAppSignalsCollector() : _startTime(OrvSignalsHelper::Now()) {
  auto& storage = shell::AnalyticsStorageHelper::Instance();
  Session = shell::AnalyticsSessionManager::Instance().CurrentSession();
  _attributionData = LoadAttribution();
  if (const auto first = storage.GetFirstAppLaunchDate())
    FirstAppLaunchDate = shell::DateTimeExtension::ToIsoFormat(*first);
  SessionStartDate = shell::DateTimeExtension::ToIsoFormat(_startTime);
  try {
    // Read before the write below: in the other order the previous date would be this run's own.
    PreviousSessionStartDate = engine::PlayerPrefs::GetString(Constants::SessionStartDateKey);
    engine::PlayerPrefs::SetString(Constants::SessionStartDateKey, SessionStartDate).IgnoreError();
  } catch (...) {
    // An exception from either call clears the date, even when the read itself had succeeded.
    PreviousSessionStartDate.reset();
  }
  AppOpenCountSinceInstall = storage.GetAppLaunchCount();
  _initialGameCount = storage.GetGameCount();
  BraskVersion = engine::EngineVersion::Text;
  QtavVersion = shell::QuenlooConfig::Version;
  ZubUserId = shell::AnalyticsUserIdHelper::GetUserId();
  if (shell::PlatformUtils::BRASK_IOS) {
    if (const auto* settings = shell::AnalyticsSettings::Load()) AppStoreId = settings->appleStoreId;
  }
}

void OrvAppSignalsCollector::UpdateInfo(const shell::GameFinishedParameters& game) {
  if (game.status) ++_gameWonCount;
  // The fraction is dropped for each game, not for the sum: two games of 1999 add 1 each, giving 2
  // and not 3.
  _playTime += game.gameDuration / 1000;
}

void OrvAppSignalsCollector::UpdateInfo(const shell::PerformanceMetricsAnalyticsInfo& metrics) {
  UpdateInfo(OrvPerfMetrics{metrics.BadFrames, metrics.TerribleFrames});
}

void OrvAppSignalsCollector::UpdateInfo(const OrvPerfMetrics& metrics) {
  _badFrames = metrics.BadFrames;
  _terribleFrames = metrics.TerribleFrames;
}

void OrvAppSignalsCollector::UpdateAttributionInfo(const shell::AttributionAnalyticsInfo& info) {
  std::string saved;
  {
    std::lock_guard lock(_mutex);
    _attributionData.Network = info.Network;
    _attributionData.Campaign = info.Campaign;
    _attributionData.CostType = info.CostType;
    _attributionData.CostAmount = info.CostAmount;
    _attributionData.CostCurrency = info.CostCurrency;
    // Turned into text under the lock so it holds one whole update; the task then owns that text
    // and touches neither the collector nor its lock.
    saved = AttributionJson(_attributionData);
  }
  shell::BraskThreadExecutor::Execute([saved = std::move(saved)] {
    engine::PlayerPrefs::SetString(Constants::AttributionDataKey, saved).IgnoreError();
  });
}

int OrvAppSignalsCollector::TimeSinceStartup() const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(OrvSignalsHelper::Now() - _startTime);
  return seconds.count() > 0 ? static_cast<int>(seconds.count()) : 0;
}

// The lock is let go during the manager's lookup and taken again to store the result, so two
// callers may both look up. An empty id counts as not found: it is returned, but the next call
// looks again.
std::optional<std::string> OrvAppSignalsCollector::AttributionUserId() {
  {
    std::lock_guard lock(_mutex);
    if (!_attributionUserId.empty()) return _attributionUserId;
  }
  const auto data = shell::AnalyticsManager::GetAttributionData();
  if (!data) return std::nullopt;
  std::lock_guard lock(_mutex);
  _attributionUserId = data->UserId;
  return _attributionUserId;
}

nlohmann::ordered_json OrvAppSignalsCollector::PerfMetrics() const {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  map["bad_frames"] = _badFrames.load();
  map["terrible_frames"] = _terribleFrames.load();
  return map;
}

nlohmann::ordered_json OrvAppSignalsCollector::AttributionData() const {
  // Works on a copy, so the lock is not held while the map is built. These lower-case keys are
  // separate from the saved ones.
  const OrvAttributionData data = Attribution();
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  Fields::AddText(map, "network", data.Network);
  Fields::AddText(map, "campaign", data.Campaign);
  Fields::AddText(map, "cost_type", data.CostType);
  if (data.CostAmount) map["cost_amount"] = *data.CostAmount;
  Fields::AddText(map, "cost_currency", data.CostCurrency);
  return map;
}

OrvAttributionData OrvAppSignalsCollector::Attribution() const {
  std::lock_guard lock(_mutex);
  return _attributionData;
}

}  // namespace advertising
