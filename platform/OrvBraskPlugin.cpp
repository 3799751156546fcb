/*
 * Queues load and show requests from any thread, serves them in Tick through the advert overlay,
 * and reports results as JSON text from a worker thread. Show passes hooks to the overlay, and
 * these turn its callbacks into events and free the advert's slot. One mutex guards the state
 * shared by callers, Tick and the worker, and one condition variable wakes both the worker and
 * those waiting for it. Initialize has to come first, because events posted before there is a
 * callback and a worker are dropped.
 */
#include "platform/OrvBraskPlugin.h"

#include "platform/PublisherSdk.h"

#include "engine/core/Log.h"

#include <chrono>

#include <unistd.h>

namespace platform {

namespace {

constexpr const char* Tag = "OrvBraskPlugin";

std::size_t Slot(AdKind kind) { return kind == AdKind::Interstitial ? 0 : 1; }

const char* Flag(bool value) { return value ? "true" : "false"; }

const char* Prefix(AdKind kind) { return kind == AdKind::Interstitial ? "OnInterstitial" : "OnRewardedAd"; }

// For a rewarded video and the step "Loaded" this gives "OnRewardedAdLoadedEvent".
std::string EventName(AdKind kind, const char* step) { return std::string(Prefix(kind)) + step + "Event"; }

}  // namespace

OrvBraskPlugin::OrvBraskPlugin(AdOverlayService& ads, Settings settings) : ads_(ads), settings_(settings) {}

OrvBraskPlugin::~OrvBraskPlugin() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  changed_->notify_all();
  if (!worker_.joinable()) return;
  // The thread object is copied into a forked child and looks joinable there too, so the process
  // id tells the two cases apart.
  if (::getpid() == workerProcess_) {
    worker_.join();
    return;
  }
  // A forked child (the tests that kill a run) holds no copy of the worker:
  // nothing to wait for, and the worker's wait would hold the condition forever.
  worker_.detach();
  static_cast<void>(changed_.release());
}

OrvBraskPlugin* OrvBraskPlugin::Find() { return PublisherSdk::Instance().AdvertPlugin(); }

// calls_ is mutable so that const queries can be recorded too.
void OrvBraskPlugin::Record(std::string call) const {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

std::vector<std::string> OrvBraskPlugin::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void OrvBraskPlugin::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void OrvBraskPlugin::Initialize(std::shared_ptr<OrvBraskCallback> callback) {
  {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("initialize");
    callback_ = std::move(callback);
    initialized_ = true;
    if (!worker_.joinable()) {
      workerProcess_ = ::getpid();
      // The new thread blocks on the mutex until this block ends. A second Initialize swaps the
      // callback and keeps the running worker.
      worker_ = std::thread([this] { Deliver(); });
    }
  }
  // Outside the block, as PostText takes the same mutex, which is not recursive.
  Post({{"name", "OnSdkInitializedEvent"}, {"isSuccessfullyInitialized", true}});
}

bool OrvBraskPlugin::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void OrvBraskPlugin::SetPublisherSignal(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  calls_.push_back("setPublisherSignal(" + key + ", " + value + ")");
  signals_[key] = value;
}

void OrvBraskPlugin::SetPublisherSignals(const std::string& json) {
  std::lock_guard lock(mutex_);
  calls_.push_back("setPublisherSignals(" + json + ")");
  signalsDocument_ = json;
}

void OrvBraskPlugin::SetVerboseLogging(bool enabled) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::string("setVerboseLogging(") + Flag(enabled) + ")");
  verbose_ = enabled;
}

void OrvBraskPlugin::SetSdkParameter(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  calls_.push_back("setSdkParameter(" + key + ", " + value + ")");
  parameters_[key] = value;
}

void OrvBraskPlugin::SetTestMode(bool enabled) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::string("setTestMode(") + Flag(enabled) + ")");
  testMode_ = enabled;
}

