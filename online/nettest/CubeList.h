#pragma once

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace online {

// The network test scene's cubes on one peer, as "x,y colour" ("red", "green" or
// "uncoloured", and " off the grid" for a cube that left the grid's plane), sorted,
// so two peers that agree give the same list.
std::vector<std::string> CubeList(const engine::World& world);

}  // namespace online
