#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace match {

// One icon of the slaps counter: locked until its slap is earned, then open
// and a little larger.
class SlapsCountContent : public engine::Component {
 public:
  static constexpr float kOpenedScale = 1.2f;

  engine::Ref<engine::GameObject> contentLocked;
  engine::Ref<engine::GameObject> contentOpened;

  void Init(bool isComplete);
  bool IsComplete() const { return contentOpened && contentOpened->activeSelf(); }

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace match
