/*
 * Runs a match between two seats and keeps its score. The turn loop starts the mover's routine,
 * waits on a shared record until the move reports completion, then writes the tracked scores to
 * the money stacks and picks the next mover. Claimed centers arrive separately through
 * ClaimedCenter, pass through the scoring rules and change those same tracked scores. Init links
 * the seats to the manager and StartMoves begins the loop, which ends by starting FinishCoroutine,
 * supplied by the derived class. Bonus and steal effects run beside the loop and do not hold it
 * up.
 */
#include "match/GameMgr.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "match/ExtraScore.h"
#include "match/LevelMgr.h"
#include "match/MoneyMgr.h"
#include "match/MoneyStack.h"
#include "match/Player.h"
#include "match/StealAmount.h"
#include "match/screens/GameMenu.h"
#include "progression/newitems/NewItemsFillerBarMgr.h"
#include "shell/GameSystem.h"
#include "shell/localisation/Localization.h"
#include "shell/sdk/QuenlooTavelle.h"

namespace match {

void GameMgr::Init() {
  _isStarted = false;
  Agent = this;
  // Without a GameSystem the threshold keeps the default from the header.
  if (shell::GameSystem::Agent) chessPlacedToShowAds = shell::GameSystem::Agent->ChessPlacedToShowAds;
  if (MoneyMgr) MoneyMgr->Init();
  if (MainPlayer) MainPlayer->Match = this;
  if (OpponentPlayer) OpponentPlayer->Match = this;
}

void GameMgr::TryRun() { _isStarted = true; }

void GameMgr::SetupEnvironment() {
  const bool newVisual = shell::GameSystem::Agent && shell::GameSystem::Agent->IsNewVisualEnabled;
  // The two tables get opposite states, so one replaces the other; without a GameSystem the old
  // one is shown.
  if (mainTable) mainTable->SetActive(!newVisual);
  if (newMainTable) newMainTable->SetActive(newVisual);
}

// A missing seat counts as having no pieces, which makes the turn loop finish.
bool GameMgr::HasChess() const {
  return MainPlayer && OpponentPlayer && MainPlayer->HasChess() && OpponentPlayer->HasChess();
}

void GameMgr::HandleMoveCompletion(bool& isMoveComplete, bool& shouldSwitchPlayer) {
  const rules::ExtraMoves::Completion completion = _additionalMoves.HandleMoveCompletion(HasChess());
  if (completion.labelCount > 0)
    UpdateExtraMoveUI(completion.labelCount);
  else if (ExtraMoveContainer && ExtraMoveContainer->activeSelf())
    ExtraMoveContainer->SetActive(false);
  // In the turn loop these references lead into the shared MoveRecord, and setting this flag is
  // what lets the loop's wait end.
  isMoveComplete = true;
  shouldSwitchPlayer = completion.shouldSwitchPlayer;
}

void GameMgr::UpdateExtraMoveUI(int count) {
  if (ExtraMoveContainer) ExtraMoveContainer->SetActive(true);
  if (!ExtraMoveText) return;
  std::string text = shell::Localization::GetTranslation("Game.extramove");
  // A count of 1 shows the translation as it stands. Other counts replace its first "{0}", and a
  // translation without that mark is shown without a number.
  if (count != 1) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(count));
  }
  ExtraMoveText->SetText(text);
}

int GameMgr::PlayedLevel() const { return LevelMgr::Current(); }

// Values flow from the tracked scores to the stacks here. The loop reads them the other way just
// once, at its start.
void GameMgr::UpdateScores() {
  if (OpponentPlayer && OpponentPlayer->GetStack()) OpponentPlayer->GetStack()->Set(lastOpponentScore);
  if (MainPlayer && MainPlayer->GetStack()) MainPlayer->GetStack()->Set(lastPlayerScore);
}

// PlayerIdNone matches neither seat, so it switches both markers off; the loop uses that before
// finishing.
void GameMgr::MarkCurrentPlayer(int playerId) {
  if (MainPlayerMoveContainer) MainPlayerMoveContainer->SetActive(playerId == PlayerIdMain);
  if (BotPlayerMoveContainer) BotPlayerMoveContainer->SetActive(playerId == PlayerIdOpponent);
  lastPlayerID = playerId;
}

engine::Routine GameMgr::OnMovesCoroutineStart(int /*firstPlayerId*/) { co_return; }

