#pragma once

#include "advertising/OrvContextSDK.h"

#include <string>

namespace advertising {

// Starts the context wrapper with its settings and refreshes its signals at
// each advert step, with the advert's impression id.
class OrvContextSDKSignalsCollector {
 public:
  explicit OrvContextSDKSignalsCollector(const OrvContextSDKConfiguration& config);
  // A wrapper of the tests' choosing, started with the settings.
  OrvContextSDKSignalsCollector(std::unique_ptr<IOrvContextSDK> platformSdk,
                                const OrvContextSDKConfiguration& config);

  void OnAdLoadRequestEvent(const std::string& adId);
  void OnAdLoadedEvent(const std::string& adId);
  void OnAdShownEvent(const std::string& adId);
  void OnAdShowFailedEvent(const std::string& adId);
  void OnAdClickedEvent(const std::string& adId);
  // Refreshes twice: for the close, then ahead of the next bid.
  void OnAdClosedEvent(const std::string& adId);

  OrvContextSignals GetLatestSignals() const { return _contextSDK.GetLatestSignals(); }
  const OrvContextSDK& ContextSDK() const { return _contextSDK; }

 private:
  OrvContextSDK _contextSDK;
};

}  // namespace advertising
