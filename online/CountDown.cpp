#include "online/CountDown.h"

#include <string>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Label.h"

namespace online {

void CountDown::OnEnable() {
  if (!counter) counter = GetComponent<engine::Label>();
  StartCountdown();
}

void CountDown::StartCountdown() {
  KillTweens();
  ShowNumber(seconds);
}

void CountDown::ShowNumber(int number) {
  _shown = number;
  if (!counter) return;
  engine::Label& label = *counter;
  label.SetText(std::to_string(number));
  label.transform().SetLocalScale({1, 1, 1});
  label.SetAlpha(1);
  engine::DoScale(label.transform(), GrownScale, StepSeconds);
  const engine::Ref<CountDown> self(this);
  engine::DoFade(label, 0, StepSeconds).OnComplete([self, number] {
    if (self && number - 1 > 0) self->ShowNumber(number - 1);
  });
}

void CountDown::KillTweens() {
  if (!counter) return;
  // The shortcuts run in the label's world, tagged with its transform and its graphic.
  engine::TweenManager& tweens = counter->world().System<engine::TweenManager>();
  tweens.Kill(&counter->transform());
  tweens.Kill(static_cast<const engine::Graphic*>(counter.Get()));
}

void CountDown::RemapReferences(const engine::CloneMap& map) { map.Remap(counter); }

}  // namespace online
