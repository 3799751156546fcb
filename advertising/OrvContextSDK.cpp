/*
 * Passes start and refresh requests to the platform and keeps its answers in statics shared by all
 * wrappers. Refreshes are dropped until Initialize has run with an enabled configuration. Answers
 * arrive through a callback into SaveSignals, and LatestSignals reads them back under the same
 * lock, without needing an instance.
 */
#include "advertising/OrvContextSDK.h"

#include "advertising/OrvContextSDKTriggerNames.h"
#include "advertising/OrvContextSDKUnsupportedPlatform.h"
#include "advertising/OrvLogger.h"

namespace advertising {

namespace {

// Replaced from whichever thread the platform calls back on; read by copy.
std::mutex signalsLock;
OrvContextSignals latestSignals = OrvContextSignals::object();
std::optional<OrvContextSDKConfiguration> loadedConfiguration;

}  // namespace

OrvContextSDK::OrvContextSDK() : OrvContextSDK(std::make_unique<OrvContextSDKUnsupportedPlatform>()) {}

OrvContextSDK::OrvContextSDK(std::unique_ptr<IOrvContextSDK> platformSdk)
    : _platformSdk(std::move(platformSdk)) {}

void OrvContextSDK::Initialize(const OrvContextSDKConfiguration& config) {
  if (_isInitialized) return;
  {
    std::lock_guard lock(signalsLock);
    // Kept even when disabled, so the debug screen can show the setting. A disabled start leaves
    // the flag down, so a later call may still start the platform.
    loadedConfiguration = config;
  }
  if (!config.enabled) {
    OrvLogger::LogWarning("ContextSDK could not be initialized because the configuration is disabled.");
    return;
  }
  // Set before the refresh below, which would otherwise return at once.
  _isInitialized = true;
  _platformSdk->Initialize(config.delay);
  RefreshSignal(OrvContextSDKTriggerNames::TriggerBeforeBidRequest, OrvContextSDKTriggerNames::Unknown);
}

void OrvContextSDK::RefreshSignal(const std::string& trigger, const std::string& id) {
  if (!_isInitialized) return;
  // The callback captures no instance, so it does not depend on this wrapper still being alive.
  _platformSdk->GetSignals(trigger, id, [](const OrvContextSignals& signals) { SaveSignals(signals); });
}

OrvContextSignals OrvContextSDK::GetLatestSignals() const {
  if (!_isInitialized) return OrvContextSignals::object();
  // Asks the platform directly, not the shared copy that LatestSignals reads.
  return _platformSdk->GetLatestSignals();
}

bool OrvContextSDK::IsSdkInitialized() { return OrvContextSDKUnsupportedPlatform::IsInitialized; }

std::string OrvContextSDK::SDKVersion() { return OrvContextSDKUnsupportedPlatform::ContextSDKVersion; }

std::optional<OrvContextSDKConfiguration> OrvContextSDK::LoadedContextSDKConfiguration() {
  std::lock_guard lock(signalsLock);
  return loadedConfiguration;
}

OrvContextSignals OrvContextSDK::LatestSignals() {
  std::lock_guard lock(signalsLock);
  return latestSignals;
}

void OrvContextSDK::ResetShared() {
  std::lock_guard lock(signalsLock);
  latestSignals = OrvContextSignals::object();
  loadedConfiguration.reset();
}

void OrvContextSDK::SaveSignals(const OrvContextSignals& signals) {
  std::lock_guard lock(signalsLock);
  latestSignals = signals;
}

}  // namespace advertising
