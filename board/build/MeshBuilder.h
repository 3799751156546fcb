#pragma once

#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRecipe.h"
#include "engine/render/MeshShape.h"

namespace board {

// Puts several procedural shapes (and flat triangles) into one mesh, so that a
// piece or an icon is one renderer with one material. A mesh of shapes only keeps
// their recipe, so it can be drawn with fewer subdivisions where it shows small.
class MeshBuilder {
 public:
  MeshBuilder& Add(const engine::MeshShape& shape, engine::Vector3 offset = {},
                   engine::Quaternion rotation = engine::Quaternion::identity(),
                   engine::Vector3 scale = engine::Vector3::one());
  // A flat triangle, seen from both sides.
  MeshBuilder& AddTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
  std::shared_ptr<engine::Mesh> Build(std::string name) const;

 private:
  engine::MeshParts parts_;
  engine::MeshRecipe recipe_;
  bool onlyShapes_ = true;
};

}  // namespace board
