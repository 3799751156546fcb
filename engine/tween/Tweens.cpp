/*
 * Finds the current world's TweenManager, or logs an error and hands out one shared detached
 * manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

TweenManager& Tweens::Manager() {
  if (World* world = World::Current()) return world->System<TweenManager>();
  static TweenManager detached;
  Log::Error("tweens made without a world never run", "Tweens");
  return detached;
}

}  // namespace engine