engine::Routine GameMgr::OnAfterPlayerSwitch() { co_return; }

engine::Routine GameMgr::UpdateLeaders() {
  const rules::Crown::Change change = _crown.Update(lastPlayerScore, lastOpponentScore);
  // The seats are told only when the crown changes sides, and they always get opposite values.
  if (change.moved) {
    if (MainPlayer) MainPlayer->SetLeader(change.toPlayer, false);
    if (OpponentPlayer) OpponentPlayer->SetLeader(!change.toPlayer, false);
  }
  co_return;
}

// ---- scoring -------------------------------------------------------------------

void GameMgr::ClaimedCenter(board::User user, board::OperationType operation, float value,
                            board::Chess* piece) {
  // Both the scoring and the event are skipped here, so listeners do not hear of a center that was
  // not scored.
  if (!isActiveAndEnabled()) {
    engine::Log::Warning("A center was claimed while the match manager is off; it is not scored");
    return;
  }
  StartRoutine(ClickCenterRoutine(user, operation, value, piece));
  // Raised for extra moves too, although those leave both scores unchanged.
  OnCenterScored.Raise(user, operation, value, piece);
}

engine::Routine GameMgr::ClickCenterRoutine(board::User user, board::OperationType operation, float value,
                                            board::Chess* piece) {
  // An extra move goes into one count shared by both seats. It skips the counters and does not
  // bring the advert nearer.
  if (operation == board::OperationType::AdditionalMove) {
    _additionalMoves.Add();
    co_return;
  }
  if (user == board::User::Player) {
    // This count is what AdvertBreakDue compares with its threshold, so the opponent's pieces do
    // not add to it.
    ++totalPlayerPlacedChess;
    ProcessOperationForPlayer(operation, value, piece);
  } else if (user == board::User::AI) {
    ProcessOperationForAI(operation, value, piece);
  } else {
    co_return;
  }
  RefreshCounters();
}

void GameMgr::RefreshCounters() {
  if (MainPlayer) MainPlayer->UpdateValueOutput(lastPlayerScore);
  if (OpponentPlayer) OpponentPlayer->UpdateValueOutput(lastOpponentScore);
}

void GameMgr::ProcessOperationForPlayer(board::OperationType operation, float value, board::Chess* piece) {
  // The rules change a local copy, which is written back before ApplyOutcome so that the outcome
  // hooks see the new scores. A missing piece is scored with value 0.
  rules::MatchScores scores = ScoresView();
  const rules::OperationOutcome outcome =
      rules::ProcessOperationForPlayer(scores, operation, value, piece ? piece->Value : 0, doubleScore);
  lastPlayerScore = scores.lastPlayerScore;
  lastOpponentScore = scores.lastOpponentScore;
  ApplyOutcome(board::User::Player, outcome, piece);
}

// Works like the player's version, but doubleScore is not passed on, so it has no effect on the
// opponent's scoring.
void GameMgr::ProcessOperationForAI(board::OperationType operation, float value, board::Chess* piece) {
  rules::MatchScores scores = ScoresView();
  const rules::OperationOutcome outcome =
      rules::ProcessOperationForAI(scores, operation, value, piece ? piece->Value : 0);
  lastPlayerScore = scores.lastPlayerScore;
  lastOpponentScore = scores.lastOpponentScore;
  ApplyOutcome(board::User::AI, outcome, piece);
}

void GameMgr::ApplyOutcome(board::User user, const rules::OperationOutcome& outcome, board::Chess* piece) {
  if (outcome.grantsPieces && piece) {
    // Granted pieces go to the seat that claimed the center.
    Player* seat = user == board::User::Player ? MainPlayer.Get() : OpponentPlayer.Get();
    if (seat) seat->CreateSingleContainerWithChess(*piece);
  }
  OnOperationOutcome(user, outcome, piece);
}

