#pragma once

#include "advertising/OrvSdkBase.h"

#include "platform/OrvBraskCallback.h"
#include "platform/OrvBraskPlugin.h"

#include <memory>

namespace advertising {

// The bridge to the advert network's plug-in class OrvBraskPlugin. Without the
// plug-in (or without the callback proxy) it stays silent: every call does
// nothing, every query answers false or none.
class OrvSdkAndroid : public OrvSdkBase {
 public:
  static constexpr const char* PluginClassName = "OrvBraskPlugin";

  // Receives the plug-in's events on the plug-in's thread.
  class BackgroundEventCallbackProxy : public platform::OrvBraskCallback {
   public:
    void OnEvent(const std::string& eventJson) override;
  };

  // Looks the plug-in up once, for the bridge's whole life.
  OrvSdkAndroid();

  bool IsInitialized() override;
  void SetDebugModeEnabled(bool enabled) override;
  void SetSdkParameter(const std::string& key, const std::string& value) override;
  void SetPublisherSignal(const std::string& key, const std::string& value) override;
  void SetPublisherSignals(const std::string& json) override;
  void SetTestAdsEnabled(bool enabled) override;
  std::optional<std::string> LogSdkDebugInfo() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  void LoadRewardedAd() override;
  bool IsRewardedAdReady() override;
  void ShowRewardedAd() override;

 protected:
  void InitializeSdk() override;

 private:
  platform::OrvBraskPlugin* PluginClass = nullptr;
  std::shared_ptr<BackgroundEventCallbackProxy> CallbackProxy;
};

}  // namespace advertising
