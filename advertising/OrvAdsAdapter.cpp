#include "advertising/OrvAdsAdapter.h"

#include "advertising/OrvEventExecutor.h"
#include "advertising/OrvSdk.h"
#include "advertising/OrvSdkCallbacks.h"
#include "advertising/OrvSdkInitializer.h"

#include "shell/analytics/AnalyticsManager.h"
#include "shell/analytics/AnalyticsSettings.h"
#include "shell/analytics/AnalyticsStorageHelper.h"
#include "shell/sdk/PlatformUtils.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace advertising {

namespace {

using platform::AdKind;
using shell::AnalyticsManager;

constexpr const char* AdsLogTag = "QuenlooTavelle Ads";

bool IsInterstitial(AdKind kind) { return kind == AdKind::Interstitial; }

}  // namespace

OrvAdsAdapter::OrvAdsAdapter() = default;

OrvAdsAdapter::~OrvAdsAdapter() {
  *alive_ = false;
  for (auto& unsubscribe : unsubscribe_) unsubscribe();
  if (initSubscription_) OrvSdkCallbacks::OnSdkInitialized.Unsubscribe(initSubscription_);
  if (started_) OrvSdk::Shutdown();
}

void OrvAdsAdapter::Initialize(bool adsConsent, Host host, std::function<void()> onInitFinished) {
  if (started_) return;
  started_ = true;
  host_ = std::move(host);
  onInitFinished_ = std::move(onInitFinished);
  OrvExtraParameters extraParameters;
  if (shell::PlatformUtils::BRASK_IOS) {
    if (const auto* settings = shell::AnalyticsSettings::Load())
      extraParameters.emplace_back("appstore_id", settings->appleStoreId);
  }
  initSubscription_ = OrvSdkCallbacks::OnSdkInitialized.Subscribe([this](bool) { OnSdkInitialized(); },
                                                                  "OrvAdsAdapter.OnSdkInitialized");
  SubscribeEvents();
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, adsConsent, &extraParameters);
}

void OrvAdsAdapter::SubscribeEvents() {
  using Inter = OrvSdkCallbacks::Interstitial;
  using Rewarded = OrvSdkCallbacks::Rewarded;
  const auto keep = [this](auto& list, auto handler, const char* name) {
    const int id = list.Subscribe(std::move(handler), name);
    unsubscribe_.push_back([&list, id] { list.Unsubscribe(id); });
  };
  keep(
      Inter::OnAdLoaded, [this](const OrvAdInfo& info) { OnLoaded(AdKind::Interstitial, info); },
      "OrvAdsAdapter.OnInterstitialLoaded");
  keep(
      Inter::OnAdLoadFailed, [this](const OrvErrorInfo& error) { OnLoadFailed(AdKind::Interstitial, error); },
      "OrvAdsAdapter.OnInterstitialLoadFailed");
  keep(
      Inter::OnAdClicked, [this](const OrvAdInfo&) { OnClicked(AdKind::Interstitial); },
      "OrvAdsAdapter.OnInterstitialClicked");
  keep(
      Inter::OnAdImpression, [this](const OrvAdInfo& info) { OnImpression(AdKind::Interstitial, info); },
      "OrvAdsAdapter.OnInterstitialImpression");
  keep(
      Inter::OnAdHidden, [this](const OrvAdInfo&) { OnHidden(AdKind::Interstitial, std::nullopt); },
      "OrvAdsAdapter.OnInterstitialHidden");
  keep(
      Rewarded::OnAdLoaded, [this](const OrvAdInfo& info) { OnLoaded(AdKind::RewardedVideo, info); },
      "OrvAdsAdapter.OnRewardedLoaded");
  keep(
      Rewarded::OnAdLoadFailed,
      [this](const OrvErrorInfo& error) { OnLoadFailed(AdKind::RewardedVideo, error); },
      "OrvAdsAdapter.OnRewardedLoadFailed");
  keep(
      Rewarded::OnAdClicked, [this](const OrvAdInfo&) { OnClicked(AdKind::RewardedVideo); },
      "OrvAdsAdapter.OnRewardedClicked");
  keep(
      Rewarded::OnAdImpression, [this](const OrvAdInfo& info) { OnImpression(AdKind::RewardedVideo, info); },
      "OrvAdsAdapter.OnRewardedImpression");
  keep(
      Rewarded::OnAdHidden,
      [this](bool rewardUser, const OrvAdInfo&) { OnHidden(AdKind::RewardedVideo, rewardUser); },
      "OrvAdsAdapter.OnRewardedHidden");
}

