/*
 * Saves the player's avatar, frame and name and connects the profile's views through static
 * events. When a choice is announced, the handler here writes it to the prefs and saves at once,
 * and the getters read it back. Init sets up the views, subscribes, and only then announces the
 * saved values.
 */
#include "progression/AvatarSelectMgr.h"

#include "engine/core/Log.h"
#include "progression/lava/PlayerIcons.h"
#include "progression/profile/AvatarSelectButton.h"
#include "progression/profile/AvatarSelectMainScreen.h"
#include "progression/profile/AvatarSelectNameMenu.h"
#include "progression/rules/ProfileRules.h"
#include "shell/NavBarEvents.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

using LavaChallenge::PlayerIcon::PlayerIcons;

void Save() {
  if (const auto saved = shell::Prefs().Save(); !saved)
    engine::Log::Warning("profile not saved: " + saved.error().message, "AvatarSelect");
}

// A key never written reads as -1, the value for no choice.
int Clamped(const char* key, std::size_t tableSize) {
  return ProfileRules::ClampIndex(shell::Prefs().GetInt(key, -1), static_cast<int>(tableSize));
}

}  // namespace

int AvatarSelectMgr::GetSelectedAvatar() {
  return Clamped(SelectedAvatarKey, PlayerIcons::Defaults().PlayerIconsSprites.size());
}

int AvatarSelectMgr::GetSelectedFrame() {
  return Clamped(SelectedFrameKey, PlayerIcons::Defaults().PlayerIconBackSprites.size());
}

std::string AvatarSelectMgr::GetSelectedName() { return shell::Prefs().GetString(SelectedNameKey, ""); }

void AvatarSelectMgr::Init() {
  if (avatarSelectButton) avatarSelectButton->Init();
  if (avatarSelectMainScreen) avatarSelectMainScreen->Init();
  // The token doubles as a flag, so a second Init does not subscribe twice.
  if (_open == 0) {
    // The static events can outlive this component, hence the Ref tested in each handler.
    const engine::Ref<AvatarSelectMgr> self(this);
    _open = OnOpenAvatarMenu.Subscribe([self] {
      if (self) self->OpenAvatarMenu();
    });
    _name = OnNameSelected.Subscribe([self](const std::string& name) {
      if (self) self->NameSelected(name);
    });
    _avatar = OnAvatarSelected.Subscribe([self](int index) {
      if (self) self->AvatarSelected(index);
    });
    _frame = OnFrameSelected.Subscribe([self](int index) {
      if (self) self->FrameSelected(index);
    });
  }
  // These events also reach the handlers subscribed above, so an index changed by the clamp is
  // written back in its new form.
  if (const int avatar = GetSelectedAvatar(); avatar >= 0) OnAvatarSelected.Raise(avatar);
  if (const int frame = GetSelectedFrame(); frame >= 0) OnFrameSelected.Raise(frame);
  if (const std::string name = GetSelectedName(); !name.empty()) OnNameSelected.Raise(name);
}

void AvatarSelectMgr::OnDestroy() {
  OnOpenAvatarMenu.Unsubscribe(_open);
  OnNameSelected.Unsubscribe(_name);
  OnAvatarSelected.Unsubscribe(_avatar);
  OnFrameSelected.Unsubscribe(_frame);
}

void AvatarSelectMgr::OpenAvatarMenu() {
  shell::NavBarEvents::BlockInput.Raise(BlockSource);
  // Without a name the player is asked for one first; the main screen opens only once a name is
  // saved.
  if (GetSelectedName().empty()) {
    if (avatarSelectNameMenu) avatarSelectNameMenu->Show();
  } else if (avatarSelectMainScreen) {
    avatarSelectMainScreen->Show();
  }
}

void AvatarSelectMgr::AvatarSelected(int index) {
  shell::Prefs().SetInt(SelectedAvatarKey, index).IgnoreError();
  Save();
}

void AvatarSelectMgr::FrameSelected(int index) {
  shell::Prefs().SetInt(SelectedFrameKey, index).IgnoreError();
  Save();
}

void AvatarSelectMgr::NameSelected(const std::string& name) {
  shell::Prefs().SetString(SelectedNameKey, name).IgnoreError();
  Save();
}

}  // namespace progression
