#pragma once

#include "engine/tween/TweenOptions.h"

namespace engine {

// Handle to a single tween of a value. Made by TweenManager / Tweens and the Do* shortcuts.
class Tween final : public TweenOptions<Tween> {
 public:
  Tween() = default;

 private:
  using TweenOptions::TweenOptions;
  friend class TweenManager;
  friend class Sequence;
};

}  // namespace engine
