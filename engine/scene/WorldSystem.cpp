/*
 * Binds each system to the current world before its derived constructor runs.
 */
#include "engine/scene/WorldSystem.h"

#include "engine/scene/World.h"

namespace engine {

WorldSystem::WorldSystem() : world_(World::Current()) {}

}  // namespace engine
