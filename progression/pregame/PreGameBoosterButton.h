#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/PreGameBoosterSelection.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace progression {

// One booster of the pre-game screen: a click picks it (paying its coins) or
// takes it back (refunding them).
class PreGameBoosterButton : public engine::Component {
 public:
  progression::PreGameBoosterType PreGameBoosterType = progression::PreGameBoosterType::X2Score;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Label> BoosterPriceTxt;
  int BoosterPrice = 0;
  engine::Ref<engine::GameObject> price;       // the price badge
  engine::Ref<engine::GameObject> checkPoint;  // the tick
  bool isSelected = false;

  void Init();
  void Click();
  void CheckClickedStatus();
  // Unpicked, as a new showing of the screen starts.
  void Clear();

 private:
  void ShowState();
};

}  // namespace progression
