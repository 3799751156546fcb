/*
 * Turns static calls into calls on the platform bridge of one lazily made object. Initialize fixes
 * the order in which signals, parameters and the bridge start. Shutdown also empties what lives
 * outside that object: queued actions, subscribers and the custom logger.
 */
#include "advertising/OrvSdk.h"

#include "advertising/OrvEventExecutor.h"
#include "advertising/OrvLogger.h"
#include "advertising/OrvPublisherSignals.h"
#include "advertising/OrvSdkAndroid.h"
#include "advertising/OrvSdkCallbacks.h"

#include "shell/sdk/PlatformUtils.h"

namespace advertising {

namespace {

std::unique_ptr<OrvSdk>& Slot() {
  static std::unique_ptr<OrvSdk> sdk;
  return sdk;
}

}  // namespace

// Platform() dereferences this pointer without a check, so the constructor has to fill it.
OrvSdk::OrvSdk() : platformSdk(std::make_unique<OrvSdkAndroid>()) {}

OrvSdk& OrvSdk::Instance() {
  auto& slot = Slot();
  // The slot is filled only after the constructor returns. Code run by the bridge's constructor
  // must therefore not call the static methods: it would find the slot empty and start building
  // again.
  if (!slot) slot = std::make_unique<OrvSdk>();
  return *slot;
}

void OrvSdk::Shutdown() {
  OrvPublisherSignals::Shutdown();
  Slot().reset();
  // A queued event call holds its own snapshot of handlers, so clearing the subscriber lists alone
  // would not stop it.
  OrvEventExecutor::Discard();
  OrvSdkCallbacks::UnsubscribeAll();
  // Comes last so that lines logged by the steps above still reach the custom logger.
  OrvLogger::SetCustomLogger(nullptr);
}

void OrvSdk::Initialize(OrvSdkInitializationMode initializationMode, bool consent,
                        const OrvExtraParameters* extraParameters,
                        const OrvContextSDKConfiguration& contextSDKConfiguration) {
  // The first publisher-signals document goes before any parameter.
  OrvPublisherSignals::Initialize(consent, contextSDKConfiguration);
  if (shell::PlatformUtils::BRASK_ANDROID) SetSdkParameter("enable_self_attribution_tracking", "true");
  if (extraParameters)
    for (const auto& [key, value] : *extraParameters) SetSdkParameter(key, value);
  // Sent after the extra parameters, so an entry there with the same key is followed by the value
  // derived from consent.
  SetSdkParameter("tcf_mode", consent ? "1" : "2");
  // A second Initialize sends the parameters again, but the bridge's own start returns at once.
  Platform().Initialize(initializationMode);
}

void OrvSdk::SetSdkParameter(const std::string& key, const std::string& value) {
  Platform().SetSdkParameter(key, value);
}

bool OrvSdk::IsSdkInitialized() { return Platform().IsInitialized(); }

void OrvSdk::SetTestAdsEnabled(bool enabled) { Platform().SetTestAdsEnabled(enabled); }

void OrvSdk::SetDebugModeEnabled(bool enabled) { Platform().SetDebugModeEnabled(enabled); }

void OrvSdk::SetPublisherSignal(const std::string& key, const std::string& value) {
  Platform().SetPublisherSignal(key, value);
}

void OrvSdk::SetPublisherSignals(const std::string& json) { Platform().SetPublisherSignals(json); }

std::optional<std::string> OrvSdk::LogSdkStateSnapshot() { return Platform().LogSdkDebugInfo(); }

// Does not reach the bridge method of the same name, which LogSdkStateSnapshot uses; this one
// reads the publisher signals.
std::optional<std::string> OrvSdk::LogSdkDebugInfo() {
  return OrvPublisherSignals::GetLastCollectedSignals();
}

void OrvSdk::LoadInterstitial() { Platform().LoadInterstitial(); }

bool OrvSdk::IsInterstitialReady() { return Platform().IsInterstitialReady(); }

void OrvSdk::ShowInterstitial() { Platform().ShowInterstitial(); }

void OrvSdk::LoadRewardedAd() { Platform().LoadRewardedAd(); }

bool OrvSdk::IsRewardedAdReady() { return Platform().IsRewardedAdReady(); }

void OrvSdk::ShowRewardedAd() { Platform().ShowRewardedAd(); }

}  // namespace advertising
