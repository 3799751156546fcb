#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Slider;
class Transform;
class World;
}  // namespace engine

namespace progression::Tessivar {

class MultiplierIcon;

// The streak multiplier on a slider from 0 (x1) to 1 (x5), with an icon per
// whole multiplier; every change animates from the value last shown.
class StreakSystemUI : public engine::Component {
 public:
  static constexpr float AnimationDelay = 0.5f;
  static constexpr float AnimationSeconds = 0.2f;

  engine::Ref<engine::Slider> _streakSlider;
  float _streak = 1;
  std::vector<engine::Ref<MultiplierIcon>> multiplierIcons;
  std::vector<engine::Ref<engine::GameObject>> _objectsToHide;
  float currentStreak = -1;

  static StreakSystemUI& Build(engine::World& world, engine::Transform& parent);

  void Init();
  void SetStreak(float streak);
  void DoAnimation(float delay);
  void OnSliderChange();

  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ShowSlider(float value);
};

}  // namespace progression::Tessivar
