/*
 * Ties the signal collectors to the analytics events and turns their state into one JSON text for
 * OrvSdk. Initialize records the consent and, when it is given, makes the collectors before
 * RegisterEvents hands references to them to the event handlers. Load requests and loaded adverts
 * update the collectors and then send; the other events only update, and what they change goes out
 * with the next send. SendSignals builds the document, keeps a copy of its text under _sentMutex
 * and passes the text on.
 */
#include "advertising/OrvSignalsCollector.h"

#include "advertising/OrvJsonFields.h"
#include "advertising/OrvLogger.h"
#include "advertising/OrvSdk.h"
#include "advertising/OrvSignalsJson.h"
#include "advertising/OrvVersion.h"

#include "shell/analytics/AnalyticsManager.h"
#include "shell/analytics/AnalyticsStorageHelper.h"
#include "shell/sdk/PlatformUtils.h"

#include <exception>

namespace advertising {

namespace {

using shell::AnalyticsManager;

constexpr auto AddText = OrvJsonFields::AddText;

}  // namespace

// The handlers hold plain references to the collectors, and some hold this, so they must be gone
// before the members are destroyed; the destructor body runs before that. The owner given here is
// the one RegisterEvents subscribed with. An event added there needs its line here too, or its
// handler would outlive the objects it uses. Without consent nothing was subscribed under this
// owner.
OrvSignalsCollector::~OrvSignalsCollector() {
  AnalyticsManager::OnGameFinishedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnImpressionTrackedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnInterstitialLoadRequestEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnInterstitialLoadedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnInterstitialShownEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnInterstitialShowFailedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnInterstitialClickedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnInterstitialDismissedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnRewardedVideoShownEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnRewardedVideoShowFailedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnRewardedVideoClickedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnRewardedVideoClosedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnTrackPerformanceMetricsEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnRewardedVideoLoadRequestEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnRewardedVideoLoadedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnAttributionChangedEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnInterstitialAdReviewEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnRewardedVideoAdReviewEvent.UnsubscribeOwner(this);
  AnalyticsManager::OnAdIncident.UnsubscribeOwner(this);
}

void OrvSignalsCollector::Initialize(bool consent,
                                     const OrvContextSDKConfiguration& contextSDKConfiguration) {
  if (_isInitialized) return;
  try {
    // Set before the work, so an initialization that throws is not tried again, and a later call
    // with another consent value changes nothing.
    _isInitialized = true;
    _canCollectSignals = consent;
    if (consent) {
      // All three collectors must exist before RegisterEvents, which dereferences them without a
      // check.
      _appSignalsCollector = std::make_unique<OrvAppSignalsCollector>();
      _adsSignalsCollector = std::make_unique<OrvAdsSignalsCollector>();
      _contextSDKSignalsCollector = std::make_unique<OrvContextSDKSignalsCollector>(contextSDKConfiguration);
      RegisterEvents();
    }
    // Runs with or without consent; without it BuildSignals gives the short document.
    SendSignals();
  } catch (const std::exception& e) {
    OrvLogger::LogError(std::string("Orv publisher signals: initialization error: ") + e.what());
  }
}

// Binds the handlers to the collector objects, not to the unique_ptrs. This holds because
// Initialize fills the pointers once and nothing replaces them later; resetting one while
// subscribed would leave its handlers with dangling references.
void OrvSignalsCollector::RegisterEvents() {
  auto& app = *_appSignalsCollector;
  auto& ads = *_adsSignalsCollector;
  auto& context = *_contextSDKSignalsCollector;
  const void* owner = this;
  AnalyticsManager::OnGameFinishedEvent.Subscribe(
      [&app](const shell::GameFinishedParameters& game) { app.UpdateInfo(game); }, owner);
  AnalyticsManager::OnImpressionTrackedEvent.Subscribe(
      [&ads](const shell::ImpressionAnalyticsInfo& info) { ads.UpdateAdImpressionInfo(info); }, owner);
  // Takes the placement and returns the handler for it, so one body serves both advert formats.
  // The placement is captured as a bare pointer, which is fine for the string literals passed
  // below but would not be for a temporary string's text. SendSignals comes last, so that the
  // document is built from collectors that have already seen this event.
  const auto loadRequest = [this, &ads, &context](const char* placement) {
    return [this, &ads, &context, placement](const shell::AdAnalyticsInfo& info) {
      context.OnAdLoadRequestEvent(info.ImpressionId);
      ads.UpdateLoadRequestInfo(placement, info);
      SendSignals();
    };
  };
  // Same order as for load requests: both collectors are updated, then the document is sent.
  const auto loaded = [this, &ads, &context](const char* placement) {
    return [this, &ads, &context, placement](const shell::AdLoadedEventAnalyticsInfo& info) {
      context.OnAdLoadedEvent(info.ImpressionId);
      ads.UpdateAdLoadedInfo(placement, info);
      SendSignals();
    };
  };
  // Captures no this, as it sends nothing.
  const auto shown = [&ads, &context](const char* placement) {
    return [&ads, &context, placement](const shell::AdShownEventAnalyticsInfo& info) {
      context.OnAdShownEvent(info.ImpressionId);
      ads.UpdateAdShownInfo(placement, info);
    };
  };
  // Needs no placement: only the context collector is told, by impression id, so the same handler
  // serves interstitials and rewarded videos. The advert history is not touched by a failed show.
  const auto showFailed = [&context](const shell::AdShowFailedEventAnalyticsInfo& info) {
    context.OnAdShowFailedEvent(info.ImpressionId);
  };
  const auto clicked = [&ads, &context](const char* placement) {
    return [&ads, &context, placement](const shell::AdClickEventAnalyticsInfo& info) {
      context.OnAdClickedEvent(info.ImpressionId);
      ads.UpdateAdClickInfo(placement, &info);
    };
  };
  const auto closed = [&ads, &context](const char* placement) {
    return [&ads, &context, placement](const shell::AdClosedEventAnalyticsInfo& info) {
      context.OnAdClosedEvent(info.ImpressionId);
      ads.UpdateAdCloseInfo(placement, info);
    };
  };
  const auto review = [&ads](const char* placement) {
    return [&ads, placement](const shell::AdReviewAnalyticsInfo& info) {
      ads.UpdateAdReviewInfo(placement, &info);
    };
  };
  // "fs" marks interstitials and "rv" rewarded videos, the same texts as the placement names in
  // OrvSignalsConstants. Subscribing an event with the wrong one would book its adverts under the
  // other format.
  AnalyticsManager::OnInterstitialLoadRequestEvent.Subscribe(loadRequest("fs"), owner);
  AnalyticsManager::OnInterstitialLoadedEvent.Subscribe(loaded("fs"), owner);
  AnalyticsManager::OnInterstitialShownEvent.Subscribe(shown("fs"), owner);
  AnalyticsManager::OnInterstitialShowFailedEvent.Subscribe(showFailed, owner);
  AnalyticsManager::OnInterstitialClickedEvent.Subscribe(clicked("fs"), owner);
  AnalyticsManager::OnInterstitialDismissedEvent.Subscribe(closed("fs"), owner);
  AnalyticsManager::OnRewardedVideoShownEvent.Subscribe(shown("rv"), owner);
  AnalyticsManager::OnRewardedVideoShowFailedEvent.Subscribe(showFailed, owner);
  AnalyticsManager::OnRewardedVideoClickedEvent.Subscribe(clicked("rv"), owner);
  AnalyticsManager::OnRewardedVideoClosedEvent.Subscribe(closed("rv"), owner);
  AnalyticsManager::OnTrackPerformanceMetricsEvent.Subscribe(
      [&app](const shell::PerformanceMetricsAnalyticsInfo& metrics) { app.UpdateInfo(metrics); }, owner);
  AnalyticsManager::OnRewardedVideoLoadRequestEvent.Subscribe(loadRequest("rv"), owner);
  AnalyticsManager::OnRewardedVideoLoadedEvent.Subscribe(loaded("rv"), owner);
  AnalyticsManager::OnAttributionChangedEvent.Subscribe(
      [&app](const shell::AttributionAnalyticsInfo& info) { app.UpdateAttributionInfo(info); }, owner);
  AnalyticsManager::OnInterstitialAdReviewEvent.Subscribe(review("fs"), owner);
  AnalyticsManager::OnRewardedVideoAdReviewEvent.Subscribe(review("rv"), owner);
  AnalyticsManager::OnAdIncident.Subscribe(
      [&ads](const shell::AdIncidentAnalyticsInfo& info) { ads.UpdateAdIncidentInfo(info); }, owner);
}

// The flag is false before Initialize and without consent. The pointer checks also cover an
// initialization that threw before both collectors were made. The context collector is not
// required here, since FullSignals copes without it.
nlohmann::ordered_json OrvSignalsCollector::BuildSignals() {
  if (_canCollectSignals && _appSignalsCollector && _adsSignalsCollector) return FullSignals();
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["brask_version"] = shell::QuenlooConfig::Version;
  return document;
}

// Dereferences the app and advert collectors unchecked, so it may be called only after the checks
// in BuildSignals. The ordered JSON type keeps keys in the order they are added, so the order of
// these lines is the order in the text sent.
nlohmann::ordered_json OrvSignalsCollector::FullSignals() {
  OrvAppSignalsCollector& app = *_appSignalsCollector;
  // The advert history, copied under its lock in one go.
  const OrvAdsSignalsCollector::Signals ads = _adsSignalsCollector->Collect();
  // Read once, so that both game counts below come from the same number.
  const int gameCount = shell::AnalyticsStorageHelper::Instance().GetGameCount();
  nlohmann::ordered_json d = nlohmann::ordered_json::object();
  AddText(d, "brask_version", app.BraskVersion);
  AddText(d, "qtavelle_version", app.QtavVersion);
  d["plugin_version"] = OrvVersion::BraskPluginVersion;
  AddText(d, "session_id", app.Session.id);
  AddText(d, "install_date", app.FirstAppLaunchDate);
  AddText(d, "session_start_date", app.SessionStartDate);
  AddText(d, "prev_session_start_date", app.PreviousSessionStartDate);
  d["app_open_count_since_install"] = app.AppOpenCountSinceInstall;
  d["session_count_since_install"] = app.Session.count;
  AddText(d, "zub_user_id", app.ZubUserId);
  AddText(d, "mmp_id", app.AttributionUserId());
  d["game_count_since_install"] = gameCount;
  // Games since the collector's starting count: a total of 57 with an initial count of 50 gives 7.
  d["game_count"] = gameCount - app.InitialGameCount();
  d["perf_metrics"] = app.PerfMetrics();
  d["game_count_success"] = app.GameWonCount();
  d["play_time"] = app.PlayTime();
  d["total_time"] = app.TimeSinceStartup();
  AddText(d, "appstore_id", app.AppStoreId);
  d["attribution"] = app.AttributionData();
  d["fs_load_index"] = ads.AdLoadedIndex.FsIndex;
  d["rv_load_index"] = ads.AdLoadedIndex.RvIndex;
  d["fs_count_since_install"] = ads.InterstitialCountSinceInstall;
  d["rv_count_since_install"] = ads.RewardedVideoCountSinceInstall;
  d["fs_click_count_since_install"] = ads.InterstitialClickCountSinceInstall;
  d["rv_click_count_since_install"] = ads.RewardedVideoClickCountSinceInstall;
  d["rev_gen"] = ads.AdsSessionRevenue;
  d["rev_gen_since_install"] = ads.AdsRevenueSinceInstall;
  AddText(d, "zub_impression_id", ads.AdImpressionIds.CurrentAdId);
  AddText(d, "zub_fs_impression_id", ads.AdImpressionIds.FsId);
  AddText(d, "zub_rv_impression_id", ads.AdImpressionIds.RvId);
  d["count_req"] = ads.LoadRequestCount;
  d["has_last_click"] = ads.AdsClick;
  d["last_x_session_desc"] = ads.ActiveSessionAds;
  d["prev_x_session_desc"] = ads.PreviousSessionAds;
  d["first_x_session_desc"] = ads.FirstSessionsAds;
  d["has_skip_prior_rv"] = ads.HasSkippedRv;
  // Without purchase data the key is left out altogether, not written as null.
  if (ads.UserPurchases) d["purchase_since_install"] = *ads.UserPurchases;
  // This key is present even without a context collector, then as an empty object.
  d["contextsdk_signals"] = _contextSDKSignalsCollector ? _contextSDKSignalsCollector->GetLatestSignals()
                                                        : nlohmann::ordered_json::object();
  return d;
}

// Exceptions end here as a log line, so a failure to build or send does not escape into the
// analytics event that caused the call.
void OrvSignalsCollector::SendSignals() {
  try {
    std::string text = OrvSignalsJson::Dump(BuildSignals());
    {
      // Held only for the copy and released before the call into OrvSdk. The mutex is not
      // recursive, so calling out while holding it would deadlock if that call came back to
      // LastCollectedSignals. As the copy is stored first, it is kept even if the hand-over
      // throws.
      std::lock_guard lock(_sentMutex);
      _lastCollectedSignals = text;
    }
    OrvSdk::SetPublisherSignals(text);
  } catch (const std::exception& e) {
    OrvLogger::LogError(std::string("Send Publisher Signals error: ") + e.what());
  }
}

// Gives a copy made under the lock, so the caller's text is unaffected by a later send on another
// thread.
std::optional<std::string> OrvSignalsCollector::LastCollectedSignals() const {
  std::lock_guard lock(_sentMutex);
  return _lastCollectedSignals;
}

}  // namespace advertising
