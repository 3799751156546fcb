#pragma once

#include <memory>

#include "board/managers/GameEventBus.h"
#include "board/ropes/GameRope.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "shell/pools/SimplePool.h"

namespace board::GamePlay::Managers {

// Makes lines: a rope from its own pool for each, always in the player's look.
// The centers' sides are covered by the center provider's board state when the
// line is announced (OnLineCreated).
class LineCreator : public engine::Component, public ILineCreator, public IAsyncLineCreator {
 public:
  engine::Ref<GameRope> dragLine;
  engine::Ref<engine::Transform> lineParent;
  IGameEventBus* eventBus = nullptr;
  IGridProvider* gridProvider = nullptr;
  IMoveValidator* moveValidator = nullptr;
  int totalMatches = 0;
  float heightDiff = 0.02f;

  void CreateLine(Node* node1, Node* node2) override;
  engine::Routine CreateLineAsync(Node* node1, Node* node2) override;
  int GetTotalMatches() const { return totalMatches; }
  void AllowDrag() {}
  void DisallowDrag() {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Initialize();
  engine::Vector3 Lift() const;

  std::unique_ptr<shell::SimplePool<GameRope>> _poolService;
};

}  // namespace board::GamePlay::Managers
