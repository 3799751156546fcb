#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

class GameObject;
class Transform;
class World;

// The built-in shapes at unit size: a sphere of diameter 1, a capsule and a cylinder 2
// high, a unit cube, a 10 x 10 plane facing up and a unit quad facing -z.
struct Primitives {
  static std::shared_ptr<Mesh> CreateMesh(PrimitiveType type);
  // An object with a MeshFilter holding the shape, a MeshRenderer and a matching collider.
  static GameObject& Create(World& world, PrimitiveType type, std::string name = {},
                            Transform* parent = nullptr);
};

}  // namespace engine
