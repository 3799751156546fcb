#include "online/WithFriendMenu.h"

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "online/AcceptBetMenu.h"
#include "online/BetToggle.h"
#include "online/MatchmakingManager.h"
#include "online/MatchmakingUI.h"
#include "online/StateHud.h"
#include "online/rules/JoinCodeField.h"
#include "shell/SceneServices.h"

namespace online {

namespace {

template <class F>
void OnClick(engine::Button* button, const engine::Ref<WithFriendMenu>& self, F handler) {
  if (!button) return;
  button->onClick.AddListener([self, handler] {
    if (self) (self.Get()->*handler)();
  });
}

}  // namespace

void WithFriendMenu::Awake() {
  const engine::Ref<WithFriendMenu> self(this);
  OnClick(joinRelay.Get(), self, &WithFriendMenu::OnShowJoinMenu);
  OnClick(cancelButton.Get(), self, &WithFriendMenu::OnCancelClicked);
  OnClick(joinRelayBtn.Get(), self, &WithFriendMenu::OnJoinPrivateClicked);
  OnClick(shareCodeBtn.Get(), self, &WithFriendMenu::OnShareCodeClicked);
  for (auto& toggle : betToggles) {
    if (!toggle) continue;
    toggle->OnClickBet.Subscribe(
        [self](BetToggle& bet) {
          if (self) self->OnCreatePrivateClicked(bet);
        },
        this);
  }
  // Whatever is typed or pasted, the field keeps only what a code can hold.
  if (lobbyIdInput) {
    const engine::Ref<engine::InputField> input = lobbyIdInput;
    lobbyIdInput->onValueChanged.AddListener([input](const std::string& text) {
      const std::string code = FilterJoinCode(text);
      if (input && code != text) input->SetTextWithoutNotify(code);
    });
  }
  if (matchmakingUi) {
    _resetToken = matchmakingUi->OnFriendTabReset.Subscribe([self] {
      if (self) self->Reset();
    });
    _foundToken = matchmakingUi->OnFriendMatchFound.Subscribe([self] {
      if (self) self->ShowMatchFound();
    });
  }
  if (acceptBetMenu) acceptBetMenu->Init();
  _lobbyCreated = false;
  Apply(FriendTab::Main);
}

void WithFriendMenu::OnEnable() {
  if (scoreText) scoreText->SetText("$" + engine::NumberFormat::ToString(BetToggle::FreeCash(), "N0"));
  for (auto& toggle : betToggles)
    if (toggle) toggle->UpdateState();
}

void WithFriendMenu::OnDestroy() {
  for (auto& toggle : betToggles)
    if (toggle) toggle->OnClickBet.UnsubscribeOwner(this);
  for (engine::Button* button : {joinRelay.Get(), cancelButton.Get(), joinRelayBtn.Get(), shareCodeBtn.Get()})
    if (button) button->onClick.RemoveAllListeners();
  if (matchmakingUi) {
    matchmakingUi->OnFriendTabReset.Unsubscribe(_resetToken);
    matchmakingUi->OnFriendMatchFound.Unsubscribe(_foundToken);
  }
}

void WithFriendMenu::Apply(FriendTab state) {
  _state = state;
  const FriendTabPanels panels = PanelsOf(state);
  if (mainMenu) mainMenu->SetActive(panels.mainMenu);
  if (waitingForCreateRoomPanel) waitingForCreateRoomPanel->SetActive(panels.waitingPanel);
  if (createRelayPanel) createRelayPanel->SetActive(panels.createPanel);
  if (joinRelayPanel) joinRelayPanel->SetActive(panels.joinPanel);
  if (cancelButton) cancelButton->gameObject().SetActive(panels.cancelButton);
}

void WithFriendMenu::OnCreatePrivateClicked(BetToggle& toggle) {
  MatchmakingManager* matchmaking = MatchmakingManager::Instance;
  if (!matchmaking) return;
  _lobbyCreated = true;
  matchmaking->SetStake(toggle.StakeTier);
  if (betTxt) betTxt->SetText(engine::TextFormat::Format("${0}", toggle.Stake()));
  Apply(OnStakeChosen(_state));
  const engine::Ref<WithFriendMenu> self(this);
  matchmaking->CreateLobbyAsHost(true, [self](const std::string& code) {
    if (self) self->SetRelayConnectKey(code);
  });
}

void WithFriendMenu::SetRelayConnectKey(const std::string& code) {
  const FriendTab next = OnRoomCode(_state, gameObject().activeInHierarchy());
  if (next == _state) return;
  Apply(next);
  if (relayCode) relayCode->SetText(code);
}

void WithFriendMenu::OnShowJoinMenu() {
  shell::SceneServices::LightHaptic();
  Apply(OnShowJoin(_state));
}

void WithFriendMenu::OnJoinPrivateClicked() {
  shell::SceneServices::LightHaptic();
  const std::string code = lobbyIdInput ? FilterJoinCode(lobbyIdInput->text()) : std::string();
  const FriendTab next = OnJoin(_state, code.empty());
  if (next == _state) return;
  Apply(next);
  if (MatchmakingManager::Instance) MatchmakingManager::Instance->JoinPrivateLobbyButton(code);
}

void WithFriendMenu::OnShareCodeClicked() {
  shell::SceneServices::LightHaptic();
  if (MatchmakingManager::Instance) MatchmakingManager::Instance->ShareLobbyCodeButton();
}

void WithFriendMenu::OnCancelClicked() {
  if (_lobbyCreated) {
    _lobbyCreated = false;
    shell::SceneServices::LightHaptic();
    if (MatchmakingManager::Instance) MatchmakingManager::Instance->CancelPrivateLobby();
  }
  Reset();
}

void WithFriendMenu::Reset() {
  Apply(OnReset(_state));
  if (relayCode) relayCode->SetText("");
  if (lobbyIdInput) lobbyIdInput->SetTextWithoutNotify("");
}

void WithFriendMenu::ShowMatchFound() {
  StopRoutine(_matchFound);
  _matchFound = StartRoutine(MatchFound());
}

engine::Routine WithFriendMenu::MatchFound() {
  engine::Log::Info("ShowMatchFoundAnimation");
  Apply(OnMatchFound(_state));
  co_await engine::Wait(MatchFoundSeconds);
  gameObject().SetActive(false);
}

void WithFriendMenu::RemapReferences(const engine::CloneMap& map) {
  BaseOnlineMenu::RemapReferences(map);
  map.Remap(lobbyIdInput);
  map.Remap(relayCode);
  map.Remap(joinRelay);
  map.Remap(joinRelayBtn);
  map.Remap(cancelButton);
  map.Remap(shareCodeBtn);
  map.Remap(mainMenu);
  map.Remap(joinRelayPanel);
  map.Remap(createRelayPanel);
  map.Remap(waitingForCreateRoomPanel);
  for (auto& toggle : betToggles) map.Remap(toggle);
  map.Remap(scoreText);
  map.Remap(betTxt);
  map.Remap(acceptBetMenu);
  map.Remap(stateHud);
  map.Remap(matchmakingUi);
}

}  // namespace online
