#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace shell {

// The saved sound and vibration switches, applied at start-up and flipped
// from the settings panel.
class GameSettingsMgr : public engine::Component {
 public:
  static constexpr const char* SoundEnabledPref = "SoundEnabledPref";
  static constexpr const char* HapticEnabledPref = "HapticEnabledPref";
  static constexpr bool defaultSoundValue = true;
  static constexpr bool defaultHapticValue = false;

  static inline engine::Ref<GameSettingsMgr> Agent;

  // Template of the settings panel; each opening makes a new copy.
  engine::Ref<engine::GameObject> settingsMenu;

  void Awake() override;
  void OnDestroy() override;

  void Init();
  static bool IsSoundEnabled();
  static bool IsHapticEnabled();
  void UpdateSound();
  void UpdateHaptic();
  void HandleSoundToggle();
  void HandleHapticToggle();
  void ShowSettingsMenu();

 private:
  static void PlayButtonSound();
};

}  // namespace shell
