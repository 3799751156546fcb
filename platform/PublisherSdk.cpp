/*
 * Runs adverts, start-up, analytics, remote configuration and the store, with Tick advancing one
 * clock. Adverts take one of two routes. With no adapter, Show hands the completion to the
 * overlay, whose hooks arrive in OnAd. With an adapter, an accepted show is held in networkShow_
 * until it is hidden, times out or the adapter is replaced, and its answer is queued in due_ and
 * given at the end of Tick. Both routes update the same interstitial counters, which
 * InterstitialCanBeShown reads.
 */
#include "platform/PublisherSdk.h"

#include "platform/DeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

std::unique_ptr<PublisherSdk>& Slot() {
  static std::unique_ptr<PublisherSdk> sdk;
  return sdk;
}

// An empty folder must stay an empty path; joining it would give a bare file name in the working
// directory.
std::filesystem::path InFolder(const std::filesystem::path& folder, const char* name) {
  return folder.empty() ? std::filesystem::path() : folder / name;
}

// A load error is logged and the catalogue that came back is used all the same, so construction
// goes on.
StoreCatalogue LoadCatalogue(const std::filesystem::path& file) {
  std::string error;
  StoreCatalogue catalogue = StoreCatalogue::Load(file, &error);
  if (!error.empty()) engine::Log::Error(error, "Store");
  return catalogue;
}

}  // namespace

