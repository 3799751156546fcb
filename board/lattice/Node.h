#pragma once

#include <memory>

#include "board/rules/HexCoord.h"
#include "board/rules/User.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace board {

// One lattice point of the board. Its state is only its coordinate, its
// material and its touch radius; which lines it joins is the board state's.
class Node : public engine::Component {
 public:
  static constexpr float TouchRadius = 0.9f;
  static constexpr float WideTouchRadius = 3.0f;

  HexCoord HexCoordinate;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::MeshRenderer> newRenderer;
  std::shared_ptr<engine::Material> defaultMat;
  std::shared_ptr<engine::Material> selectedMat;
  std::shared_ptr<engine::Material> secondUserSelectedMat;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  std::shared_ptr<engine::Material> nodeNewMat;
  engine::Ref<engine::GameObject> oldVisual;
  engine::Ref<engine::GameObject> newVisual;

  void Initialize(HexCoord coordinate);
  // The side is not used: every side selects alike.
  void Select(User user);
  void Deselect();
  void IncreaseCollider(bool increase);
  void ResetForPool();

  // The node's place in the lattice's order (and in the board state), -1 when
  // it is not on a board.
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void SetMaterial(const std::shared_ptr<engine::Material>& material);

  int index_ = -1;
};

}  // namespace board
