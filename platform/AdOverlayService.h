#pragma once

#include "platform/AdKind.h"
#include "platform/OnceCallback.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the "Advertisement" panel shows while an advert runs.
struct AdOverlayState {
  AdKind kind = AdKind::Interstitial;
  std::string placement;
  float remaining = 0.0f;  // countdown in seconds
  bool closeVisible = false;
  bool rewardEarned = false;
};

// Interstitial and rewarded adverts shown as in-game overlays, one at a time.
// Every Show gets exactly one answer, delivered from Tick (the main thread's
// frame), also when nothing could be shown.
class AdOverlayService {
 public:
  struct Settings {
    float interstitialCountdown = 3.0f;
    float rewardedCountdown = 5.0f;
    float answerTimeLimit = 5.0f;  // a show the network does not answer in time is "not shown"
  };

  struct Hooks {
    std::function<void(AdKind, const std::string&)> shown;
    std::function<void(AdKind, const std::string&, bool rewarded)> closed;
    std::function<void(AdKind, const std::string&)> showFailed;
  };

  AdOverlayService();
  explicit AdOverlayService(Settings settings);

  void SetAvailable(AdKind kind, bool available);
  bool IsAvailable(AdKind kind) const;
  void Script(AdKind kind, AdScript script);
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  void Show(AdKind kind, std::string placement, std::function<void(bool)> completion);
  // A show whose steps go to its own hooks instead of the service's (an advert
  // network's plug-in serving through the overlay).
  void Show(AdKind kind, std::string placement, std::function<void(bool)> completion, Hooks hooks);
  bool IsShowing() const { return current_.has_value(); }
  // The overlay's close button; ignored while it is hidden.
  void PressClose();
  void Tick(float deltaTime);

  const std::optional<AdOverlayState>& Overlay() const { return overlay_; }

  void ShowBanner() { bannerVisible_ = true; }
  void HideBanner() { bannerVisible_ = false; }
  bool BannerVisible() const { return bannerVisible_; }

 private:
  struct Running {
    AdKind kind;
    std::string placement;
    OnceCallback<bool> completion;
    std::optional<AdScript> script;
    float waited = 0.0f;  // time without an answer (NoAnswer only)
    Hooks hooks;
  };

  std::optional<AdScript> TakeScript(AdKind kind);
  void Open(Running& run);
  void Finish(bool result);
  void Defer(OnceCallback<bool> completion, bool result);
  void RunDue();
  float Countdown(AdKind kind) const;

  Settings settings_;
  Hooks hooks_;
  std::array<bool, 2> available_{true, true};
  std::array<std::deque<AdScript>, 2> scripts_;
  std::optional<Running> current_;
  std::optional<AdOverlayState> overlay_;
  std::vector<std::pair<OnceCallback<bool>, bool>> due_;
  bool bannerVisible_ = false;
};

}  // namespace platform
