#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Transform;
class World;
}  // namespace engine

namespace progression::LavaChallenge::PlayerIcon {

struct PlayerIcons;

// One player of the lava run: an avatar picture inside a frame.
class LavaChallengePlayerIcon : public engine::Component {
 public:
  static constexpr float Size = 90;

  const PlayerIcons* Icons = nullptr;  // the shared tables; the shipped ones when unset
  engine::Ref<engine::Image> PlayerIcon;
  engine::Ref<engine::Image> PlayerIconBack;
  engine::Ref<engine::CanvasGroup> Group;

  // The icon template, switched off, under `parent`.
  static LavaChallengePlayerIcon& Build(engine::World& world, engine::Transform& parent);

  // Shows the avatar and frame at these indexes (clamped into the tables); when either
  // is negative, both are drawn at random. `layer` is not used.
  virtual void Load(int playerIcon, int playerIconBack, int layer);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression::LavaChallenge::PlayerIcon
