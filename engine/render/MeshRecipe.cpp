/*
 * Merges separately built shapes into one set of arrays and hands them to a mesh in a single
 * SetData call. Storing replaces what the mesh held and raises its change count, so a recipe
 * attached before Build no longer counts as current afterwards.
 */
#include "engine/render/MeshRecipe.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshShapes.h"

namespace engine {

void MeshRecipe::Build(Mesh& mesh) const {
  MeshParts gathered;
  for (const Part& p : parts) {
    Mesh built;
    MeshShapes::Build(p.shape, built);
    gathered.Append(built, p.offset, p.rotation, p.scale);
  }
  gathered.Store(mesh);
}

void MeshParts::Append(const Mesh& part, Vector3 offset, Quaternion rotation, Vector3 scale) {
  // Part indices start at 0, so they are shifted by the vertices already gathered: after a
  // 24-vertex part, index 0 becomes 24. It must be read before the loop adds more.
  const int base = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < part.vertices().size(); ++i) {
    const Vector3 v = part.vertices()[i];
    vertices_.push_back(offset + rotation * Vector3{v.x * scale.x, v.y * scale.y, v.z * scale.z});
    // Filling in absent normals and uvs keeps the three arrays equally long, as SetData demands.
    const Vector3 n = i < part.normals().size() ? part.normals()[i] : Vector3::up();
    normals_.push_back((rotation * n).normalized());
    uv_.push_back(i < part.uv().size() ? part.uv()[i] : Vector2{});
  }
  for (int index : part.triangles()) triangles_.push_back(base + index);
}

void MeshParts::AddTwoSidedTriangle(Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
  for (const bool front : {true, false}) {
    const int base = static_cast<int>(vertices_.size());
    // Each side gets its own three vertices because the normals are opposite.
    for (const Vector3& v : {a, b, c}) {
      vertices_.push_back(v);
      normals_.push_back(front ? normal : normal * -1.0f);
      uv_.push_back({});
    }
    if (front) {
      triangles_.insert(triangles_.end(), {base, base + 1, base + 2});
    } else {
      triangles_.insert(triangles_.end(), {base, base + 2, base + 1});
    }
  }
}

void MeshParts::Store(Mesh& mesh) const { mesh.SetData(vertices_, normals_, uv_, triangles_); }

}  // namespace engine
