#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Label;
class Transform;
class World;
}  // namespace engine

namespace progression::DailyReward {

// One day of the window's calendar: its number, locked ahead, a tick when
// its task was done, a cross when a playable day passed undone, and the crown
// of a task with a bigger reward. Today's cell is larger and, until done,
// pulses.
class DailyRewardGridItem : public engine::Component {
 public:
  static constexpr float TodayScale = 1.35f;
  static constexpr float PastAlpha = 0.7f;
  static constexpr float PulseGrowth = 0.05f;
  static constexpr float PulseHalfSeconds = 0.1f;

  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> lockedObj;
  engine::Ref<engine::GameObject> completedObj;
  engine::Ref<engine::GameObject> completedIcon;
  engine::Ref<engine::GameObject> failedIcon;
  engine::Ref<engine::Image> crown;

  // The cell template, off, under `parent`.
  static DailyRewardGridItem& BuildTemplate(engine::World& world, engine::Transform& parent);

  // `crownSprite` empty for none.
  void Init(int index, bool inPast, bool completed, bool isCurrentDay, const std::string& crownSprite,
            bool wasPlayable);
  bool IsCurrentDay() const { return _isCurrentDay; }
  bool IsCompleted() const { return _isCompleted; }

  void OnEnable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Pulse();

  bool _isCurrentDay = false;
  bool _isCompleted = false;
};

}  // namespace progression::DailyReward
