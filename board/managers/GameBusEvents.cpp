/*
 * Removes one owner's handlers from all the events of the bus in a single call.
 */
#include "board/managers/GameBusEvents.h"

namespace board::GamePlay::Managers {

// The owner must be the same pointer that was given to Subscribe. A new event needs its own line
// here, or its handlers would stay subscribed after their owner has left.
void GameBusEvents::UnsubscribeOwner(const void* owner) {
  OnGameInitialized.UnsubscribeOwner(owner);
  OnLevelStarted.UnsubscribeOwner(owner);
  OnLevelCompleted.UnsubscribeOwner(owner);
  OnNodeSelected.UnsubscribeOwner(owner);
  OnNodeDeselected.UnsubscribeOwner(owner);
  OnLineStarted.UnsubscribeOwner(owner);
  OnLineCreated.UnsubscribeOwner(owner);
  OnMatchCountChanged.UnsubscribeOwner(owner);
  OnCenterActivated.UnsubscribeOwner(owner);
  OnAllCentersProcessed.UnsubscribeOwner(owner);
  OnPlayerChanged.UnsubscribeOwner(owner);
  OnPlayerMoveStarted.UnsubscribeOwner(owner);
  OnAIMoveStarted.UnsubscribeOwner(owner);
  OnGameCompleted.UnsubscribeOwner(owner);
  OnHintRequested.UnsubscribeOwner(owner);
  OnHintShown.UnsubscribeOwner(owner);
}

}  // namespace board::GamePlay::Managers
