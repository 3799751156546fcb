/*
 * Holds the settings and state of a scale-in and scale-out animation that is started by a call or
 * by enabling the object.
 */
#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "shell/ui/UiAnimationTimings.h"

namespace engine {
class RectTransform;
}

namespace shell {

// Pops an element in from StartScale to full size, and out again.
class EntryScaleOutback : public engine::Component {
 public:
  engine::Vector3 StartScale{0, 0, 0};
  // Where in the sequence the scale tween is inserted; StartScale is already applied during this
  // wait.
  float Delay = UiAnimationTimings::EntryDelay;
  float Duration = UiAnimationTimings::EntryDuration;
  bool PlayOnEnable = false;

  void Scale();
  void Hide(std::function<void()> onComplete);
  void CompleteSequence();

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Sequence sequence;
  engine::Ref<engine::RectTransform> rect;
  // Set by Scale and not cleared by Hide.
  bool _started = false;
};

}  // namespace shell