std::string OrvBraskPlugin::LogSdkDebugInfo() const {
  std::lock_guard lock(mutex_);
  calls_.emplace_back("logSdkDebugInfo");
  const nlohmann::json state{{"initialized", initialized_},
                             {"testMode", testMode_},
                             {"verboseLogging", verbose_},
                             {"sdkParameters", parameters_},
                             {"publisherSignals", signals_},
                             {"publisherSignalsDocument", signalsDocument_},
                             {"interstitialReady", adverts_[0].loaded},
                             {"rewardedReady", adverts_[1].loaded}};
  return state.dump();
}

// Only queues the request; the overlay hears nothing of it before the next Tick.
void OrvBraskPlugin::Ask(AdKind kind, Request request, const char* method) {
  std::lock_guard lock(mutex_);
  calls_.emplace_back(method);
  requests_.emplace_back(kind, request);
}

bool OrvBraskPlugin::Ready(AdKind kind) const {
  std::lock_guard lock(mutex_);
  const Advert& advert = adverts_[Slot(kind)];
  return advert.loaded && !advert.showing;
}

void OrvBraskPlugin::LoadInterstitial() { Ask(AdKind::Interstitial, Request::Load, "loadInterstitial"); }

bool OrvBraskPlugin::IsInterstitialReady() const {
  Record("isInterstitialReady");
  return Ready(AdKind::Interstitial);
}

void OrvBraskPlugin::ShowInterstitial() { Ask(AdKind::Interstitial, Request::Show, "showInterstitial"); }

void OrvBraskPlugin::LoadRewardedAd() { Ask(AdKind::RewardedVideo, Request::Load, "loadRewardedAd"); }

bool OrvBraskPlugin::IsRewardedAdReady() const {
  Record("isRewardedAdReady");
  return Ready(AdKind::RewardedVideo);
}

void OrvBraskPlugin::ShowRewardedAd() { Ask(AdKind::RewardedVideo, Request::Show, "showRewardedAd"); }

void OrvBraskPlugin::Tick() {
  WaitUntilDelivered();
  std::vector<std::pair<AdKind, Request>> requests;
  {
    std::lock_guard lock(mutex_);
    // Swapped out whole, so a request made while these are served waits for the next Tick.
    requests.swap(requests_);
  }
  // Served without the lock: the overlay's hooks send events.
  for (const auto& [kind, request] : requests) {
    if (request == Request::Load)
      Load(kind);
    else
      Show(kind);
  }
}

nlohmann::json OrvBraskPlugin::AdInfo(const char* name, AdKind kind, const Advert& advert) const {
  const bool interstitial = kind == AdKind::Interstitial;
  return {{"name", name},
          {"id", advert.id},
          {"adFormat", interstitial ? "INTER" : "REWARDED"},
          {"revenue", interstitial ? settings_.interstitialRevenue : settings_.rewardedRevenue},
          {"creativeId", advert.creativeId}};
}

void OrvBraskPlugin::Load(AdKind kind) {
  nlohmann::json event;
  {
    std::lock_guard lock(mutex_);
    Advert& advert = adverts_[Slot(kind)];
    if (advert.showing) return;  // a new advert comes once this one is hidden
    if (!initialized_) {
      event = {
          {"name", EventName(kind, "LoadFailed")}, {"errorCode", 1}, {"errorMessage", "Not initialised"}};
    } else if (!ads_.IsAvailable(kind)) {
      advert.loaded = false;
      event = {{"name", EventName(kind, "LoadFailed")}, {"errorCode", 204}, {"errorMessage", "No fill"}};
    } else {
      // A load for an advert that is already loaded keeps its ids and reports it as loaded again.
      if (!advert.loaded) {
        // Both kinds share the counter: an interstitial loaded first is orv-inter-1, and a
        // rewarded advert after it is orv-rewarded-2.
        ++served_;
        advert.id = std::string(kind == AdKind::Interstitial ? "orv-inter-" : "orv-rewarded-") +
                    std::to_string(served_);
        advert.creativeId = "orv-creative-" + std::to_string(served_);
      }
      advert.loaded = true;
      event = AdInfo(EventName(kind, "Loaded").c_str(), kind, advert);
    }
  }
  Post(event);
}

