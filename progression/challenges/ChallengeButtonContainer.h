#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
class World;
}  // namespace engine

namespace progression {

// One row of the challenge list: the number, and either the stars earned
// with the open button, or the lock with the level that opens it.
class ChallengeButtonContainer : public engine::Component {
 public:
  int ChallengeId = 0;
  engine::Ref<engine::GameObject> lockedContent;
  engine::Ref<engine::Button> openButton;
  engine::Ref<engine::Label> numberOutput;
  engine::Ref<engine::Label> availableAtOutput;
  std::vector<engine::Ref<engine::GameObject>> stars;

  // The row template, off, under `parent`.
  static ChallengeButtonContainer& BuildTemplate(engine::World& world, engine::Transform& parent);

  void Init(int challengeId);
  // How a challenge starts is left to its screen: the row only answers with a pulse.
  void HandleOpen();

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression
