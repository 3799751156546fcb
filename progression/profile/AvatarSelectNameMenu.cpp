/*
 * Runs the name prompt: Show blocks input and arms the save button, and Save cleans the typed
 * text, announces it and closes through Hide.
 */
#include "progression/profile/AvatarSelectNameMenu.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/rules/ProfileRules.h"
#include "shell/NavBarEvents.h"

namespace progression::AvatarSelector {

void AvatarSelectNameMenu::Show() {
  gameObject().SetActive(true);
  shell::NavBarEvents::BlockInput.Raise(gameObject().name());
  if (!saveBtn) return;
  const engine::Ref<AvatarSelectNameMenu> self(this);
  saveBtn->onClick.RemoveAllListeners();
  saveBtn->onClick.AddListener([self] {
    if (self) self->Save();
  });
}

void AvatarSelectNameMenu::Save() {
  if (!nameInput) return;
  const std::string name = ProfileRules::CleanName(nameInput->text());
  if (name.empty()) return;
  // The name goes out before the profile is asked to open, so listeners hear it first.
  AvatarSelectMgr::OnNameSelected.Raise(name);
  AvatarSelectMgr::OnOpenAvatarMenu.Raise();
  Hide();
}

void AvatarSelectNameMenu::Hide() {
  // Must match the name Show blocked with, so the object may not be renamed while the menu is
  // open.
  shell::NavBarEvents::UnblockInput.Raise(gameObject().name());
  if (saveBtn) saveBtn->onClick.RemoveAllListeners();
  gameObject().SetActive(false);
}

}  // namespace progression::AvatarSelector
