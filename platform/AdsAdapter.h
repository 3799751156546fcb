#pragma once

#include "platform/AdKind.h"

#include <functional>
#include <string>

namespace platform {

// An advert network's adapter, as the publisher SDK drives it. The game
// folder that holds the network's library makes one and hands it to the SDK
// at start-up (PublisherSdk::SetAdsAdapter); the SDK then serves every
// interstitial and rewarded video through it. Main thread only.
class AdsAdapter {
 public:
  // What the adapter reports back to the SDK, on the main thread.
  struct Host {
    std::function<void(AdKind)> displayed;                // the network counted an impression
    std::function<void(AdKind, bool rewardUser)> hidden;  // the advert is gone
  };

  virtual ~AdsAdapter() = default;

  // Once the SDK has started, with the player's advertising consent;
  // `onInitFinished` runs once the network reports it has started.
  virtual void Initialize(bool adsConsent, Host host, std::function<void()> onInitFinished) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(AdKind kind) const = 0;
  // Starts showing a loaded advert. True says only that the show started:
  // the outcome comes later through Host::hidden (or never).
  virtual bool Show(AdKind kind, const std::string& placement) = 0;
  // The SDK gave up on a show the network never displayed (its answer time limit).
  virtual void ShowTimedOut(AdKind kind) = 0;
  // Every frame, for the adapter's load retry timers.
  virtual void Tick(float deltaTime) = 0;
};

}  // namespace platform
