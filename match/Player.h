#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "board/lattice/Center.h"
#include "board/pieces/Chess.h"
#include "board/pieces/Container.h"
#include "board/pieces/PregameChess.h"
#include "board/rules/User.h"
#include "board/service/MainService.h"
#include "board/tutorial/TutorialOperations.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/BotThinkMenu.h"
#include "match/MoneyStack.h"
#include "match/avatar/PlayerAvatar.h"
#include "match/avatar/PlayerRightHand.h"
#include "match/rules/PieceSupply.h"

namespace match {

class FinalCharacterMgr;
class GameMgr;

// A seat at the table: its money stack and counter, its crown and its supply
// of pieces in containers of five, taken from the last container, from the end.
//
// A move (MakeMove, by each seat): draw one line -> for each ready center of
// the line take a piece and run MoveChessRoutine to its end -> CompleteMove.
// One placement: fetch (0.3 s) -> carry onto the center (0.3 s) -> block phase
// for Divide and Steal -> the center is activated and, unless blocked, scored
// through the board's center event -> 0.3 s. The seat's hand fetches and
// carries each piece and comes home after the move.
//
// The take-over at the finish (TakeOpponentStack, 2.5 s with one opponent):
// 0.15 s -> both piles pulse (0.65 s) -> mid-way action -> each taken pile
// flies in an arc onto the taker's (0.5 s) -> 0.3 s -> the camera settles
// (0.3 s) -> the money counts across while the merged pile slides home (0.6 s).
class Player : public engine::Component {
 public:
  using Supply = rules::PieceSupply<engine::Ref<board::Container>, engine::Ref<board::Chess>>;
  using Action = std::function<void()>;

  static constexpr const char* TotalBlockPref = "TotalBlock";
  static constexpr float kPieceMoveTime = 0.3f;
  // Taking the lead: the crown rises and the banner pops up (0.5 s), the
  // banner stays 1 s and fades out in 0.2 s.
  static constexpr float LeaderCrownSeconds = 0.5f;
  static constexpr float BannerFadeSeconds = 0.2f;
  static constexpr float BannerStaySeconds = 1.0f;
  // The bonus chip's payout: the hand fetches the chip, then carries it to the stack.
  static constexpr float kChipFetchSeconds = 0.3f;
  static constexpr float kChipCarrySeconds = 0.5f;
  // The money counter's letters (world units per point at font size 40); a value longer
  // than kCounterFitChars letters is drawn smaller, so the counter keeps its width.
  static constexpr float kCounterCharacterSize = 0.036f;
  static constexpr int kCounterFitChars = 8;

  board::User UserType = board::User::Player;
  int playerIndex = 0;
  engine::Vector3 stackPosition;
  float cardLayAngle = 0.0f;
  engine::Ref<engine::TextMesh> stackValueOutput;
  engine::Ref<engine::GameObject> crownSprite;
  // The short banner shown with the crown when the lead changes hands.
  engine::Ref<engine::TextMesh> leadingText;
  // Played whenever the counter heads for a higher value.
  engine::Ref<engine::ParticleSystem> updateScoreEffect;
  engine::Ref<engine::Transform> containerParent;
  engine::Ref<board::MainService> MainService;
  // The match this seat plays in (set by its Init); it scores each center the
  // seat's pieces claim.
  engine::Ref<GameMgr> Match;
  std::vector<engine::Ref<Player>> opponents;
  engine::Vector3 additionalChessCenterPosition;
  // The one-time explainer of each operation and band (the human seat's only).
  engine::Ref<board::TutorialOperations> TutorialOperations;
  // The overlay the bot shows while it decides on this seat's Divide or Steal
  // (the human seat's only).
  engine::Ref<match::BotThinkMenu> thinkMenu;
  // Where a blocking piece of this seat starts (in front of the seat).
  engine::Vector3 blockingPieceStart;
  // The seat's figure and the hand that carries pieces and plays the signs.
  engine::Ref<match::PlayerAvatar> PlayerAvatar;
  engine::Ref<match::PlayerRightHand> PlayerRightHand;
  // Added to a piece's or center's position whenever the hand goes to take or
  // put down a piece: the hand hovers over what it holds.
  engine::Vector3 ChessCollectOffset{0.0f, 0.45f, 0.0f};
  // Where the stack waits in the middle of the table at the finish (local, as
  // stackPosition).
  engine::Vector3 centerStackPosition;

  // A camera pose: world position and Euler degrees.
  struct CameraPose {
    engine::Vector3 position;
    engine::Vector3 rotation;
  };

  virtual void Init(std::int64_t initialStackValue);
  virtual engine::Routine MakeMove(Action CompleteMove, Action ReverseMoves) = 0;
  // The bot seat and the seats deriving from it: their Divide and Steal are
  // offered to the human for blocking, and they deal a perturbed loadout.
  virtual bool IsBotSeat() const { return false; }
  // The piece kinds dealt by slot (the player's loadout, or dealtLoadout when set).
  virtual std::array<int, 15> Loadout() const;
  // An online seat deals the loadout of its player's card, the same on both boards.
  std::optional<std::array<int, 15>> dealtLoadout;

  void CreateContainers();
  void CreateSingleContainer(int index);
  void CreateSingleContainerWithChess(const board::Chess& clickedChess);
  // The revive's fresh start for a seat with one container or none: the
  // pieces go back to the pool and one full container is dealt.
  void RedealSingleContainer();
  void ShowContainers();
  // The next piece; none when the supply is empty.
  board::Chess* GetChess();
  bool HasChess() const { return !centers.Empty(); }
  int PiecesLeft() const { return centers.Count(); }
  int ContainerCount() const { return centers.ContainerCount(); }
  const Supply& GetSupply() const { return centers; }
  int GetTotalCount() const { return totalCount; }
  MoneyStack* GetStack() const { return _moneyStack.Get(); }
  void SetStack(MoneyStack* stack) { _moneyStack = stack; }
  Player* Opponent() const { return opponents.empty() ? nullptr : opponents.front().Get(); }

