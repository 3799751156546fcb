// The end of a match against the bot: the finish sequence, the revive, and
// the booking of a win or a loss.
#include <string>

#include "board/lattice/Center.h"
#include "board/rules/CenterState.h"
#include "economy/CoinMgr.h"
#include "economy/bonus/ChessRandomizer.h"
#include "economy/bonus/RVGetRicherBtn.h"
#include "economy/lives/LivesMgr.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "match/BotPlayer.h"
#include "match/LevelMgr.h"
#include "match/MoneyStack.h"
#include "match/ScoreMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "match/UnfinishedMatch.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/RetryLvlMgr.h"
#include "match/results/WinFXMgr.h"
#include "match/rules/CenterClaim.h"
#include "match/rules/LevelGates.h"
#include "match/screens/GameMenu.h"
#include "progression/AchievementMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/achievements/CloudLeaderBoardMgr.h"
#include "progression/liveops/TessivarGameplay.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "shell/GameSystem.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/saved/Stores.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/wallet/ResourcesMgr.h"

namespace match {
namespace {

shell::GameSystem* Root() { return shell::GameSystem::Agent; }

bool NewBotLogic() { return Root() && Root()->IsNewBotLogic; }

// The device's own success and failure patterns, as the first-move game gives them.
void SuccessPulse() { engine::Haptics::Current().Success(); }
void FailurePulse() { engine::Haptics::Current().Failure(); }

// The finish looks down on both stacks in the middle of the table.
constexpr engine::Vector3 kFinishCameraPosition{0.0f, 13.0f, -15.0f};
constexpr engine::Vector3 kFinishCameraRotation{35.0f, 0.0f, 0.0f};
constexpr float kFinishCameraTime = 0.3f;
constexpr float kStackHomeTime = 0.5f;

}  // namespace

void TwoPlayersGameMgr::StartFinish() {
  if (_finishStarted) return;
  _finishStarted = true;
  StopMoves();
  StartRoutine(FinishCoroutine());
}

engine::Routine TwoPlayersGameMgr::FinishCoroutine() {
  _finishStarted = true;
  engine::Time::SetTimeScale(1.0f);
  MoneyStack* mine = MainPlayer ? MainPlayer->GetStack() : nullptr;
  MoneyStack* theirs = BotPlayer ? BotPlayer->GetStack() : nullptr;
  co_await engine::WaitUntil([mine] { return !mine || !mine->IsBusy; });
  co_await engine::WaitUntil([theirs] { return !theirs || !theirs->IsBusy; });
  if (MainService) MainService->HideTable();
  co_await PrepareForGameFinish();

  const std::int64_t p = mine ? mine->Value : lastPlayerScore;
  const std::int64_t o = theirs ? theirs->Value : lastOpponentScore;
  if (engine::Camera* camera = engine::Camera::main()) {
    engine::DoMove(camera->transform(), kFinishCameraPosition, kFinishCameraTime)
        .SetEase(engine::Ease::InOutSine);
    engine::DoLocalRotate(camera->transform(), kFinishCameraRotation, kFinishCameraTime)
        .SetEase(engine::Ease::InOutSine);
  }
  shell::QuenlooTavelle::HideBanner();
  if (p > o) {
    co_await HandlePlayerWin();
    co_return;
  }
  // A tie is a loss: the revive offer comes first.
  if (RetryLvlMgr) {
    RetryLvlMgr->Show();
    if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->ShowCoinCounter(true);
    match::RetryLvlMgr* offer = RetryLvlMgr.Get();
    co_await engine::WaitUntil([offer] { return !offer->IsOpened(); });
    if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->ShowCoinCounter(false);
    if (offer->RetryActivated) {
      shell::AnalyticsHelper::UseRevive();
      shell::QuenlooTavelle::ShowBanner();
      ContinueGame();
      co_return;
    }
  }
  co_await HandlePlayerLose();
}

engine::Routine TwoPlayersGameMgr::PrepareForGameFinish() {
  shell::Haptic::Medium();
  if (gameMenu) gameMenu->Hide();
  co_await engine::Wait(FinishMenuWait);
  if (MainPlayer) MainPlayer->MoveStackToCenter();
  if (BotPlayer) BotPlayer->MoveStackToCenter();
  co_await engine::Wait(FinishStacksWait);
  const MoneyStack* mine = MainPlayer ? MainPlayer->GetStack() : nullptr;
  const MoneyStack* theirs = BotPlayer ? BotPlayer->GetStack() : nullptr;
  if (mine && theirs && theirs->Value < mine->Value)
    SuccessPulse();
  else
    FailurePulse();
  co_await engine::Wait(FinishPulseWait);
}

// ---- revive ---------------------------------------------------------------------------

void TwoPlayersGameMgr::ContinueGame() {
  if (gameMenu) gameMenu->Show();
  if (MainService) {
    const bool toBot = currentPlayerId == PlayerIdMain;
    for (board::Center* center : MainService->TotalCenters())
      if (center && center->CenterState() == board::CenterState::WaitingForClick) center->FastActivate(toBot);
  }
  StopMoves();
  for (Player* seat : {MainPlayer.Get(), static_cast<Player*>(BotPlayer.Get())})
    if (seat && seat->ContainerCount() <= 1) seat->RedealSingleContainer();
  _finishStarted = false;
  StartMoves(PlayerIdMain);
  if (MainService) MainService->ReturnTable();
  for (Player* seat : {MainPlayer.Get(), static_cast<Player*>(BotPlayer.Get())}) {
    if (seat && seat->GetStack())
      engine::DoLocalMove(seat->GetStack()->transform(), seat->stackPosition, kStackHomeTime);
    if (seat) seat->ReturnCounter(kStackHomeTime);
  }
}

// ---- win --------------------------------------------------------------------------------

engine::Routine TwoPlayersGameMgr::HandlePlayerWin() {
  _isPlaying = false;
  _winDecided = true;
  _finishPlayerValue = lastPlayerScore;
  _finishBotValue = lastOpponentScore;
  lastPlayerScore = rules::StackAfterTakeOver(lastPlayerScore, lastOpponentScore);
  // Booked first, in one commit: whatever happens from here on (the take-over,
  // the offer that waits on the player, the process killed) only shows it.
  BookWin(lastPlayerScore);
  if (progression::AchievementMgr::Agent)
    progression::AchievementMgr::Agent->TryUnlockLevelAchievement(_level);
  progression::CloudLeaderBoardMgr::SubmitLevel(_level);
  if (MainPlayer && BotPlayer)
    MainPlayer->TakeOpponentStack(
        {BotPlayer.Get()},
        [fx = FinishMenuMgr ? FinishMenuMgr->winFX : engine::Ref<WinFXMgr>()] {
          if (fx) fx->Init();
          if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayWin();
        },
        true);

  shell::ItemTransactionParameters money({shell::ItemNameType::Money, shell::ItemType::consumable},
                                         static_cast<double>(lastPlayerScore), shell::TransactionType::In);
  money.level = std::to_string(_level);
  money.unitCost = 1.0;
  const std::int64_t freeCash = ScoreMgr::Agent ? ScoreMgr::Agent->GetFreeCash() : 0;
  // The net worth holds the win already.
  money.balance = static_cast<double>(freeCash);
  money.placement = "level_win";
  money.currencyUsed = shell::CurrencyUsed::money;
  shell::QuenlooTavelle::OnItemTransaction(money);

  co_await engine::Wait(FinishTakeOverWait);
  MoneyStack* stack = MainPlayer ? MainPlayer->GetStack() : nullptr;
  if (_level >= rules::LevelGates::PostMatchBonusChips && RvPostGameMultiply) {
    auto onClick = [this] { StartRoutine(RunBonusChips()); };
    auto onClose = [this, stack] {
      if (stack) stack->SetComplete();
      CompleteGameWithWin();
    };
    co_await RvPostGameMultiply->Show(onClick, onClose);
  } else {
    if (stack) stack->SetComplete();
    CompleteGameWithWin();
  }
}

engine::Routine TwoPlayersGameMgr::RunBonusChips() {
  if (ChessRandomizer && MainPlayer) co_await ChessRandomizer->ShowChess(*MainPlayer, false, true);
  if (MainPlayer && MainPlayer->GetStack()) MainPlayer->GetStack()->SetComplete();
  CompleteGameWithWin();
}

void TwoPlayersGameMgr::BookWin(std::int64_t won) {
  if (_winBooked) return;
  _winBooked = true;
  engine::PrefsStore::Batch batch(shell::Prefs());
  if (ScoreMgr::Agent) ScoreMgr::Agent->BookScore(won);
  // The booster streak counts the level won, the gold streak the level reached.
  if (progression::BoosterStreakMgr::Agent) progression::BoosterStreakMgr::Agent->RegisterWin();
  if (LevelMgr::Agent) LevelMgr::Agent->IncLevel();
  if (progression::GoldStreakMgr::Agent) progression::GoldStreakMgr::Agent->RegisterWin();
  if (shell::GameSystem* root = Root()) root->UpdateWinStreak();
  progression::Tessivar::TessivarGameplay::onWin.Raise();
  if (!NewBotLogic() || _level >= rules::LevelGates::BotRating) BotPlayer::OnWin(_level);
  UnfinishedMatch::Clear();
  if (const auto saved = batch.Commit(); !saved)
    engine::Log::Warning("the win at level " + std::to_string(_level) +
                         " not saved: " + saved.error().message);
  engine::Log::Info("win booked at level " + std::to_string(_level) + ": " + std::to_string(won) + "$",
                    "Match");
}

bool TwoPlayersGameMgr::OnChipPayout(std::int64_t amount) {
  if (!_winBooked || _winCompleted || amount <= 0) return false;
  if (ScoreMgr::Agent) ScoreMgr::Agent->BookScore(amount);
  if (const auto saved = shell::Prefs().Save(); !saved)
    engine::Log::Warning("the bonus chip's payout not saved: " + saved.error().message);
  return true;
}

void TwoPlayersGameMgr::CompleteGameWithWin() {
  if (_winCompleted) return;
  _winCompleted = true;
  _isPlaying = false;
  if (!_winBooked) BookWin(lastPlayerScore);
  const std::int64_t won =
      MainPlayer && MainPlayer->GetStack() ? MainPlayer->GetStack()->Value : lastPlayerScore;
  SuccessPulse();
  if (ScoreMgr::Agent) ScoreMgr::Agent->CheckMoneyAchievements();
  if (auto* achievements = progression::AchievementMgr::Agent)
    achievements->TryUnlockOneMatchMoneyAchievement(won);
  if (shell::GameSystem* root = Root()) {
    if (auto* achievements = progression::AchievementMgr::Agent)
      achievements->TryUnlockWinStreak(root->GetSessionWinStreak());
  }
  shell::AnalyticsHelper::UpdateStreak();
  SendGameFinished(true, static_cast<float>(won), true);
  ShowResult(true, won);
}

// ---- loss ---------------------------------------------------------------------------------

engine::Routine TwoPlayersGameMgr::HandlePlayerLose() {
  _finishPlayerValue = lastPlayerScore;
  _finishBotValue = lastOpponentScore;
  if (economy::LivesMgr::Agent) economy::LivesMgr::Agent->ShowLivesCounter();
  if (MainPlayer && BotPlayer)
    BotPlayer->TakeOpponentStack(
        {MainPlayer.Get()},
        [] {
          if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayLose();
        },
        true);
  shell::AnalyticsHelper::ResetStreak();
  co_await engine::Wait(FinishTakeOverWait);
  _isPlaying = false;
  FailurePulse();
  SendGameFinished(false, static_cast<float>(lastPlayerScore), false);
  if (LevelMgr::Agent) {
    LevelMgr::Agent->IncAttempt();
    LevelMgr::Agent->UpdateTotalLose();
  }
  if (progression::BoosterStreakMgr::Agent) progression::BoosterStreakMgr::Agent->RegisterLose();
  if (progression::GoldStreakMgr::Agent) progression::GoldStreakMgr::Agent->RegisterLose();
  progression::Tessivar::TessivarGameplay::onLose.Raise();
  if (!NewBotLogic() || _level >= rules::LevelGates::BotRating) BotPlayer::OnLoss(_level);
  UnfinishedMatch::Clear();
  if (const auto saved = shell::Prefs().Save(); !saved)
    engine::Log::Warning("the loss at level " + std::to_string(_level) +
                         " not saved: " + saved.error().message);
  ShowResult(false, 0);
}

// ---- records --------------------------------------------------------------------------------

int TwoPlayersGameMgr::PiecesLeft() const { return MainPlayer ? MainPlayer->PiecesLeft() : 0; }

void TwoPlayersGameMgr::SendGameFinished(bool won, float score, bool withCards) const {
  using shell::AnalyticsHelper;
  using shell::BoosterType;
  shell::GameFinishedParameters finished;
  finished.level = std::to_string(_level);
  finished.status = won;
  finished.score = score;
  finished.softCurrencyUsed = static_cast<float>(AnalyticsHelper::GetCoinsUsed());
  finished.egpsUsed = AnalyticsHelper::GetReviveUsed();
  finished.nbInGameBoostersUsed = AnalyticsHelper::GetTotalUsedBoosterCount();
  const int left = PiecesLeft();
  finished.movesUsed = LevelMoves(_level) - left;
  finished.movesLeft = left;
  finished.objectivesLeft = 0;
  const std::int64_t coins =
      Root() && Root()->resourcesMgr ? Root()->resourcesMgr->Get(shell::ResourceType::Coins) : 0;
  shell::EventContextProperties& context = finished.eventContextProperties;
  context["booster_block"] = std::to_string(AnalyticsHelper::GetBlockUsed());
  context["booster_shuffle"] = std::to_string(AnalyticsHelper::GetUsedBoosterCount(BoosterType::Shuffle));
  context["booster_hint"] = std::to_string(AnalyticsHelper::GetUsedBoosterCount(BoosterType::Hint));
  context["booster_additional_move"] =
      std::to_string(AnalyticsHelper::GetUsedBoosterCount(BoosterType::AdditionalMove));
  context["coin_balance"] = std::to_string(coins);
  context["is_payer_user"] = AnalyticsHelper::GetPayerUser();
  context["nb_shop_open"] = AnalyticsHelper::GetTotalShopOpened();
  context["max_win_streak"] = AnalyticsHelper::GetMaxWinStreak();
  context["opponent_bills_collected"] = std::to_string(_finishBotValue);
  context["player_bills_collected"] = std::to_string(_finishPlayerValue);
  context["winning_side_bills_collected"] = std::to_string(_finishPlayerValue + _finishBotValue);
  if (withCards && progression::ChessUpgradeMgr::Agent)
    context["cards"] = nlohmann::json(progression::ChessUpgradeMgr::Agent->GetChessArrayString()).dump();
  shell::QuenlooTavelle::OnGameFinished(finished);
}

void TwoPlayersGameMgr::ShowResult(bool isWin, std::int64_t score) {
  if (finishMenuObject) finishMenuObject->SetActive(true);
  if (FinishMenuMgr) FinishMenuMgr->Init(isWin, score);
}

}  // namespace match
