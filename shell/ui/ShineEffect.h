#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace shell {

class UIShine;

// Runs a button's shine highlight while it is on.
class ShineEffect : public engine::Component {
 public:
  void SetActive(bool active);

  void OnEnable() override;
  void OnDisable() override;

 private:
  UIShine* Shine();

  engine::Ref<UIShine> shine;
  engine::Tween shineTween;
};

}  // namespace shell
