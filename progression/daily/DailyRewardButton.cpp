#include "progression/daily/DailyRewardButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "shell/SceneKit.h"

namespace progression::DailyReward {

DailyRewardButton& DailyRewardButton::Build(engine::World& world, engine::Transform& parent) {
  using shell::SceneKit;
  engine::GameObject& object =
      SceneKit::Hidden(SceneKit::Panel(world, "DailyRewardButton", parent, {160, 160}));
  auto& button = object.AddComponent<DailyRewardButton>();
  engine::Image& gauge = SceneKit::Picture(world, "Progress", object.transform(), {140, 20});
  gauge.type = engine::ImageType::Filled;
  gauge.SetFillAmount(0);
  gauge.raycastTarget = false;
  button.progress = &gauge.gameObject();
  button.progressImage = &gauge;
  button.notification =
      &SceneKit::Hidden(SceneKit::Panel(world, "Notification", object.transform(), {40, 40}));
  button.timer = &SceneKit::Panel(world, "Timer", object.transform(), {140, 40});
  return button;
}

void DailyRewardButton::OnEnable() { gameObject().SetActive(false); }

void DailyRewardButton::UpdateProgress(float fraction) {
  if (progressImage) engine::DoFillAmount(*progressImage, fraction, FillSeconds);
  if (fraction < 1) return;
  if (timer) timer->SetActive(false);
  if (progress) progress->SetActive(false);
  if (notification) notification->SetActive(true);
}

void DailyRewardButton::DeactivateNotification() {
  if (notification) notification->SetActive(false);
}

void DailyRewardButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(notification);
  map.Remap(progress);
  map.Remap(progressImage);
  map.Remap(timer);
}

}  // namespace progression::DailyReward
