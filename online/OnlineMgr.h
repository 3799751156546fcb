#pragma once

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
class FinishMenuMgr;
class MoneyStack;
class WinFXMgr;
}  // namespace match

namespace online {

// The match manager of online and fake-online matches. Until the online
// match exists it takes the stake and offers the way back to the room.
class OnlineMgr : public match::GameMgr {
 public:
  engine::Ref<engine::GameObject> matchScreen;

  // How a private-room match was ended by a connection, as matchmaking decided it.
  enum class ConnectionEnd { None, OpponentLeft, OwnConnectionLost };
  ConnectionEnd connectionEnd = ConnectionEnd::None;
  // The opponent's seat is played by the bot: nobody came, or the joiner went.
  bool opponentIsBot = false;

  // Matchmaking hands the opponent's seat to the bot.
  void HandleOpponentDisconnected();
  // The other player left: the one who stays wins.
  void ShowLostConnection();
  // This side's own connection failed: the match is lost.
  void ShowConnectionFailed();

  void Init() override;
  void TryRun() override;
  void OnDisable() override;
  void OnDestroy() override;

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

  bool gameCompleted = false;
  engine::Ref<match::MoneyStack> playerBetStack;
  engine::Ref<match::MoneyStack> botBetStack;
  engine::Ref<economy::RVGetRicherBtn> RvPostGameMultiply;
  engine::Ref<economy::RVGetRicherBtn> RvLoseReturn;
  engine::Ref<economy::ChessRandomizer> ChessRandomizer;
  engine::Ref<match::FinishMenuMgr> FinishMenuMgr;
  engine::Ref<match::WinFXMgr> WinFXMgr;
  engine::Ref<engine::CanvasGroup> winnerGroup;
  engine::Ref<engine::Label> winnerText;
  engine::Ref<engine::GameObject> lostConnection;
  engine::Ref<engine::Label> lostConnectionText;
  engine::Ref<engine::Label> playerTimer;
  engine::Ref<engine::Label> player2Timer;

  // The turn loop's own end: the stacks decide.
  engine::Routine FinishCoroutine() override;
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
