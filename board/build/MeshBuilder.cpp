#include "board/build/MeshBuilder.h"

#include "engine/render/MeshShapes.h"

namespace board {

MeshBuilder& MeshBuilder::Add(const engine::MeshShape& shape, engine::Vector3 offset,
                              engine::Quaternion rotation, engine::Vector3 scale) {
  engine::Mesh part;
  engine::MeshShapes::Build(shape, part);
  parts_.Append(part, offset, rotation, scale);
  recipe_.parts.push_back({shape, offset, rotation, scale});
  return *this;
}

MeshBuilder& MeshBuilder::AddTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
  parts_.AddTwoSidedTriangle(a, b, c);
  onlyShapes_ = false;
  return *this;
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<engine::Mesh>(std::move(name));
  parts_.Store(*mesh);
  if (onlyShapes_ && !recipe_.parts.empty()) mesh->SetRecipe(std::make_shared<engine::MeshRecipe>(recipe_));
  return mesh;
}

}  // namespace board
