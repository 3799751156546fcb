#include "board/build/MeshBuilder.h"

#include "engine/render/MeshShapes.h"

namespace board {

MeshBuilder& MeshBuilder::Add(const engine::MeshShape& shape, engine::Vector3 offset,
                              engine::Quaternion rotation, engine::Vector3 scale) {
  engine::Mesh part;
  engine::MeshShapes::Build(shape, part);
  Append(part, offset, rotation, scale);
  return *this;
}

void MeshBuilder::Append(const engine::Mesh& part, engine::Vector3 offset, engine::Quaternion rotation,
                         engine::Vector3 scale) {
  const int base = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < part.vertices().size(); ++i) {
    const engine::Vector3 v = part.vertices()[i];
    vertices_.push_back(offset + rotation * engine::Vector3{v.x * scale.x, v.y * scale.y, v.z * scale.z});
    const engine::Vector3 n = i < part.normals().size() ? part.normals()[i] : engine::Vector3::up();
    normals_.push_back((rotation * n).normalized());
    uv_.push_back(i < part.uv().size() ? part.uv()[i] : engine::Vector2{});
  }
  for (int index : part.triangles()) triangles_.push_back(base + index);
}

MeshBuilder& MeshBuilder::AddTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
  const engine::Vector3 normal = engine::Vector3::Cross(b - a, c - a).normalized();
  for (const bool front : {true, false}) {
    const int base = static_cast<int>(vertices_.size());
    for (const engine::Vector3& v : {a, b, c}) {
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
  return *this;
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<engine::Mesh>(std::move(name));
  mesh->SetData(vertices_, normals_, uv_, triangles_);
  return mesh;
}

}  // namespace board
