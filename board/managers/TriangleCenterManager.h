#pragma once

#include <memory>
#include <vector>

#include "board/lattice/Center.h"
#include "board/managers/GameEventBus.h"
#include "board/rules/Board.h"
#include "board/rules/LevelRecipes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace board::GamePlay::Managers {

// The centers of the managers' board, on a board state of their own: made from
// the lattice, dealt by a simpler recipe (Multiply and Add from the strength
// entries, the rest Add at Low) and reported when a line completes them.
class TriangleCenterManager : public engine::Component, public ICenterProvider {
 public:
  engine::Ref<Center> centerPrefab;
  engine::Ref<engine::Transform> centerParent;
  std::shared_ptr<const LevelRecipes> levels;
  IGameEventBus* eventBus = nullptr;
  IGridProvider* gridProvider = nullptr;

  std::vector<Center*> GetActiveCenters() const override;
  std::vector<Center*> GetAllCenters() const override;
  // The center is taken; the board state marks it when its line completes it.
  void MarkCenterAsClicked(Center& center) override;
  void MarkCenterAsActivated(Center& center) override;
  const Board* BoardState() const { return board_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Initialize();
  void GenerateCenters();
  void OnLevelStarted(int levelIndex);
  void SetOperations(int playerLevel);
  void OnLineCreated(Node* node1, Node* node2);

  std::vector<engine::Ref<Center>> activeCenters;
  std::vector<engine::Ref<Center>> allCenters;
  std::shared_ptr<Board> board_;
};

}  // namespace board::GamePlay::Managers
