#pragma once

#include <cstdint>

namespace scene {

// When the collection tab is locked, unlocked or flagged. Kept apart from the
// bar's components so the thresholds can be checked without a scene.
struct NavBarLockRules {
  static constexpr std::int64_t UnlockFreeCash = 10000;

  // ShowNavBar(true): locked only while the player is still poor and has not
  // passed the upgrade board's tutorial.
  static bool LockCardsOnShow(std::int64_t freeCash, bool tutorialPending) {
    return freeCash <= UnlockFreeCash && tutorialPending;
  }

  // OpenMenu(MainMenu) unlocks the tab from this much free cash on.
  static bool UnlockCardsOnMainMenu(std::int64_t freeCash) { return freeCash >= UnlockFreeCash; }

  static bool CardsNotification(bool tutorialPending, bool upgradeNotification) {
    return tutorialPending || upgradeNotification;
  }
};

}  // namespace scene
