/*
 * Keeps the tab as one value: the On functions return the next state and PanelsOf derives the
 * visible panels from it, so no panel flag can fall out of step.
 */
#include "online/rules/FriendTabState.h"

namespace online {

FriendTabPanels PanelsOf(FriendTab state) {
  switch (state) {
    case FriendTab::Main:
      // Panels not named stay false, so a state lists only what it shows.
      return {.mainMenu = true};
    case FriendTab::WaitingForRoom:
      return {.waitingPanel = true};
    case FriendTab::RoomReady:
      return {.createPanel = true, .cancelButton = true};
    case FriendTab::JoinPanel:
      return {.joinPanel = true, .cancelButton = true};
    case FriendTab::Joining:
    case FriendTab::MatchFound:
      return {};
  }
  return {.mainMenu = true};
}

FriendTab OnStakeChosen(FriendTab) { return FriendTab::WaitingForRoom; }

// The current state is not checked: while the tab is active, a code moves any state to RoomReady.
FriendTab OnRoomCode(FriendTab state, bool tabActive) { return tabActive ? FriendTab::RoomReady : state; }

FriendTab OnShowJoin(FriendTab) { return FriendTab::JoinPanel; }

FriendTab OnJoin(FriendTab state, bool codeEmpty) { return codeEmpty ? state : FriendTab::Joining; }

FriendTab OnMatchFound(FriendTab) { return FriendTab::MatchFound; }

}  // namespace online
