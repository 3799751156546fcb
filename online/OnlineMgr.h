#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "match/GameMgr.h"
#include "online/rules/OnlineEnd.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Label;
}  // namespace engine
namespace economy {
class ChessRandomizer;
class RVGetRicherBtn;
}  // namespace economy

namespace match {
class BlockMenu;
class BotPlayer;
class FinishMenuMgr;
class MoneyStack;
class RPSGameMgr;
class SearchPlayerMenu;
class WinFXMgr;
}  // namespace match

namespace online {

class OnlineMainService;

// The match manager of online and fake-online matches, on each peer: this peer's
// player is seat 0 (MainPlayer), the other peer's the remote seat 1 (MainPlayer2,
// an OnlinePlayer). Both peers run the bot match's turn loop and scoring; only
// lines, block answers, the level, clocks, cards and signs travel.
//
// Steps: Init (stake taken, stake stacks and prize pool, table and seats) -> the
// opponent's card on the search screen -> the first-move game (online, or the
// scripted one when fake) -> the board shown -> the turn loop with both clocks
// counting down, corrected by the host's at every turn end -> over: out of pieces,
// a clock ran out (the host names who), a lost connection or a peer's fault ->
// FinishCoroutine. A public match whose opponent leaves goes on against the bot.
class OnlineMgr : public match::GameMgr {
 public:
  static constexpr engine::Vector3 playerBetPos{-3.0f, 0.0f, 0.0f};
  static constexpr engine::Vector3 botBetPos{3.0f, 0.0f, 0.0f};
  static constexpr std::int64_t kStartStack = 100;

  engine::Ref<match::BotPlayer> MainPlayer2;
  engine::Ref<match::BlockMenu> BlockMenu;
  engine::Ref<match::SearchPlayerMenu> SearchPlayerMenu;
  engine::Ref<match::RPSGameMgr> RPSGameMgr;  // the online first-move game
  engine::Ref<match::RPSGameMgr> OfflineRPSGameMgr;
  engine::Ref<match::MoneyStack> playerBetStack;
  engine::Ref<match::MoneyStack> botBetStack;
  engine::Ref<engine::GameObject> prizePoolRoot;
  engine::Ref<engine::Label> prizePoolTxt;
  engine::Ref<engine::Label> playerTimer;
  engine::Ref<engine::Label> player2Timer;
  float displayedMyTime = 240.0f;
  float displayedEnemyTime = 240.0f;
  bool timerEnded = false;
  bool gameCompleted = false;
  bool RpsPassed = false;
  bool processDisconnect = false;
  engine::Ref<OnlineMainService> service;

  // How a private-room match was ended by a connection, as matchmaking decided it.
  enum class ConnectionEnd { None, OpponentLeft, OwnConnectionLost };
  ConnectionEnd connectionEnd = ConnectionEnd::None;
  // The opponent's seat is played by the bot: nobody came, or the joiner went.
  bool opponentIsBot = false;

  bool IsGameStarted() const { return _isStarted; }
  // The connection player whose clock ran out, as this match numbers it (-1 none).
  int TimedOutPlayer() const { return _timedOut; }

  // A clock ran out: the side that ran out loses.
  void HandleTimerEnd();
  // Matchmaking hands the opponent's seat to the bot (public matches only).
  void HandleOpponentDisconnected();
  void SwitchOpponentToLocalBot();
  // The other player left: the one who stays wins.
  void ShowLostConnection();
  // This side's own connection failed: the match is lost.
  void ShowConnectionFailed();

  void Init() override;
  void TryRun() override;
  void HandleMoveCompletion(bool& isMoveComplete, bool& shouldSwitchPlayer) override;
  engine::Routine FinishCoroutine() override;
  engine::Routine OnMovesCoroutineStart(int firstPlayerId) override;
  void OnPlayerTurnBegin() override;
  void OnOpponentTurnBegin() override;
  bool IsAdsCheckEnabled() const override;

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

  // ---- the end of the match (OnlineMgrFinish.cpp; its screens OnlineMgrFinishBuild.cpp)
  //
  // The end, once per match, whichever way it comes (the board's end, a clock, the
  // other player leaving, the own link failing):
  //   stacks settle -> table hidden -> stacks to the middle -> the winner's banner ->
  //   the seats take the stake stacks -> win: the take-over, the chip offer, [the chip
  //   game], the win screen | loss: the opponent's take-over, the half-stake offer,
  //   [the chip game], the lose screen.
  // The result (money and rating) is booked once, the moment the winner is known, and
  // the chip's amount when it lands (OnlineMatchBooking); CONTINUE goes back to the
  // money room.
  static constexpr float LostConnectionSeconds = 3.0f;

  engine::Ref<economy::RVGetRicherBtn> RvPostGameMultiply;
  engine::Ref<economy::RVGetRicherBtn> RvLoseReturn;
  engine::Ref<economy::ChessRandomizer> ChessRandomizer;
  engine::Ref<match::FinishMenuMgr> FinishMenuMgr;
  engine::Ref<match::WinFXMgr> WinFXMgr;
  engine::Ref<engine::CanvasGroup> winnerGroup;
  engine::Ref<engine::Label> winnerText;
  engine::Ref<engine::GameObject> lostConnection;
  engine::Ref<engine::Label> lostConnectionText;

  // A clock ran out: `playerId` (0 the player, 1 the opponent, as this peer numbers
  // them) loses, whatever the stacks.
  void FinishOnTimeOut(int playerId);
  // Ends the match now for `end`; nothing once the end has begun.
  void EndWith(OnlineEnd end);
  const OnlineEnd& End() const { return _end; }
  // The result's screen is open (and the result booked).
  bool ResultShown() const { return _resultShown; }
  // Whether this peer's player won; meaningful once the end has begun.
  bool PlayerWon() const { return _playerWon; }
  // Builds the end's screens under the manager where the scene wired none.
  void BuildFinish();
  // The chip's amount joins the booked result (once).
  bool OnChipPayout(std::int64_t amount) override;

 private:
  void BuildTable();
  void ShowStakes(std::int64_t stake);
  void ShowClocks(bool shown);
  void OnRpsComplete(int winnerId);
  engine::Routine StartMatchRoutine(int winnerId);
  void SubscribeService();
  void UnsubscribeService();
  void ApplyServerTimerToLocal();
  void UpdateClocks();
  void EndMatch();
  bool IsOnlineKind() const;
  bool IsFakeOnline() const;

  int _timedOut = -1;
  engine::EventToken _faultToken = 0;
  engine::EventToken _timerToken = 0;
  engine::EventToken _p0Token = 0;
  engine::EventToken _p1Token = 0;
  engine::EventToken _activeToken = 0;
  engine::EventToken _disconnectToken = 0;

  // ---- the end of the match
  engine::Routine LostConnectionRoutine(OnlineEnd end);
  engine::Routine PrepareForGameFinish();
  engine::Routine HandlePlayerWin();
  engine::Routine HandlePlayerLose();
  engine::Routine ShowChessRoutine(bool win);
  void CompleteGameWithWin();
  void CompleteGameWithLoss(std::int64_t returned);
  // The result for this match's booking: the amount won, or the stake's part handed back.
  void BookResult(std::int64_t amount) const;
  std::int64_t Stake() const;

  OnlineEnd _end;
  bool _endRequested = false;  // a lost connection's panel or the end is on its way
  bool _playerWon = false;
  bool _resultShown = false;
};

}  // namespace online
