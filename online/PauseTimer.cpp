#include "online/PauseTimer.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace online {

void PauseTimer::Show(bool isPaused) {
  gameObject().SetActive(isPaused);
  if (!isPaused || !slider) return;
  KillFill();
  slider->SetFillAmount(1.0f);
  const engine::Ref<PauseTimer> self(this);
  engine::DoFillAmount(*slider, 0.0f, Seconds).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (self) self->gameObject().SetActive(false);
  });
}

void PauseTimer::KillFill() {
  if (!slider) return;
  slider->world().System<engine::TweenManager>().Kill(slider.Get());
}

void PauseTimer::RemapReferences(const engine::CloneMap& map) { map.Remap(slider); }

}  // namespace online
