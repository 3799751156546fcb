#pragma once

#include "advertising/OrvAdInfo.h"
#include "advertising/OrvErrorInfo.h"

#include "platform/AdsAdapter.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace advertising {

// The publisher SDK's adapter for the in-house advert network (standalone:
// no mediation). Started by the SDK with the player's consent, it sets the
// library up, keeps one advert of each kind loaded (retrying after a failed
// load, loading the next after a hidden one) and raises the SDK's advert
// analytics. Its "show started" is no answer: the SDK waits for the hidden
// report. Main thread, but for the impression handlers (the plug-in's thread),
// which only queue their work for the main thread.
//
// Each kind: idle -> loading -> ready -> showing -> (hidden) loading again;
// a failed load waits on the retry timer and loads again.
class OrvAdsAdapter : public platform::AdsAdapter {
 public:
  static constexpr const char* NetworkName = "Orv";
  static constexpr float HiddenReloadDelay = 0.5f;  // seconds after a hidden advert
  static constexpr float FirstRetryDelay = 2.0f;    // doubles with every failure in a row
  static constexpr float LongestRetryDelay = 32.0f;

  OrvAdsAdapter();
  // Ends the library it started.
  ~OrvAdsAdapter() override;
  OrvAdsAdapter(const OrvAdsAdapter&) = delete;
  OrvAdsAdapter& operator=(const OrvAdsAdapter&) = delete;

  void Initialize(bool adsConsent, Host host, std::function<void()> onInitFinished) override;
  bool IsInitialized() const override;
  bool IsReady(platform::AdKind kind) const override;
  bool Show(platform::AdKind kind, const std::string& placement) override;
  void ShowTimedOut(platform::AdKind kind) override;
  void Tick(float deltaTime) override;

  // The advert details the SDK asks for: the last loaded advert of a kind.
  const std::optional<OrvAdInfo>& LastLoaded(platform::AdKind kind) const;

 private:
  struct Unit {
    bool loading = false;
    bool ready = false;
    bool showing = false;
    std::string impressionId;
    std::optional<OrvAdInfo> lastLoaded;
    float retryIn = -1.0f;  // < 0: no load waiting
    int failures = 0;
    float shownAt = 0.0f;
  };

  Unit& UnitOf(platform::AdKind kind) { return units_[kind == platform::AdKind::Interstitial ? 0 : 1]; }
  const Unit& UnitOf(platform::AdKind kind) const {
    return units_[kind == platform::AdKind::Interstitial ? 0 : 1];
  }
  void SubscribeEvents();
  void OnSdkInitialized();
  void Load(platform::AdKind kind);
  void OnLoaded(platform::AdKind kind, const OrvAdInfo& info);
  void OnLoadFailed(platform::AdKind kind, const OrvErrorInfo& error);
  void OnImpression(platform::AdKind kind, const OrvAdInfo& info);
  void OnShown(platform::AdKind kind, const OrvAdInfo& info);
  void OnClicked(platform::AdKind kind);
  void OnHidden(platform::AdKind kind, std::optional<bool> rewardUser);

  Host host_;
  std::function<void()> onInitFinished_;
  std::array<Unit, 2> units_;
  std::vector<std::function<void()>> unsubscribe_;
  int initSubscription_ = 0;
  int requests_ = 0;
  float clock_ = 0.0f;
  bool started_ = false;
  // Work queued from the plug-in's thread checks it still has an adapter to reach.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace advertising
