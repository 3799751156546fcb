#pragma once

#include "advertising/IOrvSdk.h"
#include "advertising/OrvContextSDKConfiguration.h"
#include "advertising/OrvSdkInitializationMode.h"
#include "advertising/OrvVersion.h"

#include <memory>
#include <optional>
#include <string>

namespace advertising {

// The advert library's facade: every call forwards to the platform's bridge
// of the one instance, made on first use. Main thread only (first touched
// during start-up, before the plug-in can call back).
//
// Start-up, Initialize: the publisher signals start (and send their first
// document), then the plug-in's
// parameters ("enable_self_attribution_tracking" on Android, the extra
// parameters in their order, "tcf_mode" 1 with consent and 2 without), then
// the bridge's own one-time start (saved switches; standalone only: the
// executor and the plug-in's "initialize").
class OrvSdk {
 public:
  static constexpr const char* PluginVersion = OrvVersion::BraskPluginVersion;

  static OrvSdk& Instance();
  // Ends the library: the next use makes a fresh instance (a new SDK, a new adapter).
  static void Shutdown();

  static void Initialize(OrvSdkInitializationMode initializationMode, bool consent,
                         const OrvExtraParameters* extraParameters,
                         const OrvContextSDKConfiguration& contextSDKConfiguration = {});
  static void SetSdkParameter(const std::string& key, const std::string& value);
  static bool IsSdkInitialized();
  static void SetTestAdsEnabled(bool enabled);
  static void SetDebugModeEnabled(bool enabled);
  static void SetPublisherSignal(const std::string& key, const std::string& value);
  static void SetPublisherSignals(const std::string& json);
  // The plug-in's own state dump (none without the plug-in).
  static std::optional<std::string> LogSdkStateSnapshot();
  // The last publisher-signals document sent (none until one is sent).
  static std::optional<std::string> LogSdkDebugInfo();
  static void LoadInterstitial();
  static bool IsInterstitialReady();
  static void ShowInterstitial();
  static void LoadRewardedAd();
  static bool IsRewardedAdReady();
  static void ShowRewardedAd();
  static void SetExtraParameters(const std::string& json) { SetPublisherSignals(json); }
  static void SetExtraParameter(const std::string& key, const std::string& value) {
    SetSdkParameter(key, value);
  }

  // Use Instance(); the one instance bridges to this platform's plug-in.
  OrvSdk();

  std::unique_ptr<IOrvSdk> platformSdk;

 private:
  static IOrvSdk& Platform() { return *Instance().platformSdk; }
};

}  // namespace advertising
