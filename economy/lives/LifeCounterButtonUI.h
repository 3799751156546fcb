#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CloneMap;
class GameObject;
class Label;
}  // namespace engine

namespace economy {

// The lives counter of the money room: the count, or an infinity badge while
// lives are unlimited. Its button opens the lives panel.
class LifeCounterButtonUI : public engine::Component {
 public:
  engine::Ref<engine::Label> lifeCountText;
  engine::Ref<engine::Button> buyLivesBtn;
  engine::Ref<engine::GameObject> infiniteLives;

  void UpdateUI();
  void OnLifeButtonClicked();

  void Awake() override;
  void OnEnable() override { UpdateUI(); }
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::EventToken _livesChanged = 0;
};

}  // namespace economy
