#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CloneMap;
class Label;
}  // namespace engine

namespace match {

// Makes a label's letters vanish, then pop back in one after another, each
// with a short bounce: after two pauses of `interval`, letter k fades in at
// interval + (2k + 1) * animationDelay and bounces from interval + (2k + 2) * animationDelay.
class TextAnimator : public engine::Component {
 public:
  float animationTime = 0.1f;
  float animationDelay = 0.05f;
  engine::Ref<engine::Label> text;

  void PlayAnimation(float interval);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Sequence _hide;
  engine::Sequence _reveal;
};

}  // namespace match
