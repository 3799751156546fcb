#include "progression/AvatarSelectMgr.h"

#include "shell/saved/Stores.h"

namespace progression {

int AvatarSelectMgr::GetSelectedAvatar() { return shell::Prefs().GetInt(SelectedAvatarKey, -1); }

int AvatarSelectMgr::GetSelectedFrame() { return shell::Prefs().GetInt(SelectedFrameKey, -1); }

std::string AvatarSelectMgr::GetSelectedName() { return shell::Prefs().GetString(SelectedNameKey, ""); }

void AvatarSelectMgr::Init() {
  OnAvatarSelected.Raise(GetSelectedAvatar());
  OnFrameSelected.Raise(GetSelectedFrame());
  OnNameSelected.Raise(GetSelectedName());
}

}  // namespace progression
