#include "match/results/RetryBaseButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace match {

void RetryBaseButton::Awake() {
  BaseButton::Awake();
  SetY(YPosDown());
}

void RetryBaseButton::OnClick() { BaseButton::OnClick(); }

void RetryBaseButton::SetY(float y) { transform().SetLocalPosition({0, y, 0}); }

void RetryBaseButton::UpdateButton(std::function<void()> action) {
  if (!action) {
    engine::Log::Warning("a timed offer needs an action for its end; not shown", "RetryBaseButton");
    return;
  }
  isClicked = false;
  if (fillImage) fillImage->SetFillAmount(1);
  onComplete = std::move(action);
  StartSlide(ShowRoutine(), YPosCenter());
}

void RetryBaseButton::Hide() { StartSlide(Slide(YPosCenter(), YPosDown()), YPosDown()); }

void RetryBaseButton::StartSlide(engine::Routine routine, float endY) {
  StopRoutine(_slide);
  // A button switched off cannot run routines: it simply stands where the slide ends.
  if (!isActiveAndEnabled()) {
    SetY(endY);
    return;
  }
  _slide = StartRoutine(std::move(routine));
}

engine::Routine RetryBaseButton::Slide(float from, float to) {
  float t = 0;
  while (t < 1) {
    SetY(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
    t += engine::Time::deltaTime() / SlideSeconds;
    co_await engine::NextFrame();
  }
  SetY(to);
}

engine::Routine RetryBaseButton::ShowRoutine() {
  co_await Slide(YPosDown(), YPosCenter());
  const engine::Ref<RetryBaseButton> self(this);
  const engine::Ref<engine::Image> fill = fillImage;
  tween = engine::Tweens::Value<float>(1.0f, 0.0f, HideTime(),
                                       [fill](float amount) {
                                         if (fill) fill->SetFillAmount(amount);
                                       })
              .SetEase(engine::Ease::Linear)
              .SetTarget(*this)
              .OnComplete([self] {
                if (!self) return;
                if (self->onComplete) self->onComplete();
                self->Hide();
              });
}

void RetryBaseButton::RemapReferences(const engine::CloneMap& map) {
  BaseButton::RemapReferences(map);
  map.Remap(fillImage);
}

}  // namespace match
