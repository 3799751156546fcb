#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Transform;
class World;
}  // namespace engine

namespace progression::DailyReward {

// The daily tasks' entry button: a gauge of the day's progress and a badge
// once it is full. It switches itself off whenever it is switched on; the
// window is opened by the screen that owns the feature.
class DailyRewardButton : public engine::Component {
 public:
  static constexpr float FillSeconds = 0.5f;

  engine::Ref<engine::GameObject> notification;
  engine::Ref<engine::GameObject> progress;
  engine::Ref<engine::Image> progressImage;
  engine::Ref<engine::GameObject> timer;

  static DailyRewardButton& Build(engine::World& world, engine::Transform& parent);

  void UpdateProgress(float fraction);
  void DeactivateNotification();

  void OnEnable() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression::DailyReward
