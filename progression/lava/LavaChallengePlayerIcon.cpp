#include "progression/lava/LavaChallengePlayerIcon.h"

#include "engine/math/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "progression/lava/PlayerIcons.h"
#include "shell/SceneKit.h"

namespace progression::LavaChallenge::PlayerIcon {

LavaChallengePlayerIcon& LavaChallengePlayerIcon::Build(engine::World& world, engine::Transform& parent) {
  engine::Image& back = shell::SceneKit::Picture(world, "LavaPlayerIcon", parent, {Size, Size});
  back.raycastTarget = false;
  auto& icon = back.gameObject().AddComponent<LavaChallengePlayerIcon>();
  icon.PlayerIconBack = &back;
  engine::Image& face =
      shell::SceneKit::Picture(world, "Avatar", back.transform(), {Size * 0.72f, Size * 0.72f});
  face.raycastTarget = false;
  icon.PlayerIcon = &face;
  icon.Group = &back.gameObject().AddComponent<engine::CanvasGroup>();
  icon.Load(0, 0, 0);
  back.gameObject().SetActive(false);
  return icon;
}

void LavaChallengePlayerIcon::Load(int playerIcon, int playerIconBack, int /*layer*/) {
  const PlayerIcons& icons = Icons != nullptr ? *Icons : PlayerIcons::Defaults();
  if (playerIcon < 0 || playerIconBack < 0) {
    playerIcon = engine::Random::Range(0, static_cast<int>(icons.PlayerIconsSprites.size()));
    playerIconBack = engine::Random::Range(0, static_cast<int>(icons.PlayerIconBackSprites.size()));
  }
  if (PlayerIcon) PlayerIcon->SetSprite(icons.Avatar(playerIcon));
  if (PlayerIconBack) PlayerIconBack->SetSprite(icons.Frame(playerIconBack));
}

void LavaChallengePlayerIcon::RemapReferences(const engine::CloneMap& map) {
  map.Remap(PlayerIcon);
  map.Remap(PlayerIconBack);
  map.Remap(Group);
}

}  // namespace progression::LavaChallenge::PlayerIcon
