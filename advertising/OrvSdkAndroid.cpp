/*
 * Forwards bridge calls to the plug-in object looked up at construction, with a null check in
 * front of each use. Events travel the other way: the plug-in calls the proxy, which hands the raw
 * text to the base class. The proxy is made with the bridge but reaches the plug-in only through
 * InitializeSdk, which the base class runs in standalone mode.
 */
#include "advertising/OrvSdkAndroid.h"

#include "advertising/OrvLogger.h"

namespace advertising {

// The base handler is static, so the proxy needs no pointer to the bridge, and an event arriving
// after the bridge is destroyed touches none of its members.
void OrvSdkAndroid::BackgroundEventCallbackProxy::OnEvent(const std::string& eventJson) {
  OrvSdkBase::HandleEventBackgroundCallback(eventJson);
}

OrvSdkAndroid::OrvSdkAndroid() {
  // The bridge does not own this pointer and never deletes it. A failed lookup is logged here
  // once, and later calls stay quiet.
  PluginClass = platform::OrvBraskPlugin::Find();
  if (!PluginClass) OrvLogger::LogError(std::string("Plug-in class not found: ") + PluginClassName);
  CallbackProxy = std::make_shared<BackgroundEventCallbackProxy>();
}

void OrvSdkAndroid::InitializeSdk() {
  if (PluginClass && CallbackProxy) PluginClass->Initialize(CallbackProxy);
}

bool OrvSdkAndroid::IsInitialized() { return PluginClass && PluginClass->IsInitialized(); }

// Only enabling sends the sampling parameter; disabling changes the verbose flag alone.
void OrvSdkAndroid::SetDebugModeEnabled(bool enabled) {
  if (!PluginClass) return;
  PluginClass->SetVerboseLogging(enabled);
  // The network samples every diagnostic while debugging.
  if (enabled) SetSdkParameter("diagnostic_sampling_percentage", "100");
}

// During start-up this runs before the plug-in's own Initialize, because the facade sends its
// parameters before it starts the bridge.
void OrvSdkAndroid::SetSdkParameter(const std::string& key, const std::string& value) {
  if (PluginClass) PluginClass->SetSdkParameter(key, value);
}

void OrvSdkAndroid::SetPublisherSignal(const std::string& key, const std::string& value) {
  if (PluginClass) PluginClass->SetPublisherSignal(key, value);
}

void OrvSdkAndroid::SetPublisherSignals(const std::string& json) {
  if (PluginClass) PluginClass->SetPublisherSignals(json);
}

void OrvSdkAndroid::SetTestAdsEnabled(bool enabled) {
  if (PluginClass) PluginClass->SetTestMode(enabled);
}

std::optional<std::string> OrvSdkAndroid::LogSdkDebugInfo() {
  if (!PluginClass) return std::nullopt;
  return PluginClass->LogSdkDebugInfo();
}

void OrvSdkAndroid::LoadInterstitial() {
  if (PluginClass) PluginClass->LoadInterstitial();
}

bool OrvSdkAndroid::IsInterstitialReady() { return PluginClass && PluginClass->IsInterstitialReady(); }

void OrvSdkAndroid::ShowInterstitial() {
  if (PluginClass) PluginClass->ShowInterstitial();
}

void OrvSdkAndroid::LoadRewardedAd() {
  if (PluginClass) PluginClass->LoadRewardedAd();
}

bool OrvSdkAndroid::IsRewardedAdReady() { return PluginClass && PluginClass->IsRewardedAdReady(); }

void OrvSdkAndroid::ShowRewardedAd() {
  if (PluginClass) PluginClass->ShowRewardedAd();
}

}  // namespace advertising
