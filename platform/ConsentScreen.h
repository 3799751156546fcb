#pragma once

#include "platform/OnceCallback.h"

#include <functional>

namespace platform {

// The consent and privacy-settings screen. Consent starts granted on the
// desktop; the screen lets the player change it.
class ConsentScreen {
 public:
  void Show(std::function<void()> onClosed = {});
  bool IsOpen() const { return open_; }
  void SetAdsConsent(bool granted) { adsConsent_ = granted; }
  void SetAnalyticsConsent(bool granted) { analyticsConsent_ = granted; }
  void Close();

  bool AdsConsentGranted() const { return adsConsent_; }
  bool AnalyticsConsentGranted() const { return analyticsConsent_; }

 private:
  bool open_ = false;
  bool adsConsent_ = true;
  bool analyticsConsent_ = true;
  OnceCallback<> onClosed_;
};

}  // namespace platform
