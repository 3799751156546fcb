#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace progression {

// The tweens of a component's own world. Clicks and platform callbacks also
// arrive between frames, when no world is current for engine::Tweens.
inline engine::TweenManager& TweensOf(const engine::Component& component) {
  return component.world().System<engine::TweenManager>();
}

}  // namespace progression
