/*
 * Walks the world's objects, keeps the active cubes and describes each by its position, colour and
 * plane.
 */
#include "online/nettest/CubeList.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace online {

std::vector<std::string> CubeList(const engine::World& world) {
  std::vector<std::string> cubes;
  for (const auto& object : world.objects()) {
    // The template cube has this name too, but it stays inactive and so is left out.
    if (object->name() != "NetCube" || !object->activeInHierarchy()) continue;
    const engine::Vector3 p = object->transform().position();
    const engine::Color c = object->GetComponent<engine::MeshRenderer>()->material().color();
    // The comparison is exact, which works because SetCubeColor sets these same components.
    const std::string colour = c == engine::Color{1, 0, 0, 1}   ? "red"
                               : c == engine::Color{0, 1, 0, 1} ? "green"
                                                                : "uncoloured";
    // The casts drop any fraction: a red cube at (2.9, 1, 0) is listed as "2,1 red".
    cubes.push_back(std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) +
                    " " + colour + (p.z == 0.0f ? "" : " off the grid"));
  }
  std::sort(cubes.begin(), cubes.end());
  return cubes;
}

}  // namespace online