void OrvAdsAdapter::OnSdkInitialized() {
  // The first report starts the adverts, whatever it says.
  if (!initSubscription_) return;
  OrvSdkCallbacks::OnSdkInitialized.Unsubscribe(initSubscription_);
  initSubscription_ = 0;
  if (onInitFinished_) std::exchange(onInitFinished_, nullptr)();
  engine::Log::Info("Orv Sdk is initialized", AdsLogTag);
  Load(AdKind::Interstitial);
  Load(AdKind::RewardedVideo);
}

bool OrvAdsAdapter::IsInitialized() const { return started_ && OrvSdk::IsSdkInitialized(); }

bool OrvAdsAdapter::IsReady(AdKind kind) const {
  const Unit& unit = UnitOf(kind);
  return unit.ready && !unit.showing && IsInitialized();
}

const std::optional<OrvAdInfo>& OrvAdsAdapter::LastLoaded(AdKind kind) const {
  return UnitOf(kind).lastLoaded;
}

void OrvAdsAdapter::Load(AdKind kind) {
  Unit& unit = UnitOf(kind);
  unit.loading = true;
  unit.retryIn = -1.0f;
  unit.impressionId =
      std::string("orv-") + (IsInterstitial(kind) ? "inter-" : "rewarded-") + std::to_string(++requests_);
  const shell::AdAnalyticsInfo request{unit.impressionId};
  if (IsInterstitial(kind)) {
    AnalyticsManager::OnInterstitialLoadRequestEvent.Raise(request);
    OrvSdk::LoadInterstitial();
  } else {
    AnalyticsManager::OnRewardedVideoLoadRequestEvent.Raise(request);
    OrvSdk::LoadRewardedAd();
  }
}

void OrvAdsAdapter::OnLoaded(AdKind kind, const OrvAdInfo& info) {
  Unit& unit = UnitOf(kind);
  unit.loading = false;
  unit.ready = true;
  unit.failures = 0;
  unit.lastLoaded = info;
  const double cpm = info.Revenue * 1000.0;
  const bool interstitial = IsInterstitial(kind);
  const shell::AdLoadedEventAnalyticsInfo loaded{unit.impressionId, NetworkName, info.CreativeId,
                                                 interstitial ? std::optional<double>(cpm) : std::nullopt,
                                                 interstitial ? std::nullopt : std::optional<double>(cpm)};
  (interstitial ? AnalyticsManager::OnInterstitialLoadedEvent : AnalyticsManager::OnRewardedVideoLoadedEvent)
      .Raise(loaded);
}

void OrvAdsAdapter::OnLoadFailed(AdKind kind, const OrvErrorInfo& error) {
  Unit& unit = UnitOf(kind);
  unit.loading = false;
  unit.ready = false;
  unit.retryIn =
      std::min(LongestRetryDelay, FirstRetryDelay * static_cast<float>(1 << std::min(unit.failures, 4)));
  ++unit.failures;
  engine::Log::Info("load failed " + error.ToString(), AdsLogTag);
}

void OrvAdsAdapter::OnImpression(AdKind kind, const OrvAdInfo& info) {
  // On the plug-in's thread: the adapter's state is the main thread's.
  OrvEventExecutor::ExecuteOnMainThread([this, alive = std::weak_ptr<bool>(alive_), kind, info] {
    const auto live = alive.lock();
    if (live && *live) OnShown(kind, info);
  });
}

