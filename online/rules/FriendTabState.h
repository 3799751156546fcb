#pragma once

namespace online {

// The play-with-a-friend tab's panels as one state:
//   Main            the stake buttons and the join button (after creation and every reset)
//   WaitingForRoom  a stake was chosen; the room is being made
//   RoomReady       the room's code with share and cancel
//   JoinPanel       the code field with join and cancel
//   Joining         everything hidden until the stake popup or the Error popup
//   MatchFound      the Ready popup, then the tab hides
// A room code that arrives while the tab is not shown changes nothing.
enum class FriendTab { Main, WaitingForRoom, RoomReady, JoinPanel, Joining, MatchFound };

struct FriendTabPanels {
  bool mainMenu = false;
  bool waitingPanel = false;
  bool createPanel = false;
  bool joinPanel = false;
  bool cancelButton = false;
};
FriendTabPanels PanelsOf(FriendTab state);

FriendTab OnStakeChosen(FriendTab state);
FriendTab OnRoomCode(FriendTab state, bool tabActive);
FriendTab OnShowJoin(FriendTab state);
// Join with an empty code does nothing.
FriendTab OnJoin(FriendTab state, bool codeEmpty);
FriendTab OnMatchFound(FriendTab state);
inline FriendTab OnReset(FriendTab) { return FriendTab::Main; }

}  // namespace online
