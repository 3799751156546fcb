#pragma once

#include <memory>
#include <vector>

#include "board/pieces/Chess.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace board {

// One tray of a seat's supply: five slots and the pieces it holds.
class Container : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> pivots;
  std::vector<engine::Ref<Chess>> centers;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::shared_ptr<engine::Material> oldMaterial;
  std::shared_ptr<engine::Material> newMaterial;

  // On first activation the tray takes the material of the visual style.
  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace board
