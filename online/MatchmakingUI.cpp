/*
 * Drives the matchmaking screen's popup state and friend-tab sequences and raises events when they
 * change. State changes go through SetHud, while the timed sequences share one routine handle, so
 * starting a sequence stops the one before it. Enabling the screen runs ResetLobbyUI, which also
 * ends a pending sequence. Debug text is kept only after EnableDebug.
 */
#include "online/MatchmakingUI.h"

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "online/UpdateWindow.h"
#include "shell/SceneKit.h"

namespace online {

MatchmakingUI& MatchmakingUI::Build(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& screen = shell::SceneKit::Panel(world, "MatchmakingUI", canvas);
  auto& ui = screen.AddComponent<MatchmakingUI>();
  engine::Label& debug = shell::SceneKit::Text(world, "DebugText", screen.transform(), "", {0, 1100});
  debug.gameObject().SetActive(false);
  ui.debugText = &debug;
  shell::SceneKit::Hidden(screen);
  return ui;
}

void MatchmakingUI::Init() {
  if (debugText) debugText->gameObject().SetActive(false);
}

void MatchmakingUI::ShowMatchFound() {
  engine::Log::Info("Match Found Window");
  SetHud(HudState::Ready);
}

void MatchmakingUI::SetDebugText(const std::string& text) {
  if (!_debugEnabled) return;
  _debugLine = text;
  if (debugText) debugText->SetText(text);
}

void MatchmakingUI::WrongCode() {
  // A sequence still waiting would otherwise wake during the new one and hide it early: with a
  // second failure 2 s after the first, the new error would show for 1 s instead of 3.
  StopRoutine(_popupRoutine);
  _popupRoutine = StartRoutine(ErrorThenReset());
}

engine::Routine MatchmakingUI::ErrorThenReset() {
  SetHud(HudState::Error);
  co_await engine::Wait(3.0f);
  HideStatesHud();
  ResetWithFriendsMenu();
}

void MatchmakingUI::ResetLobbyUI() {
  StopRoutine(_popupRoutine);
  HideStatesHud();
  ResetWithFriendsMenu();
}

void MatchmakingUI::ResetWithFriendsMenu() {
  ++_friendResets;
  OnFriendTabReset.Raise();
}

void MatchmakingUI::ShowFriendMatchFound() {
  StopRoutine(_popupRoutine);
  _popupRoutine = StartRoutine(FriendMatchFound());
}

engine::Routine MatchmakingUI::FriendMatchFound() {
  SetHud(HudState::Ready);
  OnFriendMatchFound.Raise();
  co_await engine::Wait(4.0f);
  HideStatesHud();
}

void MatchmakingUI::EnableDebug() {
  _debugEnabled = true;
  if (debugText) debugText->gameObject().SetActive(true);
}

void MatchmakingUI::SetHud(HudState state) {
  // Setting the state already shown raises no event, so a repeated error restarts the 3 s wait
  // without a second notice.
  if (_hud == state) return;
  _hud = state;
  OnHudChanged.Raise(state);
}

UpdateWindow* MatchmakingUI::ShowUpdateWindow() {
  if (!updateWindow) return nullptr;
  engine::GameObject& copy = world().Instantiate(*updateWindow, &transform());
  auto* window = copy.GetComponent<UpdateWindow>();
  // A template without an UpdateWindow component gives no window; its copy is destroyed so that it
  // does not stay under the screen.
  if (window == nullptr) {
    engine::Destroy(copy);
    return nullptr;
  }
  window->Show();
  return window;
}

void MatchmakingUI::RemapReferences(const engine::CloneMap& map) {
  map.Remap(debugText);
  map.Remap(updateWindow);
}

}  // namespace online
