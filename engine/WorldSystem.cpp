/*
 * Ties a new system to the world current at construction.
 */
#include "engine/WorldSystem.h"

#include "engine/World.h"

namespace engine {

WorldSystem::WorldSystem() : world_(World::Current()) {}

}  // namespace engine
