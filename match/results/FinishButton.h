#pragma once

#include "match/results/ScreenButton.h"

namespace match {

// Leaves the result screen for the money room, with an interstitial once the
// player is past the first levels or after an online match.
class FinishButton : public ScreenButton {
 public:
  static constexpr const char* LevelCompletedAd = "FS_LEVEL_COMPLETED";
  static constexpr const char* OnlineWinAd = "FS_ONLINE_MATCH_WIN";

  void HandleClick() override;
  static void CloseAndFinish();
};

}  // namespace match
