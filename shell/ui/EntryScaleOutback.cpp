/*
 * Scales an element up from StartScale and later back down to zero. Scale starts the entry
 * sequence and sets _started, without which Hide does nothing; OnEnable calls Scale only when
 * PlayOnEnable is set.
 */
#include "shell/ui/EntryScaleOutback.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "shell/ui/UiAnimationTimings.h"

namespace shell {

void EntryScaleOutback::Awake() { rect = GetComponent<engine::RectTransform>(); }

void EntryScaleOutback::OnEnable() {
  if (!PlayOnEnable) return;
  sequence.Kill();
  Scale();
}

void EntryScaleOutback::Scale() {
  rect = GetComponent<engine::RectTransform>();
  transform().SetLocalScale(StartScale);
  _started = true;
  sequence = engine::Tweens::CreateSequence().Insert(
      Delay, engine::DoScale(transform(), 1.0f, Duration).SetEase(engine::Ease::OutBack));
}

void EntryScaleOutback::Hide(std::function<void()> onComplete) {
  // onComplete is not called on this path, so a caller can't rely on it before the first Scale.
  if (!_started) return;
  // An entry still running would drive the same scale as the tween below.
  sequence.Kill();
  engine::DoScale(transform(), 0.0f, UiAnimationTimings::EntryHideDuration)
      .SetEase(engine::Ease::InBack)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

void EntryScaleOutback::CompleteSequence() { sequence.Complete(); }

}  // namespace shell
