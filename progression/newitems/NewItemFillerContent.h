#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Transform;
class World;
}  // namespace engine

namespace progression {

// One part of the new-items bar: a fill image and the item it unlocks.
//   incomplete: the item hidden; the fill follows the part's progress
//   MarkComplete: item shown; 0.7 s later fades in (0.2 s); 1 s after the
//                 mark it pulses to 1.5 and back (0.2 s each way)
//   MarkIncomplete: item fades out (0.2 s), then hidden
class NewItemFillerContent : public engine::Component {
 public:
  // The fill image's frame leaves the bottom and top of the picture
  // uncovered: an empty part shows 0.17, a full one 0.91.
  static constexpr float EmptyFill = 0.17f;
  static constexpr float FullFill = 0.91f;
  static constexpr float FadeInDelay = 0.7f;
  static constexpr float FadeTime = 0.2f;
  static constexpr float PulseDelay = 1.0f;
  static constexpr float PulseScale = 1.5f;
  static constexpr float PulseTime = 0.2f;

  engine::Ref<engine::Image> fillerContent;
  engine::Ref<engine::CanvasGroup> contentUnlocked;

  // A part at `position` under `column`.
  static NewItemFillerContent& Build(engine::World& world, engine::Transform& column, std::string name,
                                     engine::Vector2 position);

  void Init(bool isComplete);
  void SetProgress(float value);
  void MarkComplete();
  void MarkIncomplete();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void StopAnimations();
};

}  // namespace progression