  engine::Routine MoveChessRoutine(board::Chess* chess, board::Center* targetCenter, board::User user);
  engine::Routine BlockChessRoutine(board::Center* targetCenter);
  // The human seat pays out the chosen bonus chip of the post-match chip game
  // onto the tracked player value, once, in every kind of match.
  engine::Routine ApplyChessToStack(board::PregameChess* pregameChess, bool onWin);
  static int totalBlock();
  static void UpdateTotalBlock();

  // The counter counts from its last target to `value` (64-bit all the way:
  // a counter never wraps a large stack into a negative number).
  void UpdateValueOutput(std::int64_t value);
  std::int64_t CounterTarget() const { return _prevDisplayValue; }
  void SetLeader(bool isLeader, bool firstMove);
  bool ShowsCrown() const { return crownSprite && crownSprite->activeSelf(); }

  // The stack slides to centerStackPosition in 0.6 s; its counter goes along.
  void MoveStackToCenter();
  // The counter, taken along by MoveStackToCenter, goes back to its place at the table's edge.
  void ReturnCounter(float seconds);
  // Starts the take-over of the other seats' stacks and returns at once; the
  // caller waits 2.5 s (one opponent) for it. Money is counted in 64 bits.
  void TakeOpponentStack(std::vector<Player*> takenSeats, Action midCallback, bool needToMoveCamera);
  bool IsTakingOver() const { return _takingOver; }
  // The hand goes back to its rest position in 0.3 s; ends after 0.3 s.
  engine::Routine ResetHandPosition();
  // The hand's rest pose, taken at Init.
  engine::Vector3 HandInitialPosition() const { return _handInitialPosition; }
  engine::Vector3 HandInitialRotationAngles() const { return _handInitialRotationAngles; }
  // The pose the camera returns to between moves (the human seat's only).
  virtual std::optional<CameraPose> BeforeMovePose() const { return std::nullopt; }

  void RemapReferences(const engine::CloneMap& map) override;

  // ---- slaps
  // This seat's right hand slaps the opponent's figure (match/slaps). The
  // in-game slaps call back when the hand reaches the opponent, before the
  // hit; the three-hit one and the post-win ones are made from the player's
  // side only (elsewhere they end at once, without the callback).
  engine::Routine SlapOpponent(Player& opponent, Action callback);
  engine::Routine Slap3OpponentInGame(Player& opponent, Action callback);
  engine::Routine Slap1Opponent(Player& opponent);
  engine::Routine Slap2Opponent(Player& opponent);
  engine::Routine Slap3Opponent(Player& opponent);
  engine::Routine Slap4Opponent(Player& opponent);
  // The five-hit slap on the final character of the finish-him screens.
  engine::Routine MegaSlapOpponent(FinalCharacterMgr& characterMgr, int slapLevel);

 protected:
  // The shared placement loop of a move: one piece per center, in order,
  // until the centers or the pieces run out.
  engine::Routine PlacePieces(std::vector<board::Center*> centersToFill);
  // After a move whose loop reached for a piece, the hand goes home in 0.3 s (not awaited).
  void BringHandHome();
  engine::Transform* Hand() const { return PlayerRightHand ? &PlayerRightHand->transform() : nullptr; }
  void MoveHandTo(engine::Vector3 target, float duration);
  std::int64_t OpponentStackValue() const;
  virtual bool IsOnlineMatch() const;

  Supply centers;
  int totalCount = 0;
  engine::Ref<MoneyStack> _moneyStack;

 private:
  void ReturnSupply();
  engine::Routine CountTo(std::int64_t from, std::int64_t to, float duration);
  board::Container& MakeContainer(int position);
  board::Chess* MakePiece(int value);
  engine::Routine BotDecidesBlock(board::Center& center, bool& blocked);
  // Online: the attacked peer decides; `offer` is the number of the offer opened.
  engine::Routine OnlineBlockPhase(board::Center& center, int& offer);
  engine::Routine OfferBlock(board::Center& center);
  engine::Routine Explain(board::OperationType op, float value);
  static void WriteCounter(engine::TextMesh* label, std::int64_t value);

  engine::Routine TakeOver(std::vector<engine::Ref<Player>> takenSeats, Action midCallback,
                           bool needToMoveCamera);
  engine::Routine FlyOnto(MoneyStack& taken, float& landingHeight, std::vector<engine::Vector3>& offsets);
  engine::Routine CountAcross(std::vector<engine::Ref<Player>> takenSeats);
  engine::Routine Homecoming(std::vector<engine::Ref<Player>> takenSeats,
                             std::vector<engine::Vector3> offsets);
  // The counter shows `value` at once (the take-over counts frame by frame itself).
  void ShowCounterAt(std::int64_t value);

  engine::Routine BannerOut();
  static void ReportChipPayout(std::int64_t amount, std::int64_t playerScore, int level);
  void HideBanner();

  std::int64_t _prevDisplayValue = 0;
  engine::RoutineHandle _banner;
  engine::Vector3 _bannerScale{1.0f, 1.0f, 1.0f};
  bool _handUsed = false;
  bool _takingOver = false;
  // Where the counter stands during play, and how far it went along with the stack.
  engine::Vector3 _counterHome;
  engine::Vector3 _counterShift;
  bool _counterAway = false;
  engine::Vector3 _handInitialPosition;
  engine::Vector3 _handInitialRotationAngles;
  engine::RoutineHandle _counter;
  engine::Vector3 _crownInitialPosition;
};

}  // namespace match