void GameMgr::OnOperationOutcome(board::User user, const rules::OperationOutcome& outcome,
                                 board::Chess* piece) {
  // The Process methods can be called directly while the manager is off. The scores then still
  // change, and only the effects are left out.
  if (!isActiveAndEnabled()) return;
  if (outcome.pieceBonus && piece)
    StartRoutine(PlayExtraScoreAnimation(piece->transform().position(), piece->Value));
  if (outcome.stolen) {
    // The take before the bonus flies from the victim's counter to the thief's.
    const bool playerSteals = user == board::User::Player;
    const Player* thief = playerSteals ? MainPlayer.Get() : OpponentPlayer.Get();
    const Player* victim = playerSteals ? OpponentPlayer.Get() : MainPlayer.Get();
    if (thief && victim && thief->stackValueOutput && victim->stackValueOutput)
      StealAmount::Fly(*victim->stackValueOutput, *thief->stackValueOutput, *outcome.stolen);
  }
}

int GameMgr::ExtraScoresFlying() const {
  int flying = 0;
  for (const auto& extra : _extraScores) flying += extra && extra->gameObject().activeSelf() ? 1 : 0;
  return flying;
}

// Reuses the first hidden text and builds a new one only when all are in flight. It takes the
// position and value instead of the piece, so the piece may be gone before the wait ends.
engine::Routine GameMgr::PlayExtraScoreAnimation(engine::Vector3 startPos, int pieceValue) {
  ExtraScore* extra = nullptr;
  for (const auto& candidate : _extraScores)
    if (candidate && !candidate->gameObject().activeSelf()) {
      extra = candidate.Get();
      break;
    }
  if (!extra) {
    extra = &ExtraScore::Build(world(), &transform());
    _extraScores.emplace_back(extra);
  }
  extra->gameObject().SetActive(true);
  extra->transform().SetPosition(startPos + engine::Vector3{0.0f, 1.0f, 0.0f});
  // Piece values count from 1 and the kinds in ExtraScore from 0, so value 4 becomes index 3,
  // "Chess.queen".
  extra->SetExtraScore(pieceValue - 1, rules::PieceBonusPercent(pieceValue), IsNewChessSystem());
  const engine::Ref<ExtraScore> flying(extra);
  // Longer than the text's 1 s delay plus 0.5 s fade, so it is invisible by the time it returns to
  // the pool. The Ref covers the text being destroyed during the wait.
  co_await engine::Wait(2.0f);
  if (flying) {
    engine::Tweens::Kill(&flying->transform());
    flying->gameObject().SetActive(false);
  }
}

// ---- the turn loop ---------------------------------------------------------------

void GameMgr::OpenRetryPopup() {
  if (retryPopup) retryPopup->SetActive(true);
}

void GameMgr::CloseRetryPopup() {
  if (retryPopup) retryPopup->SetActive(false);
}

bool GameMgr::AdvertBreakDue() const {
  // With a threshold of 7 this can hold from the seventh counted piece on.
  return IsAdsCheckEnabled() && canShowAds && totalPlayerPlacedChess >= chessPlacedToShowAds &&
         shell::QuenlooTavelle::InterstitialCanBeShown();
}

engine::Routine GameMgr::AdvertBreak() {
  // Cleared before the advert is shown, not after, so a later turn cannot start a second break.
  canShowAds = false;
  // Holds the turn loop in its WaitUntil until the advert's callback clears the flag.
  _waitingForAdvert = true;
  const engine::Ref<GameMgr> self(this);
  // The callbacks carry a Ref instead of a plain pointer because the match may be gone when they
  // run. The advert's result is ignored: whatever it is, the loop goes on.
  auto showAdvert = [self] {
    shell::QuenlooTavelle::ShowInterstitial(
        [self](bool) {
          if (self) self->_waitingForAdvert = false;
        },
        false, "IN_GAME_FS");
  };
  // The bar's overlay counts the player down to the advert; without one the
  // match waits the same two seconds.
  if (GameMenu* menu = AdBreakMenu()) {
    menu->ShowAdBreak(showAdvert);
    // The menu now holds the callback, so this routine can end while the flag keeps the loop
    // waiting.
    co_return;
  }
  co_await engine::Wait(2.0f);
  if (self) showAdvert();
}

void GameMgr::BeginMove(Player* seat, const std::shared_ptr<MoveRecord>& record) {
  // A plain function, so the seat's callbacks are made outside the loop's frame.
  const engine::Ref<GameMgr> self(this);
  Player::Action complete = [self, record] {
    if (self) self->HandleMoveCompletion(record->isMoveComplete, record->shouldSwitchPlayer);
  };
  // The move runs as the seat's own routine, so StopMoves ends the loop without stopping a move
  // already under way.
  if (seat) seat->StartRoutine(seat->MakeMove(std::move(complete), [] {}));
}

