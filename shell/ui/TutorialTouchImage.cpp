/*
 * Derives a uniform scale from the engine's time, so the pulse keeps no state of its own.
 */
#include "shell/ui/TutorialTouchImage.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "shell/ui/UiAnimationTimings.h"

namespace shell {

void TutorialTouchImage::Pulse() {
  // At 0.5 seconds the scale is 1.2; at 1 second it is back to 1.
  const float s = UiAnimationTimings::TouchPulseScale(engine::Time::time());
  transform().SetLocalScale({s, s, s});
}

}  // namespace shell
