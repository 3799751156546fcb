/*
 * Keeps the sound and vibration switches in saved preferences and pushes them to the audio
 * listener and the device's haptics. Init applies both; each toggle handler saves the flipped
 * value, applies it, then plays the button click. Nothing is cached here, so the static getters
 * can be asked without a live instance.
 */
#include "shell/sound/GameSettingsMgr.h"

#include "shell/saved/PlayerPrefsX.h"
#include "shell/sound/SoundsMgr.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/Haptics.h"
#include "platform/Haptics.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace shell {

void GameSettingsMgr::Awake() { Agent = this; }

void GameSettingsMgr::OnDestroy() {
  // Another instance may have taken over Agent by now; it must stay registered.
  if (Agent.Get() == this) Agent.Reset();
}

bool GameSettingsMgr::IsSoundEnabled() { return PlayerPrefsX::GetBool(SoundEnabledPref, defaultSoundValue); }

bool GameSettingsMgr::IsHapticEnabled() {
  return PlayerPrefsX::GetBool(HapticEnabledPref, defaultHapticValue);
}

void GameSettingsMgr::Init() {
  UpdateHaptic();
  UpdateSound();
}

void GameSettingsMgr::UpdateSound() {
  engine::AudioListener::Current().SetVolume(IsSoundEnabled() ? 1.0f : 0.0f);
}

void GameSettingsMgr::UpdateHaptic() {
  // The device's service is the switch: requests still reach it, it ignores them while off.
  engine::Haptics::Current().SetService(platform::Haptics::Service());
  platform::Haptics::SetEnabled(IsHapticEnabled());
}

void GameSettingsMgr::PlayButtonSound() {
  if (SoundsMgr::Agent) SoundsMgr::Agent->PlayButton();
}

void GameSettingsMgr::HandleSoundToggle() {
  PlayerPrefsX::SetBool(SoundEnabledPref, !IsSoundEnabled());
  UpdateSound();
  // Comes after the volume change, so switching sound on is heard and switching it off is silent.
  PlayButtonSound();
}

void GameSettingsMgr::HandleHapticToggle() {
  PlayerPrefsX::SetBool(HapticEnabledPref, !IsHapticEnabled());
  UpdateHaptic();
  PlayButtonSound();
}

void GameSettingsMgr::ShowSettingsMenu() {
  if (settingsMenu) world().Instantiate(*settingsMenu, &transform()).SetActive(true);
  engine::Haptics::Current().Light();
  PlayButtonSound();
}

}  // namespace shell
