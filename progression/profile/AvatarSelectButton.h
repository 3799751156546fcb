#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/FlagData.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace progression::LavaChallenge::PlayerIcon {
struct PlayerIcons;
}

namespace progression::AvatarSelector {

// The profile button on the money room: the chosen avatar in its frame and the
// player's flag. A click opens the profile.
class AvatarSelectButton : public engine::Component {
 public:
  engine::Ref<engine::Button> thisBtn;
  engine::Ref<engine::Image> frameImg;
  engine::Ref<engine::Image> avatarImg;
  const LavaChallenge::PlayerIcon::PlayerIcons* playerIcons = nullptr;  // the shipped tables when unset
  engine::Ref<engine::Image> playerFlag;
  progression::FlagData FlagData = progression::FlagData::Defaults();

  void Init();
  void OnAvatarSelected(int index);
  void OnFrameSelected(int index);

  void OnDestroy() override;

 private:
  const LavaChallenge::PlayerIcon::PlayerIcons& Icons() const;

  engine::EventToken _avatar = 0;
  engine::EventToken _frame = 0;
};

}  // namespace progression::AvatarSelector
