/*
 * Plays a first-move game whose winner is settled before the first throw. Run fixes the winner and
 * starts GameRoutine, which brings the hands in, plays the throws, takes the hands out and reports
 * LastWinnerId to onFinish. Throw keeps the hands pumping until HandleMove stores a pick in
 * _selectedMoveId, and the reveal methods then choose the opponent's sign to suit the result. The
 * game runs at its own time scale, which is put back at the end or when the screen is disabled.
 */
#include "match/screens/RPSGameMgr.h"

#include <string>
#include <utility>

#include "engine/audio/Haptics.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "match/GameMgr.h"
#include "match/LevelMgr.h"
#include "match/Player.h"
#include "match/avatar/PlayerRightHand.h"
#include "match/rules/LevelGates.h"
#include "match/screens/RPSActionTextContainer.h"
#include "match/screens/RPSContainer.h"
#include "shell/GameSystem.h"
#include "shell/SceneServices.h"
#include "shell/sound/SoundsMgr.h"

namespace match {
namespace {

constexpr const char* Tag = "RPSGameMgr";
constexpr int SignCount = 3;

// Without a GameSystem agent this gives false, so RPSContainer keeps the panel it has.
bool NewVisual() { return shell::GameSystem::Agent && shell::GameSystem::Agent->IsNewVisualEnabled; }

void PlayReveal() {
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayRPSReveal();
}

void ShowSign(PlayerRightHand* hand, int sign) {
  if (hand) hand->ShowSign(sign);
}

}  // namespace

// The opponent wins levels 4, 7, 10 and so on. Level 1 also leaves a remainder of 1 but goes to
// the main player, because the level must be above 3.
int RPSGameMgr::WinnerForLevel(int level) {
  return level % 3 == 1 && level > 3 ? GameMgr::PlayerIdOpponent : GameMgr::PlayerIdMain;
}

void RPSGameMgr::Run(Player& mainPlayer, Player& otherPlayer, std::function<void(int)> onFinish,
                     int winnerId) {
  // The old game is stopped and its time scale restored before the new one starts; otherwise
  // GameRoutine would save the sped-up scale as the one to return to.
  if (_game.running()) {
    StopRoutine(_game);
    RestoreTimeScale();
  }
  gameObject().SetActive(true);
  if (winnerId != GameMgr::PlayerIdMain && winnerId != GameMgr::PlayerIdOpponent) {
    // PlayerIdNone is the regular way to let the level decide, so it gives no warning.
    if (winnerId != GameMgr::PlayerIdNone)
      engine::Log::Warning("unknown winner id " + std::to_string(winnerId) + ": the level decides", Tag);
    winnerId = WinnerForLevel(LevelMgr::Current());
  }
  if (NewVisual() && NewRPSContainer) RPSContainer = NewRPSContainer;
  _onFinish = std::move(onFinish);
  _mainPlayer = &mainPlayer;
  _otherPlayer = &otherPlayer;
  // Hidden until Throw slides it in, once the hands are in place.
  if (RPSContainer) RPSContainer->gameObject().SetActive(false);
  if (RPSActionTextContainer) RPSActionTextContainer->Init();
  _game = StartRoutine(GameRoutine(winnerId));
}

void RPSGameMgr::HandleMove(int moveId) {
  // The first pick of a throw stands. Throw sets this back to -1 to open the next one.
  if (_selectedMoveId != -1) return;
  if (moveId < 0 || moveId >= SignCount) {
    engine::Log::Warning("unknown sign id " + std::to_string(moveId) + ": no pick", Tag);
    return;
  }
  _selectedMoveId = moveId;
  if (RPSContainer) RPSContainer->Disappear();
}

engine::Routine RPSGameMgr::GameRoutine(int winnerId) {
  // The number is kept locally so that the end of the routine can tell whether a newer game has
  // begun.
  const int game = ++_gamesStarted;
  _timeScaleToRestore = world().time().timeScale;
  world().SetTimeScale(GameTimeScale);
  _selectedMoveId = -1;
  LastWinnerId = -1;
  co_await engine::Wait(ShortWait);

  // Taken before the hands move, since they return to these poses at the end.
  const HandPoses start = CurrentPoses();
  ForEachHand([](PlayerRightHand& hand) { hand.PutFist(); });
  co_await MoveHands(start, DownPoses(), HandsInSeconds);

  const int throws =
      LevelMgr::Current() == rules::LevelGates::SingleFirstMoveThrow ? 1 : engine::Random::Range(1, 3);
  for (int i = 1; i <= throws; ++i) {
    co_await Throw();
    // Every throw before the last is a draw. With two throws, the first is drawn and the second
    // gives the settled winner; with one, there is no draw.
    if (i < throws)
      co_await RevealDraw();
    else
      co_await RevealLast(winnerId == GameMgr::PlayerIdMain);
  }

  if (RPSActionTextContainer) RPSActionTextContainer->Hide();
  ForEachHand([](PlayerRightHand& hand) { hand.RemoveFist(); });
  co_await MoveHands(DownPoses(), start, HandsOutSeconds);

  // Done before the callback, so whatever onFinish starts begins at the normal speed.
  RestoreTimeScale();
  // A copy, because onFinish may call Run, which replaces _onFinish while the function is still
  // executing.
  const std::function<void(int)> onFinish = _onFinish;
  if (onFinish) onFinish(LastWinnerId);
  // A game that onFinish started at once keeps the screen.
  if (game == _gamesStarted) gameObject().SetActive(false);
}

// The pick is looked at only when the hands are down. A pick made mid-pump lets that pump finish,
// then the hands rise once more and the loop ends with them up, ready for the final drop.
engine::Routine RPSGameMgr::Throw() {
  if (RPSContainer) {
    RPSContainer->gameObject().SetActive(true);
    RPSContainer->Appear();
  }
  _selectedMoveId = -1;
  bool lastMoveRemains = true;
  while (true) {
    co_await MoveHands(DownPoses(), UpPoses(), PumpUpSeconds);
    if (!lastMoveRemains) break;
    co_await MoveHands(UpPoses(), DownPoses(), PumpDownSeconds);
    if (_selectedMoveId != -1) lastMoveRemains = false;
  }
  // Not awaited: the signs are revealed while the hands are still dropping.
  TweenHandsDown();
  shell::SceneServices::LightHaptic();
}

engine::Routine RPSGameMgr::RevealDraw() {
  shell::SceneServices::LightHaptic();
  if (RPSActionTextContainer) RPSActionTextContainer->ShowDraw();
  PlayReveal();
  ShowSign(Hand1(), _selectedMoveId);
  // The opponent copies the player's pick, which is what makes the throw a draw.
  ShowSign(Hand2(), _selectedMoveId);
  co_await engine::Wait(LongWait);
  ForEachHand([](PlayerRightHand& hand) { hand.HideSign(); });
  if (RPSActionTextContainer) RPSActionTextContainer->Init();
}

engine::Routine RPSGameMgr::RevealLast(bool shouldWin) {
  PlayReveal();
  const int pick = _selectedMoveId;
  // The player's hand shows the pick whatever the result: a lost throw
  // needs both signs to read as lost.
  ShowSign(Hand1(), pick);
  if (shouldWin) {
    if (RPSActionTextContainer) RPSActionTextContainer->ShowWin();
    // The sign that loses to the pick: rock (0) gives (0 + 2) % 3 = 2, scissors; paper (1) gives
    // 0, rock.
    ShowSign(Hand2(), (pick + 2) % SignCount);
    LastWinnerId = GameMgr::PlayerIdMain;
    engine::Haptics::Current().Success();
  } else {
    if (RPSActionTextContainer) RPSActionTextContainer->ShowLose();
    // The sign that beats the pick: scissors (2) gives (2 + 1) % 3 = 0, rock.
    ShowSign(Hand2(), (pick + 1) % SignCount);
    LastWinnerId = GameMgr::PlayerIdOpponent;
    engine::Haptics::Current().Failure();
  }
  co_await engine::Wait(LongWait);
}

engine::Routine RPSGameMgr::MoveHands(HandPoses from, HandPoses to, float seconds) {
  for (float t = 0.0f; t < seconds; t += engine::Time::deltaTime()) {
    const float k = t / seconds;
    PlaceHands({Lerp(from.hand1, to.hand1, k), Lerp(from.hand2, to.hand2, k)});
    co_await engine::NextFrame();
  }
  // The loop stops short of k = 1, so the end pose is set exactly here. This also covers a
  // duration of zero, where the loop and its division are skipped.
  PlaceHands(to);
}

void RPSGameMgr::TweenHandsDown() {
  const HandPoses down = DownPoses();
  const auto tween = [](PlayerRightHand* hand, const Pose& pose) {
    if (!hand) return;
    engine::DoMove(hand->transform(), pose.position, PumpDownSeconds).SetEase(engine::Ease::Linear);
    engine::DoLocalRotateQuaternion(hand->transform(), pose.rotation, PumpDownSeconds)
        .SetEase(engine::Ease::Linear);
  };
  tween(Hand1(), down.hand1);
  tween(Hand2(), down.hand2);
}

RPSGameMgr::Pose RPSGameMgr::Lerp(const Pose& from, const Pose& to, float k) {
  return {engine::Vector3::Lerp(from.position, to.position, k),
          engine::Quaternion::Slerp(from.rotation, to.rotation, k)};
}

PlayerRightHand* RPSGameMgr::Hand1() const {
  return _mainPlayer ? _mainPlayer->PlayerRightHand.Get() : nullptr;
}
PlayerRightHand* RPSGameMgr::Hand2() const {
  return _otherPlayer ? _otherPlayer->PlayerRightHand.Get() : nullptr;
}

void RPSGameMgr::ForEachHand(const std::function<void(PlayerRightHand&)>& action) const {
  if (PlayerRightHand* hand = Hand1()) action(*hand);
  if (PlayerRightHand* hand = Hand2()) action(*hand);
}

// Position is in world space and rotation is local, matching what PlaceHands writes. A missing
// hand gives a default pose that PlaceHands ignores.
RPSGameMgr::HandPoses RPSGameMgr::CurrentPoses() const {
  const auto pose = [](const PlayerRightHand* hand) {
    return hand ? Pose{hand->transform().position(), hand->transform().localRotation()} : Pose{};
  };
  return {pose(Hand1()), pose(Hand2())};
}

void RPSGameMgr::PlaceHands(const HandPoses& poses) const {
  const auto place = [](PlayerRightHand* hand, const Pose& pose) {
    if (!hand) return;
    hand->transform().SetPosition(pose.position);
    hand->transform().SetLocalRotation(pose.rotation);
  };
  place(Hand1(), poses.hand1);
  place(Hand2(), poses.hand2);
}

RPSGameMgr::HandPoses RPSGameMgr::DownPoses() const {
  return {{hand1TargetPosition, engine::Quaternion::Euler(hand1TargetRotation)},
          {hand2TargetPosition, engine::Quaternion::Euler(hand2TargetRotation)}};
}

RPSGameMgr::HandPoses RPSGameMgr::UpPoses() const {
  return {{hand1UpTargetPosition, engine::Quaternion::Euler(hand1UpTargetRotation)},
          {hand2UpTargetPosition, engine::Quaternion::Euler(hand2UpTargetRotation)}};
}

// Emptying the saved value makes a second call harmless: GameRoutine restores the scale and then
// hides the screen, and OnDisable must not overwrite a scale set in between.
void RPSGameMgr::RestoreTimeScale() {
  if (!_timeScaleToRestore) return;
  world().SetTimeScale(*_timeScaleToRestore);
  _timeScaleToRestore.reset();
}

// A game cut short (the screen hidden or destroyed mid-game) must not leave
// the match running at double speed.
void RPSGameMgr::OnDisable() { RestoreTimeScale(); }

void RPSGameMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(RPSActionTextContainer);
  map.Remap(RPSContainer);
  map.Remap(NewRPSContainer);
  map.Remap(_mainPlayer);
  map.Remap(_otherPlayer);
}

}  // namespace match
