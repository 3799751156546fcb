#pragma once

namespace shell {

// Currency hooks of rewarded interstitials; the game derives nothing from it.
class RewardedInterstitialCallbacks {
 public:
  virtual ~RewardedInterstitialCallbacks() = default;
  virtual void AddSoftCurrency(int amount) = 0;
  virtual void AddHardCurrency(int amount) = 0;
  virtual int GetSoftCurrency() const = 0;
  virtual int GetHardCurrency() const = 0;
};

}  // namespace shell
