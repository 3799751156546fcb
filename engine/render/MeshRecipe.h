#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshShape.h"

namespace engine {

class Mesh;

// How a mesh was put together from procedural shapes, each placed, turned and scaled in
// the mesh's space. A mesh keeps it so that a renderer can build the same mesh again with
// fewer subdivisions where it is drawn small.
struct MeshRecipe {
  struct Part {
    MeshShape shape;
    Vector3 offset;
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();
  };
  std::vector<Part> parts;

  // The parts built into `mesh`, in order.
  void Build(Mesh& mesh) const;
};

// Vertex data gathered part by part into one mesh.
class MeshParts {
 public:
  // `part`'s vertices scaled, turned and moved by `offset`; its normals turned.
  void Append(const Mesh& part, Vector3 offset, Quaternion rotation, Vector3 scale);
  // A flat triangle, seen from both sides.
  void AddTwoSidedTriangle(Vector3 a, Vector3 b, Vector3 c);
  void Store(Mesh& mesh) const;

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
};

}  // namespace engine
