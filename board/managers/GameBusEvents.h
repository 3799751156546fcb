#pragma once

#include "board/rules/User.h"
#include "engine/core/Event.h"

namespace board {
class Center;
class Node;
}  // namespace board

namespace board::GamePlay::Managers {

// The sixteen events of the managers' bus, in the bus's order. Handlers
// subscribe with their manager as owner and leave with UnsubscribeOwner.
struct GameBusEvents {
  engine::Event<> OnGameInitialized;
  engine::Event<int> OnLevelStarted;  // the 1-based level
  engine::Event<> OnLevelCompleted;
  engine::Event<Node*> OnNodeSelected;
  engine::Event<Node*> OnNodeDeselected;
  engine::Event<Node*, Node*> OnLineStarted;
  engine::Event<Node*, Node*> OnLineCreated;
  engine::Event<int> OnMatchCountChanged;
  engine::Event<Center*> OnCenterActivated;
  engine::Event<> OnAllCentersProcessed;
  engine::Event<User> OnPlayerChanged;
  engine::Event<> OnPlayerMoveStarted;
  engine::Event<> OnAIMoveStarted;
  engine::Event<> OnGameCompleted;
  engine::Event<> OnHintRequested;
  engine::Event<> OnHintShown;

  // Drops every handler an owner subscribed.
  void UnsubscribeOwner(const void* owner);
};

}  // namespace board::GamePlay::Managers
