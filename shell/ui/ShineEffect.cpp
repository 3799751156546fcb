/*
 * Loops a UIShine's location from 1 to 0 while enabled; SetActive separately switches its drawing.
 * Both get it through Shine, which looks it up when the stored reference is empty.
 */
#include "shell/ui/ShineEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "shell/ui/UIShine.h"
#include "shell/ui/UiAnimationTimings.h"

namespace shell {

UIShine* ShineEffect::Shine() {
  if (!shine) shine = GetComponent<UIShine>();
  return shine.Get();
}

void ShineEffect::SetActive(bool active) {
  if (UIShine* s = Shine()) s->effectEnabled = active;
}

void ShineEffect::OnEnable() {
  UIShine* s = Shine();
  if (!s) return;
  s->location = 1;
  // The tween callback captures this Ref rather than the component or a raw pointer, and tests it
  // at each step before writing.
  const engine::Ref<UIShine> target = shine;
  shineTween = engine::Tweens::Value(1.0f, 0.0f, UiAnimationTimings::ShineEffectDuration, [target](float v) {
                 if (target) target->location = v;
               }).SetLoops(-1, engine::LoopType::Restart);
}

void ShineEffect::OnDisable() { shineTween.Kill(true); }

}  // namespace shell
