#pragma once

#include <algorithm>
#include <optional>

#include "board/lattice/Center.h"
#include "engine/render/MeshRenderer.h"

namespace board {

// The center of the new visual style: operation meshes instead of sprites,
// the owner's mark coloured through its material, a cover over a hidden deal.
class CenterNew : public Center {
 public:
  engine::Ref<engine::MeshRenderer> addRenderer;
  engine::Ref<engine::MeshRenderer> multiplyRenderer;
  engine::Ref<engine::MeshRenderer> divideRenderer;
  engine::Ref<engine::MeshRenderer> stealRenderer;
  engine::Ref<engine::MeshRenderer> moveRenderer;
  engine::Ref<engine::MeshRenderer> ownerRenderer;
  engine::Ref<engine::GameObject> hiddenObject;

  void SetOperation(board::OperationType type, Random& generator, board::CenterStrength strength) override;
  void ShowDeal() override;
  void ShowShuffledDeal(float newValue) override;
  // Shows the operation's mesh and texts; the value is drawn from `generator`
  // when one is given, else set to `fixedValue` when that is given.
  void ApplyMeshVisuals(Random* generator, std::optional<float> fixedValue);
  static void SetMeshActive(engine::MeshRenderer* renderer, bool active);
  static void SetMeshColor(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Material>& material);
  int GetStrengthIndex() const { return std::min(static_cast<int>(CenterStrength()), 3); }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void HideIcons() override;
  void ShowOwnerMark(bool isAI, bool grow) override;
  void HideOwnerMark() override;
  void SetHiddenLook(bool hidden) override;
  void TurnToOrientation(bool left) override;

 private:
  engine::MeshRenderer* MeshFor(board::OperationType type) const;
};

}  // namespace board
