/*
 * Finds the current world's cursor, or a shared detached one without a world.
 */
#include "engine/input/Cursor.h"

#include "engine/scene/World.h"

namespace engine {

Cursor& Cursor::Current() {
  if (World* world = World::Current()) return world->System<Cursor>();
  static Cursor detached;
  return detached;
}

}  // namespace engine
