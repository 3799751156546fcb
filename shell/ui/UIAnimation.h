#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Sequence.h"
#include "shell/ui/AnimatedProperties.h"
#include "shell/ui/UiAnimationTimings.h"

namespace engine {
class RectTransform;
}

namespace shell {

// A sequence of tweens an element plays by itself whenever it is switched on.
// OnComplete is raised Delay + Duration after that, unless it is switched off
// first.
class UIAnimation : public engine::Component {
 public:
  float Delay = 0;
  float Duration = UiAnimationTimings::UIAnimationDefaultDuration;
  bool IgnoreTimeScale = false;
  std::vector<AnimatedProperties> Animations;
  engine::Ref<engine::RectTransform> rect;
  engine::Event<> OnStart;
  engine::Event<> OnComplete;

  void ForceDisable();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine WaitAndTriggerRoutine();
  engine::Tween MakeStep(const AnimatedProperties& p);

  engine::Sequence sequence;
  engine::RoutineHandle WaitAndTrigger;
};

}  // namespace shell
