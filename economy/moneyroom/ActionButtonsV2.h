#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CloneMap;
class GameObject;
}  // namespace engine

namespace economy {

// The money room's start buttons: the bot match, and the online match whose
// button is locked until the player's level is above 5.
class ActionButtonsV2 : public engine::Component {
 public:
  static constexpr int PvPFromLevel = 6;

  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Button> unlockedPVPButton;
  engine::Ref<engine::GameObject> lockedPVPButton;
  // The online pre-game page that the unlocked button opens.
  engine::Ref<engine::GameObject> PvPMenuMgr;

  // For the screen that owns the group: the start button runs startGame.
  void Init(std::function<void()> startGame);

  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace economy
