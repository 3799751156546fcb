#pragma once

#include <optional>

#include "board/managers/GameEventBus.h"
#include "board/rules/Board.h"
#include "engine/scene/Component.h"

namespace board::GamePlay::Managers {

// The list of legal lines, as the board service keeps it: a board state of
// its own answers which lines are still open.
class MoveValidator : public engine::Component, public IMoveValidator {
 public:
  IGameEventBus* eventBus = nullptr;
  IGridProvider* gridProvider = nullptr;
  bool longRopeEnabled = false;

  bool CanPlaceLine(const Node* a, const Node* b) const override;
  std::vector<NodePair> GetAllAvailableMoves() const override;
  void RemoveMove(const Node* a, const Node* b) override;
  void SetLongRope(bool enabled);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Initialize();
  void CalculateAllAvailableMoves();
  std::optional<int> LineOf(const Node* a, const Node* b) const;

  Board allAvailableMoves;
};

}  // namespace board::GamePlay::Managers
