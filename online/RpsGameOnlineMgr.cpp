#include "online/RpsGameOnlineMgr.h"

#include <string>
#include <utility>

#include "engine/audio/Haptics.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/World.h"
#include "match/GameMgr.h"
#include "match/Player.h"
#include "match/avatar/PlayerRightHand.h"
#include "match/screens/RPSActionTextContainer.h"
#include "match/screens/RPSContainer.h"
#include "online/OnlineHelper.h"
#include "online/rules/RpsRound.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"
#include "shell/sound/SoundsMgr.h"

namespace online {
namespace {

constexpr const char* kTag = "OnlineHelper";

bool FakeOnline() {
  return shell::GameSystem::Agent && shell::GameSystem::Agent->GameType == shell::GameType::FakeOnline;
}

}  // namespace

RpsGameOnlineMgr& RpsGameOnlineMgr::Build(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& object = shell::SceneKit::Panel(world, "RpsGameOnlineMgr", canvas);
  auto& mgr = object.AddComponent<RpsGameOnlineMgr>();
  BuildParts(world, mgr);
  return mgr;
}

int RpsGameOnlineMgr::DetermineWinner(int move1, int move2) { return RpsRound::Winner(move1, move2); }

void RpsGameOnlineMgr::Run(match::Player& mainPlayer, match::Player& otherPlayer,
                           std::function<void(int)> onFinish, int winnerId) {
  if (FakeOnline()) {
    engine::Log::Info("[OnlineHelper] Fake online player", kTag);
    RPSGameMgr::Run(mainPlayer, otherPlayer, std::move(onFinish), winnerId);
    return;
  }
  engine::Log::Info("[OnlineHelper] Online player", kTag);
  if (_presentation.running()) StopRoutine(_presentation);
  gameObject().SetActive(true);
  _mainPlayer = &mainPlayer;
  _otherPlayer = &otherPlayer;
  _onFinish = std::move(onFinish);
  if (shell::GameSystem::Agent && shell::GameSystem::Agent->IsNewVisualEnabled && NewRPSContainer)
    RPSContainer = NewRPSContainer;
  Listen(OnlineHelper::Instance);
  if (_onlineHelper) _onlineHelper->RequestStart();
  if (RPSContainer) RPSContainer->gameObject().SetActive(false);
  if (RPSActionTextContainer) {
    RPSActionTextContainer->gameObject().SetActive(true);
    RPSActionTextContainer->Init();
  }
  _presentation = StartRoutine(Presentation());
}

void RpsGameOnlineMgr::Listen(OnlineHelper* helper) {
  StopListening();
  _onlineHelper = helper;
  if (!helper) {
    engine::Log::Error("no online first-move game in the scene", kTag);
    return;
  }
  _token = helper->OnBothPlayersSelected.Subscribe([this](int own, int opponent) {
    _myMove = own;
    _opponentMove = opponent;
    _roundFinished = true;
  });
}

void RpsGameOnlineMgr::StopListening() {
  if (_onlineHelper && _token != 0) _onlineHelper->OnBothPlayersSelected.Unsubscribe(_token);
  _token = 0;
}

void RpsGameOnlineMgr::HandleMove(int moveId) {
  const bool first = _selectedMoveId == -1;
  RPSGameMgr::HandleMove(moveId);
  if (FakeOnline() || !first || _selectedMoveId != moveId) return;
  if (_onlineHelper) _onlineHelper->SubmitLocal(moveId);
  _localMoveSelected = true;
}

engine::Routine RpsGameOnlineMgr::Shake() {
  if (_localMoveSelected) {
    co_await engine::NextFrame();
    co_return;
  }
  co_await MoveHands(DownPoses(), UpPoses(), PumpUpSeconds);
  if (_localMoveSelected) {
    shell::SceneServices::LightHaptic();
    co_return;
  }
  co_await MoveHands(UpPoses(), DownPoses(), PumpDownSeconds);
}

engine::Routine RpsGameOnlineMgr::Presentation() {
  _savedScale = world().time().timeScale;
  world().SetTimeScale(GameTimeScale);
  _selectedMoveId = -1;
  LastWinnerId = -1;
  co_await engine::Wait(ShortWait);
  const HandPoses start = CurrentPoses();
  ForEachHand([](match::PlayerRightHand& hand) { hand.PutFist(); });
  co_await MoveHands(start, DownPoses(), HandsInSeconds);
  bool won = false;
  while (true) {
    _localMoveSelected = false;
    _roundFinished = false;
    _selectedMoveId = -1;
    _roundOpen = true;
    if (RPSContainer) {
      RPSContainer->gameObject().SetActive(true);
      RPSContainer->Appear();
    }
    while (!_roundFinished) co_await Shake();
    _roundOpen = false;
    if (RPSContainer) RPSContainer->Disappear();
    TweenHandsDown();
    const int a = _myMove;
    const int b = _opponentMove;
    const int winner = RpsRound::Winner(a, b);
    if (winner < 0) {
      shell::SceneServices::LightHaptic();
      if (RPSActionTextContainer) RPSActionTextContainer->ShowDraw();
      if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayRPSReveal();
    } else if (winner == 0) {
      won = true;
      if (RPSActionTextContainer) RPSActionTextContainer->ShowWin();
      engine::Haptics::Current().Success();
    } else {
      if (RPSActionTextContainer) RPSActionTextContainer->ShowLose();
      engine::Haptics::Current().Failure();
    }
    if (match::PlayerRightHand* hand = Hand1()) hand->ShowSign(a);
    if (match::PlayerRightHand* hand = Hand2()) hand->ShowSign(b);
    co_await engine::Wait(LongWait);
    if (winner >= 0) break;
    ForEachHand([](match::PlayerRightHand& hand) { hand.HideSign(); });
    if (RPSActionTextContainer) RPSActionTextContainer->Init();
    if (_onlineHelper) {
      _onlineHelper->RequestReset();
      _onlineHelper->RequestStart();
    }
  }
  if (RPSActionTextContainer) RPSActionTextContainer->Hide();
  ForEachHand([](match::PlayerRightHand& hand) {
    hand.HideSign();
    hand.RemoveFist();
  });
  co_await MoveHands(DownPoses(), start, HandsOutSeconds);
  RestoreScale();
  StopListening();
  LastWinnerId = won ? match::GameMgr::PlayerIdMain : match::GameMgr::PlayerIdOpponent;
  engine::Log::Info(" LastWinnerId: " + std::to_string(LastWinnerId), kTag);
  const std::function<void(int)> onFinish = _onFinish;
  if (onFinish) onFinish(LastWinnerId);
  // Last: hiding the screen ends this routine.
  gameObject().SetActive(false);
}

void RpsGameOnlineMgr::RestoreScale() {
  if (!_savedScale) return;
  world().SetTimeScale(*_savedScale);
  _savedScale.reset();
}

void RpsGameOnlineMgr::OnDisable() {
  RestoreScale();
  RPSGameMgr::OnDisable();
}

void RpsGameOnlineMgr::OnDestroy() { StopListening(); }

}  // namespace online
