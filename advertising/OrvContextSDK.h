#pragma once

#include "advertising/IOrvContextSDK.h"
#include "advertising/OrvContextSDKConfiguration.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace advertising {

// The wrapper over the on-device context SDK: started once with its remote
// settings (not at all when they switch it off), it asks the platform for
// fresh signals at each advert step and keeps the latest ones it was given.
// On this build the platform has no context SDK, so there are never any.
class OrvContextSDK {
 public:
  OrvContextSDK();
  // A platform of the tests' choosing.
  explicit OrvContextSDK(std::unique_ptr<IOrvContextSDK> platformSdk);

  void Initialize(const OrvContextSDKConfiguration& config);
  bool IsInitialized() const { return _isInitialized.load(); }
  // Any thread.
  void RefreshSignal(const std::string& trigger, const std::string& id);
  OrvContextSignals GetLatestSignals() const;

  // What the debug screen shows: the platform's state, the settings last
  // started with (none before) and the signals last given, from any thread.
  static bool IsSdkInitialized();
  static std::string SDKVersion();
  static std::optional<OrvContextSDKConfiguration> LoadedContextSDKConfiguration();
  static OrvContextSignals LatestSignals();
  // Forgets the settings and signals (the library's end).
  static void ResetShared();

 private:
  static void SaveSignals(const OrvContextSignals& signals);

  std::atomic<bool> _isInitialized{false};
  std::unique_ptr<IOrvContextSDK> _platformSdk;
};

}  // namespace advertising