void OrvAdsAdapter::OnShown(AdKind kind, const OrvAdInfo& info) {
  Unit& unit = UnitOf(kind);
  if (!unit.showing) return;
  unit.shownAt = clock_;
  const bool interstitial = IsInterstitial(kind);
  auto& storage = shell::AnalyticsStorageHelper::Instance();
  if (interstitial)
    storage.CountInterstitialShown();
  else
    storage.CountRewardedVideoShown();
  const shell::AdShownEventAnalyticsInfo shown{unit.impressionId};
  (interstitial ? AnalyticsManager::OnInterstitialShownEvent : AnalyticsManager::OnRewardedVideoShownEvent)
      .Raise(shown);
  AnalyticsManager::OnImpressionTrackedEvent.Raise(shell::ImpressionAnalyticsInfo{
      info.Revenue, interstitial ? shell::ImpressionAdUnitFormat::Interstitial
                                 : shell::ImpressionAdUnitFormat::RewardedVideo});
  if (host_.displayed) host_.displayed(kind);
}

void OrvAdsAdapter::OnClicked(AdKind kind) {
  const shell::AdClickEventAnalyticsInfo clicked{UnitOf(kind).impressionId};
  (IsInterstitial(kind) ? AnalyticsManager::OnInterstitialClickedEvent
                        : AnalyticsManager::OnRewardedVideoClickedEvent)
      .Raise(clicked);
}

void OrvAdsAdapter::OnHidden(AdKind kind, std::optional<bool> rewardUser) {
  Unit& unit = UnitOf(kind);
  if (!unit.showing) return;
  unit.showing = false;
  const bool interstitial = IsInterstitial(kind);
  shell::AdClosedEventAnalyticsInfo closed{unit.impressionId, NetworkName,
                                           unit.lastLoaded ? unit.lastLoaded->CreativeId : std::string(),
                                           static_cast<int>((clock_ - unit.shownAt) * 1000.0f), rewardUser};
  (interstitial ? AnalyticsManager::OnInterstitialDismissedEvent
                : AnalyticsManager::OnRewardedVideoClosedEvent)
      .Raise(closed);
  unit.retryIn = HiddenReloadDelay;
  if (host_.hidden) host_.hidden(kind, rewardUser.value_or(false));
}

bool OrvAdsAdapter::Show(AdKind kind, const std::string&) {
  Unit& unit = UnitOf(kind);
  if (!IsReady(kind)) {
    const shell::AdShowFailedEventAnalyticsInfo failed{unit.impressionId};
    (IsInterstitial(kind) ? AnalyticsManager::OnInterstitialShowFailedEvent
                          : AnalyticsManager::OnRewardedVideoShowFailedEvent)
        .Raise(failed);
    return false;
  }
  unit.ready = false;
  unit.showing = true;
  if (IsInterstitial(kind))
    OrvSdk::ShowInterstitial();
  else
    OrvSdk::ShowRewardedAd();
  return true;
}

void OrvAdsAdapter::ShowTimedOut(AdKind kind) {
  Unit& unit = UnitOf(kind);
  if (!unit.showing) return;
  unit.showing = false;
  const shell::AdShowFailedEventAnalyticsInfo failed{unit.impressionId};
  (IsInterstitial(kind) ? AnalyticsManager::OnInterstitialShowFailedEvent
                        : AnalyticsManager::OnRewardedVideoShowFailedEvent)
      .Raise(failed);
  unit.retryIn = HiddenReloadDelay;
}

void OrvAdsAdapter::Tick(float deltaTime) {
  clock_ += deltaTime;
  for (AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo}) {
    Unit& unit = UnitOf(kind);
    if (unit.retryIn < 0.0f || unit.showing) continue;
    unit.retryIn -= deltaTime;
    if (unit.retryIn <= 0.0f) Load(kind);
  }
}

}  // namespace advertising
