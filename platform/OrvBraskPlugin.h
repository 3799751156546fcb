#pragma once

#include "platform/AdKind.h"
#include "platform/AdOverlayService.h"
#include "platform/OrvBraskCallback.h"

#include <nlohmann/json.hpp>

#include <array>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Stand-in for the advert network's native plug-in. Its methods may be
// called from any thread; each call is recorded (Calls(), for tests). Loads
// and shows are served on the main thread at the SDK's next frame (Tick)
// through the publisher SDK's advertisement overlay, and every event goes
// back as one JSON object to the callback, sent from the plug-in's own worker
// thread (started by Initialize).
//
// An advert of each kind: none -> loaded (loadX found one) -> showing (showX)
// -> none once it is hidden. Events: "OnSdkInitializedEvent", then per kind
// loaded / load failed, displayed and impression when the overlay opens,
// hidden (rewarded: with "rewardUser") when it closes.
class OrvBraskPlugin {
 public:
  struct Settings {
    double interstitialRevenue = 0.0012;
    double rewardedRevenue = 0.0031;
  };

  OrvBraskPlugin(AdOverlayService& ads, Settings settings);
  explicit OrvBraskPlugin(AdOverlayService& ads) : OrvBraskPlugin(ads, Settings{}) {}
  // Stops the worker; events not yet delivered are dropped.
  ~OrvBraskPlugin();
  OrvBraskPlugin(const OrvBraskPlugin&) = delete;
  OrvBraskPlugin& operator=(const OrvBraskPlugin&) = delete;

  // The plug-in shipped with the running app, or none when the app was built
  // without it (PublisherSdkSettings::advertNetworkPlugin).
  static OrvBraskPlugin* Find();

  // The plug-in's methods, as its native class names them (initialize,
  // isInitialized, setPublisherSignal, ... in Calls()).
  void Initialize(std::shared_ptr<OrvBraskCallback> callback);
  bool IsInitialized() const;
  void SetPublisherSignal(const std::string& key, const std::string& value);
  void SetPublisherSignals(const std::string& json);
  void SetVerboseLogging(bool enabled);
  void SetSdkParameter(const std::string& key, const std::string& value);
  void SetTestMode(bool enabled);
  std::string LogSdkDebugInfo() const;
  void LoadInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial();
  void LoadRewardedAd();
  bool IsRewardedAdReady() const;
  void ShowRewardedAd();

  // Every call so far, as "method(argument, ...)", in the order they came.
  std::vector<std::string> Calls() const;
  void ClearCalls();
  // Sends an event text as the native side would (tests of odd events).
  void Send(std::string eventJson);
  // Waits (at most a moment) until the worker has delivered every event sent so far.
  void WaitUntilDelivered() const;

  // Main thread, once per frame of the SDK: first lets the worker deliver
  // what earlier frames sent (an event reaches the game by the next frame,
  // as on a device), then serves the loads and shows asked for.
  void Tick();

 private:
  enum class Request { Load, Show };
  struct Advert {
    bool loaded = false;
    bool showing = false;
    std::string id;
    std::string creativeId;
  };

  void Record(std::string call) const;
  void Ask(AdKind kind, Request request, const char* method);
  bool Ready(AdKind kind) const;
  void Load(AdKind kind);
  void Show(AdKind kind);
  nlohmann::json AdInfo(const char* name, AdKind kind, const Advert& advert) const;
  void Post(const nlohmann::json& event);
  void PostText(std::string text);
  void Deliver();

  AdOverlayService& ads_;
  Settings settings_;
  mutable std::mutex mutex_;
  // On the heap: a forked child leaves it be, as its waiter lives only in the parent.
  std::unique_ptr<std::condition_variable> changed_ = std::make_unique<std::condition_variable>();
  mutable std::vector<std::string> calls_;
  std::map<std::string, std::string> parameters_;
  std::map<std::string, std::string> signals_;
  std::string signalsDocument_;
  bool testMode_ = false;
  bool verbose_ = false;
  bool initialized_ = false;
  std::shared_ptr<OrvBraskCallback> callback_;
  std::vector<std::pair<AdKind, Request>> requests_;
  std::array<Advert, 2> adverts_;
  int served_ = 0;
  std::deque<std::string> events_;
  bool delivering_ = false;
  bool stopping_ = false;
  std::thread worker_;
  int workerProcess_ = 0;  // the process that started the worker
};

}  // namespace platform