// "pt-br" gives "BR", while "en" and "en-" have no region and give "US".
std::string CountryOfLocale(const std::string& locale) {
  const auto dash = locale.find('-');
  if (dash == std::string::npos || dash + 1 >= locale.size()) return "US";
  std::string region = locale.substr(dash + 1);
  // toupper is undefined for negative characters, hence the cast to unsigned char.
  for (auto& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return region;
}

PublisherSdkSettings PublisherSdkSettings::Default(std::filesystem::path dataFolder) {
  PublisherSdkSettings settings;
  settings.dataFolder = std::move(dataFolder);
  settings.storeCatalogue = engine::Resources::Root() / "store.json";
  settings.locale = DeviceInfo::Current().locale;
  // An unset or empty variable leaves countryCode alone, and FinishInit falls back on the locale
  // when that is empty.
  if (const char* country = std::getenv("ZELVANOR_COUNTRY"); country && *country)
    settings.countryCode = country;
  return settings;
}

// The members after settings_ read it rather than the parameter, which has been moved from, so
// settings_ has to be declared ahead of them in the class.
PublisherSdk::PublisherSdk(PublisherSdkSettings settings)
    : settings_(std::move(settings)),
      analytics_(InFolder(settings_.dataFolder, "analytics.jsonl")),
      ads_(settings_.ads),
      store_(LoadCatalogue(settings_.storeCatalogue), settings_.locale) {
  ReloadRemoteConfig();
  if (settings_.advertNetworkPlugin) plugin_ = std::make_unique<OrvBraskPlugin>(ads_);
  ads_.SetHooks({
      [this](AdKind kind, const std::string& placement) { OnAd(AdLifecycle::Shown, kind, placement, false); },
      [this](AdKind kind, const std::string& placement, bool rewarded) {
        OnAd(AdLifecycle::Closed, kind, placement, rewarded);
      },
      [this](AdKind kind, const std::string& placement) {
        OnAd(AdLifecycle::ShowFailed, kind, placement, false);
      },
  });
}

void PublisherSdk::OnAd(AdLifecycle step, AdKind kind, const std::string& placement, bool rewarded) {
  const bool interstitial = kind == AdKind::Interstitial;
  AdEvent event{step, kind, placement, "", rewarded, 0.0f};
  switch (step) {
    case AdLifecycle::Shown:
      if (interstitial) gamesSinceInterstitial_ = 0;
      shownAt_ = clock_;
      // Closed reuses the number without raising it, so both events of one advert carry the same
      // id, such as imp-1.
      event.impressionId = "imp-" + std::to_string(++impressions_);
      Track(interstitial ? "interstitial_shown" : "rewarded_video_shown", {{"placement", placement}});
      break;
    case AdLifecycle::Closed:
      if (interstitial) lastInterstitialEnd_ = clock_;
      event.impressionId = "imp-" + std::to_string(impressions_);
      // Shown at 10 and closed at 40 on the clock gives 30.
      event.duration = clock_ - shownAt_;
      Track(interstitial ? "interstitial_dismissed" : "rewarded_video_closed",
            {{"placement", placement}, {"rewarded", rewarded}});
      break;
    case AdLifecycle::ShowFailed:
      Track(interstitial ? "interstitial_show_failed" : "rewarded_video_show_failed",
            {{"placement", placement}});
      break;
  }
  if (adListener_) adListener_(event);
}

PublisherSdk& PublisherSdk::Instance() {
  auto& sdk = Slot();
  if (!sdk) sdk = std::make_unique<PublisherSdk>(PublisherSdkSettings::Default());
  return *sdk;
}

// Destroys the SDK installed before, so a reference kept from Instance() must not be used after
// this.
void PublisherSdk::Install(std::unique_ptr<PublisherSdk> sdk) { Slot() = std::move(sdk); }

void PublisherSdk::ReloadRemoteConfig() {
  std::string error;
  remote_ = RemoteConfigFile::Load(InFolder(settings_.dataFolder, "remote-config.json"), &error);
  if (!error.empty()) engine::Log::Error(error, "RemoteConfig");
}

// A handler that comes after start-up is called before this returns; an earlier one waits for
// FinishInit.
void PublisherSdk::SubscribeOnInitFinished(std::function<void(const SdkInitResult&)> handler) {
  if (!handler) return;
  if (initialized_) {
    handler(initResult_);
    return;
  }
  initHandlers_.push_back(std::move(handler));
}

void PublisherSdk::FinishInit() {
  // Set before the handlers run, so a handler that subscribes another gets it answered at once
  // instead of queued for a start-up that has passed.
  initialized_ = true;
  initResult_.adsConsentGranted = consent_.AdsConsentGranted();
  initResult_.analyticsConsentGranted = consent_.AnalyticsConsentGranted();
  initResult_.countryCode =
      settings_.countryCode.empty() ? CountryOfLocale(settings_.locale) : settings_.countryCode;
  Track("sdk_initialized", {{"country", initResult_.countryCode}});
  InitializeAdapter();
  auto handlers = std::move(initHandlers_);
  initHandlers_.clear();
  for (auto& handler : handlers) handler(initResult_);
}

void PublisherSdk::Track(const std::string& name, nlohmann::json fields) {
  // The writes by key below need an object; on an array or a string they would throw.
  if (!fields.is_object()) fields = nlohmann::json::object();
  fields["event"] = name;
  fields["service"] = "publisher";
  analytics_.Record(std::move(fields));
}

void PublisherSdk::GameInteractable() { Track("game_interactable"); }

void PublisherSdk::GameFinished() { ++gamesSinceInterstitial_; }

void PublisherSdk::SetAdsAdapter(std::unique_ptr<AdsAdapter> adapter) {
  // Ends the open show while its record still exists; the completion gets false from the next
  // AnswerDue.
  if (networkShow_) EndNetworkShow(false);
  adapter_ = std::move(adapter);
  // Before start-up has finished, FinishInit does this instead, once the consent result is known.
  if (initialized_) InitializeAdapter();
}

void PublisherSdk::InitializeAdapter() {
  if (!adapter_) return;
  AdsAdapter::Host host;
  host.displayed = [this](AdKind kind) { OnNetworkDisplayed(kind); };
  host.hidden = [this](AdKind kind, bool rewardUser) { OnNetworkHidden(kind, rewardUser); };
  adapter_->Initialize(initResult_.adsConsentGranted, std::move(host),
                       [] { engine::Log::Info("advert network started", "PublisherSdk"); });
}

bool PublisherSdk::IsRewardedVideoAvailable() const {
  if (adapter_) return adapter_->IsReady(AdKind::RewardedVideo);
  return ads_.IsAvailable(AdKind::RewardedVideo);
}

bool PublisherSdk::InterstitialCanBeShown() const {
  if (adapter_) {
    if (!adapter_->IsReady(AdKind::Interstitial) || networkShow_ || ads_.IsShowing()) return false;
  } else if (!ads_.IsAvailable(AdKind::Interstitial) || ads_.IsShowing()) {
    return false;
  }
  if (gamesSinceInterstitial_ < 1) return false;
  // A negative end time skips the cooldown. With a cooldown of 60 and an advert that ended at 100,
  // the clock must reach 160.
  return lastInterstitialEnd_ < 0.0f || clock_ - lastInterstitialEnd_ >= settings_.interstitialCooldown;
}

void PublisherSdk::ShowInterstitial(const std::string& type, std::function<void(bool)> completion) {
  Show(AdKind::Interstitial, type, std::move(completion));
}

void PublisherSdk::ShowRewardedVideo(const std::string& tag, std::function<void(bool)> completion) {
  Show(AdKind::RewardedVideo, tag, std::move(completion));
}

void PublisherSdk::Show(AdKind kind, const std::string& placement, std::function<void(bool)> completion) {
  if (!adapter_) {
    ads_.Show(kind, placement, std::move(completion));
    return;
  }
  OnceCallback<bool> once(std::move(completion));
  const bool interstitial = kind == AdKind::Interstitial;
  // One advert at a time; the adapter's "started" is no answer yet.
  if (networkShow_ || !adapter_->Show(kind, placement)) {
    Track(interstitial ? "interstitial_show_failed" : "rewarded_video_show_failed",
          {{"placement", placement}});
    // Queued rather than called, so on this route the caller is not answered from inside its own
    // Show call.
    due_.emplace_back(std::move(once), false);
    return;
  }
  // Set only once the adapter has accepted, so the adapter has to report displayed and hidden
  // after its Show returns for them to count.
  networkShow_ = NetworkShow{kind, placement, std::move(once), 0.0f, false};
}

void PublisherSdk::OnNetworkDisplayed(AdKind kind) {
  // A report for the other kind or a second one is ignored, so the counter and shownAt_ change
  // once per show.
  if (!networkShow_ || networkShow_->kind != kind || networkShow_->displayed) return;
  networkShow_->displayed = true;
  if (kind == AdKind::Interstitial) gamesSinceInterstitial_ = 0;
  shownAt_ = clock_;
  Track(kind == AdKind::Interstitial ? "interstitial_shown" : "rewarded_video_shown",
        {{"placement", networkShow_->placement}});
}

void PublisherSdk::OnNetworkHidden(AdKind kind, bool rewardUser) {
  if (!networkShow_ || networkShow_->kind != kind) return;  // a show already answered by the time limit
  const bool interstitial = kind == AdKind::Interstitial;
  if (interstitial) lastInterstitialEnd_ = clock_;
  Track(interstitial ? "interstitial_dismissed" : "rewarded_video_closed",
        {{"placement", networkShow_->placement}, {"rewarded", !interstitial && rewardUser}});
  // A hidden interstitial answers true; a rewarded video does so only when the user is to be
  // rewarded.
  EndNetworkShow(interstitial || rewardUser);
}

// Needs an open networkShow_. The reset destroys its kind and placement, so callers read those
// first.
void PublisherSdk::EndNetworkShow(bool result) {
  due_.emplace_back(std::move(networkShow_->completion), result);
  networkShow_.reset();
}

// Only time before the advert is displayed counts. With a limit of 5 and frames of 2, the third
// frame reaches 6 and gives up.
void PublisherSdk::TickNetworkShow(float deltaTime) {
  if (!networkShow_ || networkShow_->displayed) return;
  networkShow_->waited += deltaTime;
  if (networkShow_->waited < settings_.ads.answerTimeLimit) return;
  const AdKind kind = networkShow_->kind;
  Track(kind == AdKind::Interstitial ? "interstitial_show_failed" : "rewarded_video_show_failed",
        {{"placement", networkShow_->placement}});
  EndNetworkShow(false);
  adapter_->ShowTimedOut(kind);
}

void PublisherSdk::AnswerDue() {
  // An answer may start another show; that one is answered on a later frame.
  auto due = std::move(due_);
  due_.clear();
  for (auto& [completion, result] : due) completion(result);
}

// The order matters. The plug-in passes its requests to the overlay before the overlay moves on.
// The time limit is checked after the adapter's Tick, so a display reported there still counts.
// AnswerDue comes last, so network shows that ended in this frame are answered in it.
void PublisherSdk::Tick(float deltaTime) {
  clock_ += deltaTime;
  if (!initialized_ && clock_ >= settings_.initDelay) FinishInit();
  if (plugin_) plugin_->Tick();
  ads_.Tick(deltaTime);
  if (adapter_) adapter_->Tick(deltaTime);
  TickNetworkShow(deltaTime);
  store_.Tick(deltaTime);
  AnswerDue();
}

}  // namespace platform
