// The end of an online match on this peer: the finish sequence, the lost
// connection, the bonus offers and the result screens.
#include <string>

#include "economy/bonus/ChessRandomizer.h"
#include "economy/bonus/RVGetRicherBtn.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "match/MoneyStack.h"
#include "match/Player.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/WinFXMgr.h"
#include "online/MatchmakingManager.h"
#include "online/OnlineMatchBooking.h"
#include "online/OnlineMgr.h"
#include "shell/GameSystem.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/localisation/Localization.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"

namespace online {
namespace {

constexpr engine::Vector3 kFinishCameraPosition{0.0f, 13.0f, -15.0f};
constexpr engine::Vector3 kFinishCameraRotation{35.0f, 0.0f, 0.0f};
constexpr float kCameraSeconds = 0.3f;
constexpr float kBannerFadeSeconds = 0.3f;
constexpr float kBetStackSeconds = 0.5f;
constexpr float kStackSlide = 20.0f;
constexpr float kStackSlideSeconds = 1.0f;
constexpr float kRedrawWait = 0.7f;
constexpr float kSwapWait = 0.3f;
constexpr float kCameraRise = 10.0f;

match::MoneyStack* StackOf(const match::Player* seat) { return seat ? seat->GetStack() : nullptr; }

void SuccessPulse() { engine::Haptics::Current().Success(); }
void FailurePulse() { engine::Haptics::Current().Failure(); }

std::string FinishEvent(bool isPrivate) {
  if (isPrivate) return "private_finish_game";
  const shell::GameSystem* root = shell::GameSystem::Agent;
  return root && root->GameType == shell::GameType::Online ? "public_game_finish_with_user"
                                                           : "public_game_finish_with_bot";
}

}  // namespace

std::int64_t OnlineMgr::Stake() const {
  // The stake taken when the match began; matchmaking's for a match that books nothing.
  if (OnlineMatchBooking::HasMatch()) return OnlineMatchBooking::MatchStake();
  return MatchmakingManager::Instance ? static_cast<std::int64_t>(MatchmakingManager::Instance->currentStake)
                                      : 0;
}

void OnlineMgr::FinishOnTimeOut(int playerId) { EndWith({OnlineEndCause::TimeOut, playerId}); }

void OnlineMgr::EndWith(OnlineEnd end) {
  // The first way of ending wins: a clock running out behind the lost-connection panel changes nothing.
  if (gameCompleted || _endRequested) return;
  _endRequested = true;
  _end = end;
  StopMoves();
  MarkCurrentPlayer(PlayerIdNone);
  StartRoutine(FinishCoroutine());
}

void OnlineMgr::ShowLostConnection() {
  if (connectionEnd == ConnectionEnd::None) connectionEnd = ConnectionEnd::OpponentLeft;
  if (gameCompleted || _endRequested) return;
  _endRequested = true;
  shell::AnalyticsHelper::TrackCustomEvent("private_disconnect");
  StartRoutine(LostConnectionRoutine({OnlineEndCause::OpponentLeft, -1}));
}

void OnlineMgr::ShowConnectionFailed() {
  if (connectionEnd == ConnectionEnd::None) connectionEnd = ConnectionEnd::OwnConnectionLost;
  if (gameCompleted || _endRequested) return;
  _endRequested = true;
  StartRoutine(LostConnectionRoutine({OnlineEndCause::OwnConnectionLost, -1}));
}

engine::Routine OnlineMgr::LostConnectionRoutine(OnlineEnd end) {
  // Nothing more is played while the panel shows: the other side is gone.
  StopMoves();
  if (lostConnectionText)
    lostConnectionText->SetText(shell::Localization::GetTranslation(
        end.cause == OnlineEndCause::OpponentLeft ? "online.opponent_left" : "online.connection_lost"));
  if (lostConnection) lostConnection->SetActive(true);
  co_await engine::Wait(LostConnectionSeconds);
  if (lostConnection) lostConnection->SetActive(false);
  if (gameCompleted) co_return;
  _endRequested = false;  // the end itself follows now
  // The one who stays takes the opponent's stack with the win.
  if (end.cause == OnlineEndCause::OpponentLeft && MainPlayer && OpponentPlayer && MainPlayer->GetStack() &&
      OpponentPlayer->GetStack())
    MainPlayer->GetStack()->Add(OpponentPlayer->GetStack()->Value);
  EndWith(end);
}

engine::Routine OnlineMgr::FinishCoroutine() {
  if (gameCompleted) co_return;
  shell::AnalyticsHelper::TrackCustomEvent(FinishEvent(IsPrivateGame));
  gameCompleted = true;
  for (engine::Label* clock : {playerTimer.Get(), player2Timer.Get()})
    if (clock) clock->gameObject().SetActive(false);
  engine::Time::SetTimeScale(1.0f);

  // The seats are read afresh after every wait: they belong to the manager's object, and
  // the routine stops with it.
  co_await engine::WaitUntil(
      [this] { return !StackOf(MainPlayer.Get()) || !StackOf(MainPlayer.Get())->IsBusy; });
  co_await engine::WaitUntil(
      [this] { return !StackOf(OpponentPlayer.Get()) || !StackOf(OpponentPlayer.Get())->IsBusy; });
  if (MainService) MainService->HideTable();
  co_await PrepareForGameFinish();

  const match::MoneyStack* mine = StackOf(MainPlayer.Get());
  const match::MoneyStack* theirs = StackOf(OpponentPlayer.Get());
  const std::int64_t p = mine ? mine->Value : lastPlayerScore;
  const std::int64_t o = theirs ? theirs->Value : lastOpponentScore;
  _playerWon = PlayerWinsOnline(_end, p, o);
  // Booked as soon as it is decided: the offers, the chip game and the screens that
  // follow only show it, and a game that ends among them keeps it.
  BookResult(_playerWon ? 2 * Stake() : 0);
  engine::Log::Info(std::string("online match ended: ") + (_playerWon ? "won " : "lost ") +
                        std::to_string(p) + " against " + std::to_string(o),
                    "Online");

  engine::Camera* camera = engine::Camera::main();
  if (camera) {
    engine::DoMove(camera->transform(), kFinishCameraPosition, kCameraSeconds)
        .SetEase(engine::Ease::InOutSine);
    engine::DoLocalRotate(camera->transform(), kFinishCameraRotation, kCameraSeconds)
        .SetEase(engine::Ease::InOutSine);
  }
  if (winnerText)
    winnerText->SetText(
        shell::Localization::GetTranslation(_playerWon ? "online.you_win" : "online.opponent_wins"));
  if (winnerGroup) {
    winnerGroup->gameObject().SetActive(true);
    winnerGroup->SetAlpha(0.0f);
    engine::DoFade(*winnerGroup, 1.0f, kBannerFadeSeconds);
  }
  co_await engine::Wait(kCameraSeconds);

  for (match::Player* seat : {MainPlayer.Get(), OpponentPlayer.Get()})
    if (seat && seat->GetStack()) seat->GetStack()->Add(0);
  co_await engine::Wait(kRedrawWait);

  // The seats' stacks step aside for the two stakes, which are what changes hands.
  const std::int64_t stake = Stake();
  struct Swap {
    match::Player* seat;
    match::MoneyStack* bet;
    float slide;
  };
  for (const Swap& swap : {Swap{MainPlayer.Get(), playerBetStack.Get(), -kStackSlide},
                           Swap{OpponentPlayer.Get(), botBetStack.Get(), kStackSlide}}) {
    if (!swap.seat) continue;
    swap.seat->UpdateValueOutput(stake);
    if (match::MoneyStack* old = swap.seat->GetStack()) {
      engine::Transform& t = old->transform();
      engine::DoLocalMoveX(t, t.localPosition().x + swap.slide, kStackSlideSeconds);
    }
    if (swap.bet) swap.seat->SetStack(swap.bet);
  }
  co_await engine::Wait(kSwapWait);

  if (camera) {
    engine::DoLocalRotate(camera->transform(), kFinishCameraRotation, kCameraSeconds);
    engine::DoMove(camera->transform(), kFinishCameraPosition + engine::Vector3{0.0f, kCameraRise, 0.0f},
                   kCameraSeconds);
  }
  co_await engine::Wait(kCameraSeconds);

  if (winnerGroup) engine::DoFade(*winnerGroup, 0.0f, kBannerFadeSeconds);
  lastPlayerScore = stake;
  lastOpponentScore = stake;
  UpdateScores();
  if (_playerWon)
    co_await HandlePlayerWin();
  else
    co_await HandlePlayerLose();
}

engine::Routine OnlineMgr::PrepareForGameFinish() {
  shell::Haptic::Medium();
  co_await engine::Wait(FinishMenuWait);
  for (match::Player* seat : {MainPlayer.Get(), OpponentPlayer.Get()})
    if (seat) seat->MoveStackToCenter();
  if (playerBetStack && MainPlayer)
    engine::DoLocalMove(playerBetStack->transform(), MainPlayer->stackPosition, kBetStackSeconds);
  if (botBetStack && OpponentPlayer)
    engine::DoLocalMove(botBetStack->transform(), OpponentPlayer->stackPosition, kBetStackSeconds);
  co_await engine::Wait(FinishStacksWait);
  const match::MoneyStack* mine = MainPlayer ? MainPlayer->GetStack() : nullptr;
  const match::MoneyStack* theirs = OpponentPlayer ? OpponentPlayer->GetStack() : nullptr;
  if (mine && theirs && theirs->Value < mine->Value)
    SuccessPulse();
  else
    FailurePulse();
  co_await engine::Wait(FinishPulseWait);
}

engine::Routine OnlineMgr::HandlePlayerWin() {
  const std::int64_t stake = Stake();
  lastPlayerScore = 2 * stake;
  lastOpponentScore = 0;
  if (MainPlayer && OpponentPlayer)
    MainPlayer->TakeOpponentStack(
        {OpponentPlayer.Get()},
        [fx = WinFXMgr] {
          if (fx) fx->Init();
          if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayWin();
        },
        true);
  co_await engine::Wait(FinishTakeOverWait);
  if (!RvPostGameMultiply) {
    CompleteGameWithWin();
    co_return;
  }
  co_await RvPostGameMultiply->Show([this] { StartRoutine(ShowChessRoutine(true)); },
                                    [this] {
                                      if (MainPlayer && MainPlayer->GetStack())
                                        MainPlayer->GetStack()->SetComplete();
                                      CompleteGameWithWin();
                                    });
}

engine::Routine OnlineMgr::HandlePlayerLose() {
  lastPlayerScore = 0;
  lastOpponentScore = Stake();
  if (MainPlayer && OpponentPlayer)
    OpponentPlayer->TakeOpponentStack(
        {MainPlayer.Get()},
        [] {
          if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayLose();
        },
        true);
  co_await engine::Wait(FinishTakeOverWait);
  if (!RvLoseReturn) {
    FailurePulse();
    CompleteGameWithLoss(0);
    co_return;
  }
  co_await RvLoseReturn->Show([this] { StartRoutine(ShowChessRoutine(false)); },
                              [this] {
                                FailurePulse();
                                CompleteGameWithLoss(0);
                              });
}

engine::Routine OnlineMgr::ShowChessRoutine(bool win) {
  // The chip's amount joins the player's last score once, as the chip lands.
  if (ChessRandomizer && MainPlayer) co_await ChessRandomizer->ShowChess(*MainPlayer, true, win);
  if (win) {
    CompleteGameWithWin();
    UpdateScores();
    co_return;
  }
  FailurePulse();
  CompleteGameWithLoss(lastPlayerScore);
}

bool OnlineMgr::OnChipPayout(std::int64_t amount) { return OnlineMatchBooking::BookChip(amount); }

void OnlineMgr::BookResult(std::int64_t amount) const {
  // A manager that never started a match (a test's bare one) has nothing to pay.
  if (!OnlineMatchBooking::HasMatch()) return;
  if (_playerWon)
    OnlineMatchBooking::BookWin(amount);
  else
    OnlineMatchBooking::BookLoss(amount);
}

void OnlineMgr::CompleteGameWithWin() {
  if (_resultShown) return;
  _resultShown = true;
  const std::int64_t score = lastPlayerScore + lastOpponentScore;
  // Booked already; asked again, it books nothing (or a chip it had missed).
  BookResult(score);
  SuccessPulse();
  if (FinishMenuMgr) {
    FinishMenuMgr->gameObject().SetActive(true);
    FinishMenuMgr->Init(true, score);
  }
}

void OnlineMgr::CompleteGameWithLoss(std::int64_t returned) {
  if (_resultShown) return;
  _resultShown = true;
  BookResult(returned);
  if (FinishMenuMgr) {
    FinishMenuMgr->gameObject().SetActive(true);
    FinishMenuMgr->Init(false, 0);
  }
}

}  // namespace online
