#pragma once

#include "board/managers/GameEventBus.h"
#include "board/service/MainService.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace board::GamePlay::Managers {

// Offers the board service's lattice to the managers' bus (the grid provider
// the managers need). It registers itself when it becomes active.
class BoardGridProvider : public engine::Component, public IGridProvider {
 public:
  engine::Ref<MainService> mainService;

  std::vector<std::pair<HexCoord, Node*>> GetAllNodes() const override;
  bool TryGetNode(HexCoord c, Node*& node) const override;
  int GetHexDistance(HexCoord a, HexCoord b) const override { return board::GetHexDistance(a, b); }
  std::array<HexCoord, 6> GetNeighbors(HexCoord c) const override { return board::GetNeighbors(c); }
  std::vector<Node*> GetPathBetweenNodes(const Node* start, const Node* end) const override;
  engine::Vector3 HexToWorld(HexCoord c) const override { return MainService::HexToWorld(c); }

  void OnEnable() override;
};

}  // namespace board::GamePlay::Managers
