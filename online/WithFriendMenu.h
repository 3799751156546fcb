/*
 * Ties the widgets of one menu tab to a single FriendTab value. The widget references and click
 * handlers are public, while the value and Apply() are private, so other code can read the state
 * through TabState() but has to go through the public methods to change it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "online/BaseOnlineMenu.h"
#include "online/rules/FriendTabState.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Label;
}  // namespace engine

namespace online {

class AcceptBetMenu;
class BetToggle;
class MatchmakingUI;
class StateHud;

// The play-with-a-friend tab: a stake button makes a room and shows its code to
// share; the join panel takes a friend's code. Its panels follow FriendTab.
class WithFriendMenu : public BaseOnlineMenu {
 public:
  static constexpr float MatchFoundSeconds = 4.0f;

  engine::Ref<engine::InputField> lobbyIdInput;
  engine::Ref<engine::Label> relayCode;
  engine::Ref<engine::Button> joinRelay;
  engine::Ref<engine::Button> joinRelayBtn;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Button> shareCodeBtn;
  engine::Ref<engine::GameObject> mainMenu;
  engine::Ref<engine::GameObject> joinRelayPanel;
  engine::Ref<engine::GameObject> createRelayPanel;
  engine::Ref<engine::GameObject> waitingForCreateRoomPanel;
  std::vector<engine::Ref<BetToggle>> betToggles;
  engine::Ref<engine::Label> scoreText;
  engine::Ref<engine::Label> betTxt;
  engine::Ref<AcceptBetMenu> acceptBetMenu;
  engine::Ref<StateHud> stateHud;
  engine::Ref<MatchmakingUI> matchmakingUi;
  // Public and kept apart from _state: writing it neither runs Apply() nor changes what TabState()
  // returns.
  bool _lobbyCreated = false;

  // A call to Init() does nothing on this tab, so start-up work placed behind it would not run.
  void Init() override {}
  void Reset();
  void ShowMatchFound();
  void SetRelayConnectKey(const std::string& code);
  void OnCreatePrivateClicked(BetToggle& toggle);
  void OnShowJoinMenu();
  void OnJoinPrivateClicked();
  void OnShareCodeClicked();
  void OnCancelClicked();

  FriendTab TabState() const { return _state; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Apply(FriendTab state);
  engine::Routine MatchFound();

  // Starts at Main, so TabState() has a defined answer even before Awake() or OnEnable() has run.
  FriendTab _state = FriendTab::Main;
  engine::RoutineHandle _matchFound;
  engine::EventToken _resetToken = 0;
  engine::EventToken _foundToken = 0;
};

}  // namespace online
