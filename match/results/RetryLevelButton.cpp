#include "match/results/RetryLevelButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace match {

void RetryLevelButton::UpdateButton(std::function<void()> action) {
  if (!action) {
    RetryBaseButton::UpdateButton({});  // refused there, with its warning
    return;
  }
  RetryBaseButton::UpdateButton(std::move(action));
  if (!heart) return;
  engine::Tweens::Kill(heart.Get());
  const engine::Ref<engine::Transform> pulsing = heart;
  engine::DoScale(*heart, 1.1f, PulseSeconds).SetEase(engine::Ease::Linear).OnComplete([pulsing] {
    if (!pulsing) return;
    engine::DoScale(*pulsing, 0.9f, PulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  });
}

void RetryLevelButton::Hide() {
  if (OnHide) OnHide();
  RetryBaseButton::Hide();
  if (!heart) return;
  engine::Tweens::Kill(heart.Get());
  engine::DoScale(*heart, 1.0f, 0.1f);
}

void RetryLevelButton::RemapReferences(const engine::CloneMap& map) {
  RetryBaseButton::RemapReferences(map);
  map.Remap(heart);
}

}  // namespace match
