#pragma once

#include "platform/AdOverlayService.h"
#include "platform/AdsAdapter.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/ConsentScreen.h"
#include "platform/OrvBraskPlugin.h"
#include "platform/RemoteConfigFile.h"
#include "platform/StoreService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SdkInitResult {
  bool adsConsentGranted = true;
  bool analyticsConsentGranted = true;
  bool isEmbargoCountry = false;
  bool isAnalyticsEnforcementEnabled = false;
  std::string countryCode;
};

enum class AdLifecycle { Shown, Closed, ShowFailed };

// One step of an advert, for the SDK's analytics listeners.
struct AdEvent {
  AdLifecycle step = AdLifecycle::Shown;
  AdKind kind = AdKind::Interstitial;
  std::string placement;
  std::string impressionId;
  bool rewarded = false;
  float duration = 0.0f;  // seconds on screen, for Closed
};

struct PublisherSdkSettings {
  std::filesystem::path dataFolder;      // remote-config.json, analytics.jsonl
  std::filesystem::path storeCatalogue;  // assets/store.json
  std::string countryCode;               // empty: from the locale
  std::string locale = "en-US";
  float initDelay = 0.5f;              // seconds of frame time until init-finished
  float interstitialCooldown = 30.0f;  // seconds between two interstitials
  AdOverlayService::Settings ads;
  bool advertNetworkPlugin = true;  // the app ships the advert network's native plug-in

  // The desktop's settings: the shipped catalogue, the system locale and
  // ZELVANOR_COUNTRY for the country; files in `dataFolder` (none: memory only).
  static PublisherSdkSettings Default(std::filesystem::path dataFolder = {});
};

// Stand-in for the publisher's SDK: init event, remote switches, analytics,
// adverts, store and consent. Main thread only; Tick once per
// frame delivers everything that is due.
//
// Adverts: once an advert network's adapter has been handed over
// (SetAdsAdapter), every show goes through it and is answered by the
// network's hidden report, or "not shown" when the network has not displayed
// it within the overlay's answer time limit; without one, the SDK serves its
// own overlay adverts. Either way every show gets exactly one answer, on a frame.
class PublisherSdk {
 public:
  explicit PublisherSdk(PublisherSdkSettings settings);

  // The process's SDK; made on first use with the default settings, in
  // memory only until PlatformDataFolder::Open() moves it onto the data folder.
  static PublisherSdk& Instance();
  static void Install(std::unique_ptr<PublisherSdk> sdk);

  void SubscribeOnInitFinished(std::function<void(const SdkInitResult&)> handler);
  bool IsInitialized() const { return initialized_; }
  const SdkInitResult& InitResult() const { return initResult_; }

  const nlohmann::json* RemoteItem(const std::string& name) const { return remote_.Item(name); }
  // Re-reads remote-config.json (tests write it after construction).
  void ReloadRemoteConfig();

  void Track(const std::string& name, nlohmann::json fields = nlohmann::json::object());
  void GameInteractable();
  void GameFinished();
  bool InterstitialCanBeShown() const;
  void ShowInterstitial(const std::string& type, std::function<void(bool)> completion);
  void ShowRewardedVideo(const std::string& tag, std::function<void(bool)> completion);

  bool IsRewardedVideoAvailable() const;

  // Listens to the steps of the SDK's own overlay adverts (none come through a network adapter).
  void SetAdListener(std::function<void(const AdEvent&)> listener) { adListener_ = std::move(listener); }

  // The advert network's adapter; initialised once the SDK has started.
  void SetAdsAdapter(std::unique_ptr<AdsAdapter> adapter);
  AdsAdapter* Adapter() const { return adapter_.get(); }
  // The advert network's native plug-in, or none (settings.advertNetworkPlugin).
  OrvBraskPlugin* AdvertPlugin() const { return plugin_.get(); }

  AnalyticsRecorder& Analytics() { return analytics_; }
  AdOverlayService& Ads() { return ads_; }
  StoreService& Store() { return store_; }
  ConsentScreen& Consent() { return consent_; }
  const PublisherSdkSettings& Settings() const { return settings_; }

  void Tick(float deltaTime);

 private:
  // A show running through the network adapter.
  struct NetworkShow {
    AdKind kind = AdKind::Interstitial;
    std::string placement;
    OnceCallback<bool> completion;
    float waited = 0.0f;
    bool displayed = false;
  };

  void FinishInit();
  void InitializeAdapter();
  void OnAd(AdLifecycle step, AdKind kind, const std::string& placement, bool rewarded);
  void Show(AdKind kind, const std::string& placement, std::function<void(bool)> completion);
  void OnNetworkDisplayed(AdKind kind);
  void OnNetworkHidden(AdKind kind, bool rewardUser);
  void EndNetworkShow(bool result);
  void TickNetworkShow(float deltaTime);
  void AnswerDue();

  PublisherSdkSettings settings_;
  RemoteConfigFile remote_;
  AnalyticsRecorder analytics_;
  AdOverlayService ads_;
  StoreService store_;
  ConsentScreen consent_;
  std::function<void(const AdEvent&)> adListener_;
  int impressions_ = 0;
  float shownAt_ = 0.0f;
  std::vector<std::function<void(const SdkInitResult&)>> initHandlers_;
  SdkInitResult initResult_;
  bool initialized_ = false;
  float clock_ = 0.0f;
  float lastInterstitialEnd_ = -1.0f;
  int gamesSinceInterstitial_ = 0;
  // The adapter goes after the plug-in (whose worker calls into the adapter's library).
  std::unique_ptr<AdsAdapter> adapter_;
  std::unique_ptr<OrvBraskPlugin> plugin_;
  std::optional<NetworkShow> networkShow_;
  std::vector<std::pair<OnceCallback<bool>, bool>> due_;
};

// "fr-FR" -> "FR"; "US" for a locale without a region.
std::string CountryOfLocale(const std::string& locale);

}  // namespace platform
