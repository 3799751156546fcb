#pragma once

#include "advertising/OrvAdsSignalsCollector.h"
#include "advertising/OrvAppSignalsCollector.h"
#include "advertising/OrvContextSDKConfiguration.h"
#include "advertising/OrvContextSDKSignalsCollector.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace advertising {

// Builds the publisher-signals document and hands it to the advert network:
// once at start-up, then after every load request and every loaded advert.
// With the player's advertising consent it keeps the app, advert and context
// collectors, fed by the SDK's analytics events; without it, the document is
// only {"brask_version": <the SDK's version>}, no event is listened to and
// nothing more is sent. A document is built on the thread of the event that
// asks for it.
class OrvSignalsCollector {
 public:
  OrvSignalsCollector() = default;
  // Leaves the analytics events.
  ~OrvSignalsCollector();
  OrvSignalsCollector(const OrvSignalsCollector&) = delete;
  OrvSignalsCollector& operator=(const OrvSignalsCollector&) = delete;

  // Acts once.
  void Initialize(bool consent, const OrvContextSDKConfiguration& contextSDKConfiguration);
  void SendSignals();
  nlohmann::ordered_json BuildSignals();

  // The last document sent; none before the first.
  std::optional<std::string> LastCollectedSignals() const;

  OrvAppSignalsCollector* AppSignals() const { return _appSignalsCollector.get(); }
  OrvAdsSignalsCollector* AdsSignals() const { return _adsSignalsCollector.get(); }
  OrvContextSDKSignalsCollector* ContextSignals() const { return _contextSDKSignalsCollector.get(); }

 private:
  void RegisterEvents();
  nlohmann::ordered_json FullSignals();

  bool _isInitialized = false;
  bool _canCollectSignals = false;
  std::unique_ptr<OrvAppSignalsCollector> _appSignalsCollector;
  std::unique_ptr<OrvAdsSignalsCollector> _adsSignalsCollector;
  std::unique_ptr<OrvContextSDKSignalsCollector> _contextSDKSignalsCollector;
  mutable std::mutex _sentMutex;
  std::optional<std::string> _lastCollectedSignals;
};

}  // namespace advertising
