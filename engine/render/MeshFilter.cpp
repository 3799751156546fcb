/*
 * Switches a filter between a shared mesh and a private copy; SetSharedMesh drops ownership, so
 * the next mesh() call copies again.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  if (mesh == mesh_ && !ownMesh_) return;
  mesh_ = std::move(mesh);
  ownMesh_ = false;
  ++changeCount_;
}

Mesh& MeshFilter::mesh() {
  if (!ownMesh_) {
    mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    ownMesh_ = true;
    ++changeCount_;
  }
  return *mesh_;
}

}  // namespace engine
