#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/pieces/Chess.h"
#include "board/rules/OperationType.h"
#include "board/rules/User.h"
#include "board/service/MainService.h"
#include "engine/core/Event.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/rules/Crown.h"
#include "match/rules/ExtraMoves.h"
#include "match/rules/OperationScoring.h"

namespace progression {
class NewItemsFillerBarMgr;
}

namespace match {

class MoneyMgr;
class Player;
class ExtraScore;
class GameMenu;

// The abstract match manager: base of the bot-match manager and of the
// online match manager. The scene root creates one per match and destroys it
// before the next. It owns the two tracked money values (the authoritative
// score), the turn loop, extra moves, the routing of claimed centers to the
// scoring rules and the crown.
//
// The turn loop (MovesCoroutine):
//   start hook -> 1 s -> read both stacks, crown on the leader ->
//   loop: both sides hold pieces? (else finish) -> mark the mover ->
//         [opponent: advert break when due] -> the mover's MakeMove ->
//         wait for its completion -> stacks set from the tracked values ->
//         switch sides unless an extra move is taken -> wait while the
//         stacks animate -> crown -> loop.
class GameMgr : public engine::Component {
 public:
  static inline GameMgr* Agent = nullptr;

  static constexpr int PlayerIdNone = -1;
  static constexpr int PlayerIdMain = 0;
  static constexpr int PlayerIdOpponent = 1;
  // The waits of the finish sequence, in seconds.
  static constexpr float FinishMenuWait = 0.3f;
  static constexpr float FinishStacksWait = 0.7f;
  static constexpr float FinishPulseWait = 0.31f;
  static constexpr float FinishTakeOverWait = 2.5f;

  bool IsPrivateGame = false;
  engine::Ref<board::MainService> MainService;
  engine::Ref<match::MoneyMgr> MoneyMgr;  // the money stacks, reset when a match starts
  engine::Ref<progression::NewItemsFillerBarMgr> NewItemsFillerBarMgr;
  engine::Ref<Player> MainPlayer;
  engine::Ref<engine::GameObject> MainPlayerMoveContainer;
  engine::Ref<engine::GameObject> BotPlayerMoveContainer;
  engine::Ref<engine::GameObject> ExtraMoveContainer;
  engine::Ref<engine::TextMesh> ExtraMoveText;
  engine::Ref<engine::GameObject> mainTable;
  engine::Ref<engine::GameObject> newMainTable;
  // The match's retry popup, opened and closed by its two buttons.
  engine::Ref<engine::GameObject> retryPopup;
  std::int64_t lastPlayerScore = 0;
  std::int64_t lastOpponentScore = 0;
  engine::Ref<Player> OpponentPlayer;
  bool doubleScore = false;
  bool canShowAds = true;
  int totalPlayerPlacedChess = 0;
  int chessPlacedToShowAds = 7;
  int currentPlayerId = PlayerIdNone;
  int lastPlayerID = PlayerIdNone;

  // ---- virtual slots, in order
  virtual bool IsNewChessSystem() const { return false; }
  virtual void Init();
  virtual void TryRun();
  virtual void CheckTutorial() {}
  virtual void RemoveTutorial() {}
  virtual void SetupEnvironment();
  virtual void HandleMoveCompletion(bool& isMoveComplete, bool& shouldSwitchPlayer);
  virtual void UpdateScores();
  virtual engine::Routine ClickCenterRoutine(board::User user, board::OperationType operation, float value,
                                             board::Chess* piece);
  virtual engine::Routine FinishCoroutine() = 0;
  virtual void MarkCurrentPlayer(int playerId);
  virtual engine::Routine OnMovesCoroutineStart(int firstPlayerId);
  virtual void OnInitialScoresCaptured() {}
  virtual void OnPlayerTurnBegin() {}
  virtual void OnOpponentTurnBegin() {}
  virtual bool IsAdsCheckEnabled() const { return true; }
  // The in-match bar whose overlay counts down to the advert break, if any.
  virtual GameMenu* AdBreakMenu() const { return nullptr; }
  virtual engine::Routine OnAfterPlayerSwitch();
  virtual engine::Routine UpdateLeaders();

  // ---- the rest
  // The bonus chip's amount has just been added to the player's tracked value;
  // a match that booked its win already books the amount too, and says so.
  virtual bool OnChipPayout(std::int64_t /*amount*/) { return false; }
  // The level this match is played at: the player's level moves on as soon as a win is booked.
  virtual int PlayedLevel() const;
  bool IsStarted() const { return _isStarted; }
  int GetAdditionalMoves() const { return _additionalMoves.GetAdditionalMoves(); }
  void AddAdditionalMove() { _additionalMoves.Add(); }
  bool HasChess() const;
  void UpdateExtraMoveUI(int count);
  void ContinueGame() {}
  void OpenRetryPopup();
  void CloseRetryPopup();
  // A seat's piece has landed on a completed center (and was not blocked):
  // scores it, then tells OnCenterScored.
  void ClaimedCenter(board::User user, board::OperationType operation, float value, board::Chess* piece);
  // Static, so that a copied match manager keeps no listeners of its template.
  static inline engine::Event<board::User, board::OperationType, float, board::Chess*> OnCenterScored;
  // Starts the turn loop, stopping one that runs (a revive resumes with the player).
  void StartMoves(int firstPlayerId);
  void StopMoves();
  engine::Routine MovesCoroutine(int firstPlayerId);
  bool IsLoopRunning() const { return _movesRoutine.running(); }
  bool CupOnPlayerSide() const { return _crown.CupOnPlayerSide(); }
  int MovesPlayed() const { return _movesPlayed; }
  // The bonus texts made so far (five at most are in flight at once, then reused).
  int ExtraScoresMade() const { return static_cast<int>(_extraScores.size()); }
  int ExtraScoresFlying() const;

  void ProcessOperationForPlayer(board::OperationType operation, float value, board::Chess* piece);
  void ProcessOperationForAI(board::OperationType operation, float value, board::Chess* piece);

  // The interstitial of one match: only on the opponent's turns, once the
  // player has placed enough scored pieces, at most once.
  bool AdvertBreakDue() const;

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  engine::Routine AdvertBreak();
  void ApplyOutcome(board::User user, const rules::OperationOutcome& outcome, board::Chess* piece);
  // What a scored center did, for the flying bonus text and steal amount.
  virtual void OnOperationOutcome(board::User user, const rules::OperationOutcome& outcome,
                                  board::Chess* piece);
  engine::Routine PlayExtraScoreAnimation(engine::Vector3 startPos, int pieceValue);
  void RefreshCounters();

  bool _isStarted = false;
  rules::ExtraMoves _additionalMoves;
  rules::Crown _crown;
  rules::MatchScores ScoresView() const { return {lastPlayerScore, lastOpponentScore}; }

 private:
  // One move of the loop; the record outlives the loop's frame, so a seat that
  // finishes after a revive restarted the loop writes into its own record only.
  struct MoveRecord {
    bool isMoveComplete = false;
    bool shouldSwitchPlayer = true;
  };
  void BeginMove(Player* seat, const std::shared_ptr<MoveRecord>& record);

  engine::RoutineHandle _movesRoutine;
  std::vector<engine::Ref<ExtraScore>> _extraScores;
  bool _waitingForAdvert = false;
  int _movesPlayed = 0;
};

}  // namespace match
