#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace shell {

class GameSystem;

// The few calls the scene root and its managers make into services that
// other parts of the game provide, gathered in one place so each is wired
// to its owner once.
struct SceneServices {
  static void InitWallet(GameSystem& root);
  static void InitVisual(GameSystem& root);
  static void InitNewVisual(GameSystem& root, bool isNewVisualEnabled, bool isGrayVisualEnabled);
  static void InitSettingsAndSound(GameSystem& root);
  static void SetCursorVisible(bool visible);

  static std::string Translate(const std::string& key);
  static void LightHaptic();
  static void PlayButtonSound();
  static void TrackOpenShop();
  // Suspends the board's touch input (the shop, the booster unlock prompt);
  // the board reads the same flag as MainService::TouchLocked.
  static void LockBoardTouch(bool locked);
  static inline bool boardTouchLocked = false;
  static void UnlockAchievement(const char* id);
};

}  // namespace shell
