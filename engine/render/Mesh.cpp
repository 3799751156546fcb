/*
 * Checks and swaps in a mesh's vertex arrays, measures their bounds and keeps the list of blend
 * shape names. Edits to the arrays or names raise changeCount_, which recipe() compares with the
 * count stored by SetRecipe, so a recipe has to be set after the data it describes.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

bool Mesh::SetData(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Vector2> uv,
                   std::vector<int> triangles) {
  const std::size_t n = vertices.size();
  const bool sizesFit =
      (normals.empty() || normals.size() == n) && (uv.empty() || uv.size() == n) && triangles.size() % 3 == 0;
  bool indicesFit = true;
  // The negative test comes before the cast, which would turn -1 into a huge value. With no
  // vertices, only an empty triangle list passes.
  for (int i : triangles) indicesFit = indicesFit && i >= 0 && static_cast<std::size_t>(i) < n;
  if (!sizesFit || !indicesFit) {
    Log::Warning("mesh '" + name_ + "': vertex data does not fit together; not changed", "Mesh");
    return false;
  }
  vertices_ = std::move(vertices);
  normals_ = std::move(normals);
  uv_ = std::move(uv);
  triangles_ = std::move(triangles);
  ++changeCount_;
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
  ++changeCount_;
}

Vector3 Mesh::boundsMin() const {
  if (vertices_.empty()) return Vector3::zero();
  // Starting from a real vertex instead of zero keeps the origin out of the bounds when the mesh
  // lies wholly to one side of it.
  Vector3 m = vertices_.front();
  for (const Vector3& v : vertices_) m = Vector3::Min(m, v);
  return m;
}

Vector3 Mesh::boundsMax() const {
  if (vertices_.empty()) return Vector3::zero();
  Vector3 m = vertices_.front();
  for (const Vector3& v : vertices_) m = Vector3::Max(m, v);
  return m;
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (std::size_t i = 0; i < blendShapes_.size(); ++i) {
    if (blendShapes_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string Mesh::GetBlendShapeName(int index) const {
  if (index < 0 || index >= blendShapeCount()) return {};
  return blendShapes_[static_cast<std::size_t>(index)];
}

int Mesh::AddBlendShape(std::string name) {
  const int existing = GetBlendShapeIndex(name);
  if (existing >= 0) return existing;
  blendShapes_.push_back(std::move(name));
  ++changeCount_;
  return blendShapeCount() - 1;
}

}  // namespace engine
