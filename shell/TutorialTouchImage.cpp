#include "shell/TutorialTouchImage.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "shell/UiAnimationTimings.h"

namespace shell {

void TutorialTouchImage::Pulse() {
  const float s = UiAnimationTimings::TouchPulseScale(engine::Time::time());
  transform().SetLocalScale({s, s, s});
}

}  // namespace shell
