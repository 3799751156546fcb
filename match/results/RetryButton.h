#pragma once

#include "match/results/ScreenButton.h"

namespace match {

// Plays the level again after an interstitial; without a life left it opens
// the lives panel instead, and an online match is only ever closed from here.
class RetryButton : public ScreenButton {
 public:
  static constexpr const char* LevelFailedAd = "FS_LEVEL_FAILED";
  static constexpr const char* OnlineFailedAd = "FS_ONLINE_MATCH_FAILED";

  void HandleClick() override;
  static void Restart();
};

}  // namespace match