void GameMgr::StartMoves(int firstPlayerId) {
  // Two loops at once would both change currentPlayerId and start moves.
  if (_movesRoutine.running()) StopRoutine(_movesRoutine);
  _movesRoutine = StartRoutine(MovesCoroutine(firstPlayerId));
}

void GameMgr::StopMoves() {
  if (_movesRoutine.running()) StopRoutine(_movesRoutine);
}

engine::Routine GameMgr::MovesCoroutine(int firstPlayerId) {
  currentPlayerId = firstPlayerId;
  co_await OnMovesCoroutineStart(firstPlayerId);
  co_await engine::Wait(1.0f);
  // The starting money is read after the hook and the one-second wait. A seat without a stack
  // leaves its tracked score as it was.
  if (MainPlayer && MainPlayer->GetStack()) lastPlayerScore = MainPlayer->GetStack()->Value;
  if (OpponentPlayer && OpponentPlayer->GetStack()) lastOpponentScore = OpponentPlayer->GetStack()->Value;
  // The crown must know the starting scores before the seats are told which side holds it.
  _crown.Start(lastPlayerScore, lastOpponentScore);
  OnInitialScoresCaptured();
  if (MainPlayer) MainPlayer->SetLeader(_crown.CupOnPlayerSide(), true);
  if (OpponentPlayer) OpponentPlayer->SetLeader(!_crown.CupOnPlayerSide(), true);
  while (true) {
    if (!HasChess()) {
      MarkCurrentPlayer(PlayerIdNone);
      // Started as a separate routine because the loop ends here; StopMoves therefore does not
      // stop the finish.
      StartRoutine(FinishCoroutine());
      co_return;
    }
    const auto record = std::make_shared<MoveRecord>();
    MarkCurrentPlayer(currentPlayerId);
    if (currentPlayerId != PlayerIdMain) {
      // A loop stopped during an advert may have left the flag set, which would block this turn.
      _waitingForAdvert = false;
      if (AdvertBreakDue()) StartRoutine(AdvertBreak());
      // Passes straight through when no break was due.
      co_await engine::WaitUntil([this] { return !_waitingForAdvert; });
      OnOpponentTurnBegin();
      BeginMove(OpponentPlayer.Get(), record);
    } else {
      OnPlayerTurnBegin();
      BeginMove(MainPlayer.Get(), record);
    }
    // The wait's callable is a temporary of the routine: it holds a plain
    // pointer, while the record itself stays alive in `record`.
    const MoveRecord* current = record.get();
    co_await engine::WaitUntil([current] { return current->isMoveComplete; });
    ++_movesPlayed;
    UpdateScores();
    // An extra move keeps the same id, so the next round marks and starts the same seat again;
    // otherwise 0 becomes 1 and 1 becomes 0.
    if (record->shouldSwitchPlayer)
      currentPlayerId = currentPlayerId == PlayerIdMain ? PlayerIdOpponent : PlayerIdMain;
    co_await OnAfterPlayerSwitch();
    // The crown and the next turn wait until both stacks are idle. A missing seat or stack counts
    // as idle.
    co_await engine::WaitUntil([this] {
      const MoneyStack* stack = MainPlayer ? MainPlayer->GetStack() : nullptr;
      return !stack || !stack->IsBusy;
    });
    co_await engine::WaitUntil([this] {
      const MoneyStack* stack = OpponentPlayer ? OpponentPlayer->GetStack() : nullptr;
      return !stack || !stack->IsBusy;
    });
    co_await UpdateLeaders();
  }
}

void GameMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(NewItemsFillerBarMgr);
  map.Remap(MainService);
  map.Remap(MainPlayer);
  map.Remap(OpponentPlayer);
  map.Remap(MainPlayerMoveContainer);
  map.Remap(BotPlayerMoveContainer);
  map.Remap(ExtraMoveContainer);
  map.Remap(ExtraMoveText);
  map.Remap(mainTable);
  map.Remap(newMainTable);
  map.Remap(retryPopup);
  // The pooled texts are references too, so they are remapped along with the named fields.
  for (auto& extra : _extraScores) map.Remap(extra);
}

void GameMgr::OnDestroy() {
  // Another manager may have set Agent in its own Init since, and must keep it.
  if (Agent == this) Agent = nullptr;
}

}  // namespace match
