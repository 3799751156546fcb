#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "match/GameMgr.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace match {
class BlockMenu;
class BotPlayer;
class MoneyStack;
class RPSGameMgr;
class SearchPlayerMenu;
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
  engine::Ref<engine::GameObject> matchScreen;  // the end screen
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
  bool _finishStarted = false;
  engine::EventToken _faultToken = 0;
  engine::EventToken _timerToken = 0;
  engine::EventToken _p0Token = 0;
  engine::EventToken _p1Token = 0;
  engine::EventToken _activeToken = 0;
  engine::EventToken _disconnectToken = 0;
};

}  // namespace online
