/*
 * Turns stored shape parameters into a mesh, on waking or on request, and hands it to the object's
 * MeshFilter.
 */
#include "engine/render/ProceduralMesh.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRecipe.h"
#include "engine/render/MeshShapes.h"

namespace engine {

void ProceduralMesh::SetShape(const MeshShape& shape) {
  shape_ = shape;
  Rebuild();
}

void ProceduralMesh::Rebuild() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
  // The same Mesh object is refilled on later builds, so whoever holds the pointer sees the new
  // geometry.
  if (!mesh_) mesh_ = std::make_shared<Mesh>(gameObject().name());
  MeshShapes::Build(shape_, *mesh_, pivotOffset_);
  mesh_->SetRecipe(std::make_shared<MeshRecipe>(
      MeshRecipe{{{shape_, pivotOffset_, Quaternion::identity(), Vector3::one()}}}));
  if (filter->sharedMesh() != mesh_) filter->SetSharedMesh(mesh_);
  ++rebuildCount_;
}

void ProceduralMesh::Awake() {
  // A build made before waking is kept.
  if (!mesh_) Rebuild();
}

}  // namespace engine
