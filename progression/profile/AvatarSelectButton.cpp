#include "progression/profile/AvatarSelectButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/lava/PlayerIcons.h"

namespace progression::AvatarSelector {

const LavaChallenge::PlayerIcon::PlayerIcons& AvatarSelectButton::Icons() const {
  return playerIcons != nullptr ? *playerIcons : LavaChallenge::PlayerIcon::PlayerIcons::Defaults();
}

void AvatarSelectButton::Init() {
  const engine::Ref<AvatarSelectButton> self(this);
  if (_avatar == 0) {
    _avatar = AvatarSelectMgr::OnAvatarSelected.Subscribe([self](int index) {
      if (self) self->OnAvatarSelected(index);
    });
    _frame = AvatarSelectMgr::OnFrameSelected.Subscribe([self](int index) {
      if (self) self->OnFrameSelected(index);
    });
  }
  if (thisBtn) {
    thisBtn->onClick.RemoveAllListeners();
    thisBtn->onClick.AddListener([] { AvatarSelectMgr::OnOpenAvatarMenu.Raise(); });
  }
  if (playerFlag) playerFlag->SetSprite(FlagData.GetFlag());
}

void AvatarSelectButton::OnDestroy() {
  AvatarSelectMgr::OnAvatarSelected.Unsubscribe(_avatar);
  AvatarSelectMgr::OnFrameSelected.Unsubscribe(_frame);
  if (thisBtn) thisBtn->onClick.RemoveAllListeners();
}

void AvatarSelectButton::OnAvatarSelected(int index) {
  if (avatarImg) avatarImg->SetSprite(Icons().Avatar(index));
}

void AvatarSelectButton::OnFrameSelected(int index) {
  if (frameImg) frameImg->SetSprite(Icons().Frame(index));
}

}  // namespace progression::AvatarSelector
