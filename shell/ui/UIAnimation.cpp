/*
 * Plays the Animations entries one after another each time the component is enabled. OnEnable
 * raises OnStart, starts a timer routine and builds the sequence, for which MakeStep sets each
 * entry's start value and returns its tween. OnComplete comes from the timer, not from the
 * sequence, so ForceDisable has to stop both.
 */
#include "shell/ui/UIAnimation.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "shell/ui/UiAnimationTimings.h"

namespace shell {

void UIAnimation::OnEnable() {
  sequence.Kill();
  OnStart.Raise();
  // A rect assigned beforehand is kept. It stays empty when the object has none, which the
  // Position case in MakeStep allows for.
  if (!rect) rect = GetComponent<engine::RectTransform>();
  if (WaitAndTrigger.running()) StopRoutine(WaitAndTrigger);
  WaitAndTrigger = StartRoutine(WaitAndTriggerRoutine());
  sequence = engine::Tweens::CreateSequence().SetIgnoreTimeScale(IgnoreTimeScale);
  // MakeStep applies start values at once, while the sequence is still being built. With two Scale
  // entries, the second one's scaleStart is therefore what shows until the first tween takes over.
  for (const AnimatedProperties& p : Animations) {
    // An inactive step, such as a Fade with nothing to fade, is left out, but its LoopDelay is
    // still added.
    if (engine::Tween step = MakeStep(p); step.IsActive()) sequence.Append(step);
    sequence.AppendInterval(p.LoopDelay);
    // Loops belong to the whole sequence, so the last entry's settings win.
    sequence.SetLoops(p.LoopCount, p.LoopType).SetDelay(Delay);
  }
}

void UIAnimation::OnDisable() { ForceDisable(); }

void UIAnimation::ForceDisable() {
  sequence.Kill();
  if (WaitAndTrigger.running()) StopRoutine(WaitAndTrigger);
  WaitAndTrigger = {};
}

engine::Routine UIAnimation::WaitAndTriggerRoutine() {
  // The wait covers one Duration, not one per entry: with Delay 0.5, Duration 1 and three entries,
  // it ends after 1.5 seconds, when two entries are still to play.
  co_await engine::Wait(UiAnimationTimings::CompletionDelay(Delay, Duration));
  // Cleared before the event, so a listener that disables or re-enables this component doesn't
  // stop the routine that is calling it.
  WaitAndTrigger = {};
  OnComplete.Raise();
}

engine::Tween UIAnimation::MakeStep(const AnimatedProperties& p) {
  engine::Transform& t = transform();
  switch (p.AnimationType) {
    case AnimationType::Scale:
      t.SetLocalScale(p.scaleStart);
      return engine::DoScale(t, p.scaleEnd, Duration).SetEase(p.EaseType);
    case AnimationType::Position:
      // With a RectTransform the positions are anchored ones and z is dropped; without it they are
      // local positions.
      if (rect) {
        rect->SetAnchoredPosition({p.positionStart.x, p.positionStart.y});
        return engine::DoAnchorPos(*rect, {p.positionEnd.x, p.positionEnd.y}, Duration).SetEase(p.EaseType);
      }
      t.SetLocalPosition(p.positionStart);
      return engine::DoLocalMove(t, p.positionEnd, Duration).SetEase(p.EaseType);
    case AnimationType::Fade: {
      auto* group = GetComponent<engine::CanvasGroup>();
      auto* image = GetComponent<engine::Image>();
      if (image) {
        image->SetAlpha(p.fadeStart);
        // With a canvas group as well, the image fades on its own, outside the sequence.
        if (group) engine::DoFade(*image, p.fadeEnd, Duration).SetEase(p.EaseType);
      }
      // The group takes the place in the sequence when both components exist; an image takes it
      // only when alone.
      if (group) {
        group->SetAlpha(p.fadeStart);
        return engine::DoFade(*group, p.fadeEnd, Duration).SetEase(p.EaseType);
      }
      if (image) return engine::DoFade(*image, p.fadeEnd, Duration).SetEase(p.EaseType);
      return {};
    }
    case AnimationType::Rotate:
      t.SetRotation(engine::Quaternion::Euler(p.startRotation));
      return engine::DoRotate(
                 t, p.endRotation, Duration,
                 p.useShortestRotation ? engine::RotateMode::Fast : engine::RotateMode::FastBeyond360)
          .SetEase(p.EaseType);
    case AnimationType::PunchScale:
      t.SetLocalScale(p.punchScaleStart);
      return engine::DoPunchScale(t, p.punchScaleEnd, Duration, p.punchScaleVibration, p.punchScaleElasticity)
          .SetEase(p.EaseType);
    case AnimationType::PunchRotation:
      t.SetRotation(engine::Quaternion::Euler(p.punchRotationStart));
      return engine::DoPunchRotation(t, p.punchRotationEnd, Duration, p.punchRotationVibration,
                                     p.punchRotationElasticity)
          .SetEase(p.EaseType);
    case AnimationType::PunchPosition:
      t.SetLocalPosition(p.punchPositionStart);
      return engine::DoPunchPosition(t, p.punchPositionEnd, Duration, p.punchPositionVibration,
                                     p.punchPositionElasticity)
          .SetEase(p.EaseType);
  }
  // Reached for a type that has no case above; OnEnable then adds only the entry's interval.
  return {};
}

}  // namespace shell