void OrvBraskPlugin::Show(AdKind kind) {
  Advert shown;
  {
    std::lock_guard lock(mutex_);
    Advert& advert = adverts_[Slot(kind)];
    if (!advert.loaded || advert.showing || ads_.IsShowing()) {
      engine::Log::Warning("show without a loaded advert is ignored", Tag);
      return;
    }
    // Both flags change under the lock before the overlay opens, so Ready and Load already see the
    // advert as taken.
    advert.loaded = false;
    advert.showing = true;
    // The hooks run after the lock is gone and need this advert's ids, so they carry a copy.
    shown = advert;
  }
  AdOverlayService::Hooks hooks;
  hooks.shown = [this, shown](AdKind k, const std::string&) {
    Post(AdInfo(EventName(k, "Displayed").c_str(), k, shown));
    Post(AdInfo(EventName(k, "Impression").c_str(), k, shown));
  };
  hooks.closed = [this, shown](AdKind k, const std::string&, bool rewarded) {
    nlohmann::json event = AdInfo(EventName(k, "Hidden").c_str(), k, shown);
    if (k == AdKind::RewardedVideo) event["rewardUser"] = rewarded;
    {
      std::lock_guard lock(mutex_);
      // Freed before the event goes out, so a load requested in answer to it is not turned away as
      // still showing.
      adverts_[Slot(k)].showing = false;
    }
    Post(event);
  };
  // Sends no event; it logs and frees the slot for later loads.
  hooks.showFailed = [this](AdKind k, const std::string&) {
    engine::Log::Warning("the overlay could not show the advert", Tag);
    std::lock_guard lock(mutex_);
    adverts_[Slot(k)].showing = false;
  };
  // The completion does nothing because the hooks above report the outcome.
  ads_.Show(
      kind, shown.id, [](bool) {}, std::move(hooks));
}

void OrvBraskPlugin::Post(const nlohmann::json& event) { PostText(event.dump()); }

void OrvBraskPlugin::Send(std::string eventJson) { PostText(std::move(eventJson)); }

void OrvBraskPlugin::PostText(std::string text) {
  {
    std::lock_guard lock(mutex_);
    if (!callback_ || !worker_.joinable()) return;  // nobody to tell yet
    events_.push_back(std::move(text));
  }
  // Notified after the unlock, so the woken thread does not run straight into a held mutex.
  changed_->notify_all();
}

void OrvBraskPlugin::WaitUntilDelivered() const {
  std::unique_lock lock(mutex_);
  // delivering_ covers an event already taken off the queue whose OnEvent is still running; an
  // empty queue alone would end the wait too early. After 250 ms the wait gives up, so a slow
  // callback cannot hold the caller for good.
  changed_->wait_for(lock, std::chrono::milliseconds(250),
                     [this] { return stopping_ || (events_.empty() && !delivering_); });
}

// Hands out events one at a time in the order they were queued, until stopping_ is set.
void OrvBraskPlugin::Deliver() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_->wait(lock, [this] { return stopping_ || !events_.empty(); });
    if (stopping_) return;
    std::string text = std::move(events_.front());
    events_.pop_front();
    // This copy keeps the callback alive if Initialize replaces it during the call.
    std::shared_ptr<OrvBraskCallback> callback = callback_;
    delivering_ = true;
    // Unlocked during the callback, so OnEvent may call plug-in methods that take the mutex.
    lock.unlock();
    if (callback) callback->OnEvent(text);
    lock.lock();
    delivering_ = false;
    // Wakes WaitUntilDelivered. Worker and waiters sleep on the same condition, so notifying just
    // one could wake the wrong thread.
    changed_->notify_all();
  }
}

}  // namespace platform
