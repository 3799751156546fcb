/*
 * Restarts an endless badge movement whenever the object is enabled.
 */
#include "shell/ui/NotificationAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "shell/ui/UiAnimationTimings.h"

namespace shell {

void NotificationAnimation::OnEnable() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  using namespace UiAnimationTimings;
  // The loop below never ends by itself, so enabling again would otherwise add a second tween to
  // the same rect.
  engine::Tweens::Kill(rect);
  rect->SetAnchoredPosition({BadgeX, BadgeTopY});
  // BadgeDrop is an offset because of SetRelative: y goes from 100 to 50 and back, 0.3 seconds
  // each way.
  engine::DoAnchorPosY(*rect, BadgeDrop, BadgeHalfPeriod)
      .SetRelative()
      .SetEase(engine::Ease::InQuad)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetIgnoreTimeScale();
}

}  // namespace shell
