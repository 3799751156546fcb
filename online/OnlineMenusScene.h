#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace online {

class MatchmakingUI;
class StartOnlineBtn;
class TabsManager;
class WithFriendMenu;

// Lays out the matchmaking screen's menus on the screen matchmaking built: the back
// button, the two tabs and their switcher, the state popup with its three windows and
// the stake popup; and dresses the money room's online button as the way in.
struct OnlineMenusScene {
  struct Built {
    TabsManager& tabs;
    WithFriendMenu& friendTab;
    StartOnlineBtn& startButton;
  };
  static Built Build(engine::World& world, MatchmakingUI& ui, engine::GameObject& moneyRoomOnlineButton);
};

}  // namespace online
