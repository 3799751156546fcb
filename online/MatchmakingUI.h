#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class CloneMap;
class GameObject;
class Label;
class Transform;
class World;
}  // namespace engine

namespace online {

class UpdateWindow;

// The matchmaking screen as matchmaking drives it: the state popup (connecting,
// ready, error), the friend tab's resets and match-found sequence, and the debug
// label. The tabs themselves hang their pictures on these operations.
class MatchmakingUI : public engine::Component {
 public:
  enum class HudState { Hidden, Connecting, Ready, Error };

  engine::Ref<engine::Label> debugText;
  // The update-required window's template (hidden); ShowUpdateWindow shows a copy.
  engine::Ref<engine::GameObject> updateWindow;
  bool _debugEnabled = false;

  // The screen under the canvas, hidden until the online menus open it, with its
  // debug label.
  static MatchmakingUI& Build(engine::World& world, engine::Transform& canvas);

  // The friend tab goes back to its main panel.
  engine::Event<> OnFriendTabReset;
  // The friend tab's match found: Ready for 4 s, then the popup and the tab hide.
  engine::Event<> OnFriendMatchFound;
  engine::Event<HudState> OnHudChanged;

  void Init();
  void ShowSearching() { SetHud(HudState::Connecting); }
  void ShowMatchFound();
  void HideStatesHud() { SetHud(HudState::Hidden); }
  void SetDebugText(const std::string& text);
  // The Error popup for 3 s, then the friend tab resets: a wrong code, or the
  // services or a room that could not be made.
  void WrongCode();
  void ShowFailure() { WrongCode(); }
  void ResetLobbyUI();
  void ResetWithFriendsMenu();
  void ShowFriendMatchFound();
  void EnableDebug();
  // A copy of the update window under the screen, shown; none without a template.
  UpdateWindow* ShowUpdateWindow();

  HudState Hud() const { return _hud; }
  int FriendTabResets() const { return _friendResets; }
  const std::string& DebugLine() const { return _debugLine; }

  void OnEnable() override { ResetLobbyUI(); }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void SetHud(HudState state);
  engine::Routine ErrorThenReset();
  engine::Routine FriendMatchFound();

  HudState _hud = HudState::Hidden;
  int _friendResets = 0;
  std::string _debugLine;
  engine::RoutineHandle _popupRoutine;
};

}  // namespace online
