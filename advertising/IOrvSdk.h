#pragma once

#include "advertising/OrvSdkInitializationMode.h"

#include <optional>
#include <string>

namespace advertising {

// The advert network's plug-in, as the library reaches it on one platform.
class IOrvSdk {
 public:
  virtual ~IOrvSdk() = default;
  virtual void Initialize(OrvSdkInitializationMode initializationMode) = 0;
  virtual bool IsInitialized() = 0;
  virtual void SetDebugModeEnabled(bool enabled) = 0;
  virtual void SetSdkParameter(const std::string& key, const std::string& value) = 0;
  virtual void SetPublisherSignal(const std::string& key, const std::string& value) = 0;
  virtual void SetPublisherSignals(const std::string& json) = 0;
  virtual void SetTestAdsEnabled(bool enabled) = 0;
  // The plug-in's state dump; none when there is no plug-in.
  virtual std::optional<std::string> LogSdkDebugInfo() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual bool IsRewardedAdReady() = 0;
  virtual void ShowRewardedAd() = 0;
};

}  // namespace advertising
