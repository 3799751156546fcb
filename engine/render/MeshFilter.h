#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // This filter's own copy of its mesh (an empty one when none is assigned), made on first
  // use so that editing it leaves other users of the shared mesh alone.
  Mesh& mesh();
  int changeCount() const { return changeCount_; }

  // Copies share the original's current mesh.
  MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

 private:
  std::shared_ptr<Mesh> mesh_;
  bool ownMesh_ = false;
  int changeCount_ = 0;
};

}  // namespace engine
