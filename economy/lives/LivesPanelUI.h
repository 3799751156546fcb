#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class CloneMap;
class GameObject;
class Image;
class Label;
class Transform;
class World;
}  // namespace engine

namespace economy {

// The lives panel: a heart per life, the time to the next one, and a button
// that buys the missing lives for coins. Made from a template each time it is
// opened and destroyed when closed.
class LivesPanelUI : public engine::Component {
 public:
  static constexpr float PopSeconds = 0.3f;
  static constexpr float TimerSeconds = 1.0f;
  static constexpr const char* PanelName = "LivesPanel";
  static constexpr const char* TemplateName = "LivesPanelTemplate";

  engine::Ref<engine::GameObject> timerObj;
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::Transform> heartsPanelRoot;
  std::vector<engine::Ref<engine::Image>> lifeIcons;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Label> buyAmountText;
  engine::Ref<engine::Label> heartAmountText;
  engine::Ref<engine::Button> closeBtn;

  // The panel's template under `canvas`, switched off, with `hearts` hearts.
  static LivesPanelUI& BuildTemplate(engine::World& world, engine::Transform& canvas, int hearts = 5);

  void Show();
  void Hide();
  void UpdateUI();
  void UpdateTimerOnly();
  void OnBuyButtonPressed();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine Tick();

  engine::EventToken _buyClick = 0;
  engine::EventToken _closeClick = 0;
  engine::EventToken _livesChanged = 0;
};

}  // namespace economy
