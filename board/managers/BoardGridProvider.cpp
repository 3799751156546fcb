/*
 * Forwards the managers' grid queries to mainService, with empty results when it is not set, and
 * registers with the bus on enabling.
 */
#include "board/managers/BoardGridProvider.h"

namespace board::GamePlay::Managers {

void BoardGridProvider::OnEnable() {
  if (GameEventBus* bus = GameEventBus::Instance()) bus->RegisterGridProvider(this);
}

std::vector<std::pair<HexCoord, Node*>> BoardGridProvider::GetAllNodes() const {
  return mainService ? mainService->GetAllNodes() : std::vector<std::pair<HexCoord, Node*>>{};
}

bool BoardGridProvider::TryGetNode(HexCoord c, Node*& node) const {
  // Cleared first, so without a service the caller gets null and not a leftover pointer.
  node = nullptr;
  return mainService && mainService->TryGetNode(c, node);
}

std::vector<Node*> BoardGridProvider::GetPathBetweenNodes(const Node* start, const Node* end) const {
  return mainService ? mainService->GetPathBetweenNodes(start, end) : std::vector<Node*>{};
}

}  // namespace board::GamePlay::Managers
