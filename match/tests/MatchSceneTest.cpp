#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "match/tests/MatchSceneFixture.h"
#include "shell/saved/Stores.h"

namespace match::testing {
namespace {

enum class Answer { None, Decline, Block, Expire };

// One move of the scripted match: who moves, what the centers its line
// completes carry, how the human answers a block offer, and the tracked values
// after the move (player, opponent), worked out by hand from the scoring table.
struct ScriptedMove {
  User mover;
  std::vector<Deal> deals;
  Answer answer;
  std::int64_t player;
  std::int64_t opponent;
  bool crownOnPlayer;
};

// Both stacks start at 100 (equal, so the crown starts with the opponent). The
// level deals ten pieces a seat, taken from slot 9 down. Human pieces by take
// order: rook, knight, pawn, pawn, queen, rook, then pawns (and the granted
// rook); bot: pawn, bishop, rook, knight, pawn, knight, then pawns.
// Bonus b = int64(float(e x V) x 0.1) of the effect e.
const std::vector<ScriptedMove> kScript = {
    // Add 10 with a rook: 110, b = 2.
    {User::Player, {{OperationType::Add, 10}}, Answer::None, 112, 100, true},
    // Add 25 with a pawn: no bonus.
    {User::AI, {{OperationType::Add, 25}}, Answer::None, 112, 125, false},
    // Multiply 1.5 with a knight: 168, e = 56, b = 5.
    {User::Player, {{OperationType::Multiply, 1.5f}}, Answer::None, 173, 125, true},
    // Multiply 2 with a bishop: 250, e = 125, b = int64(37.5) = 37.
    {User::AI, {{OperationType::Multiply, 2}}, Answer::None, 173, 287, false},
    // Divide 3 with a pawn; the bot's first counted placement is never blocked.
    {User::Player, {{OperationType::Divide, 3}}, Answer::None, 173, 95, true},
    // Divide 2 with a rook, the human declines: 86, e = -87, b = int64(-17.4) = -17.
    {User::AI, {{OperationType::Divide, 2}}, Answer::Decline, 69, 95, false},
    // Steal 20 % with a pawn: t = 19 (second counted: not blocked).
    {User::Player, {{OperationType::Steal, 20}}, Answer::None, 88, 76, true},
    // Steal 30 % blocked with the free block; the extra-move center gives the bot another move.
    {User::AI, {{OperationType::Steal, 30}, {OperationType::AdditionalMove, 0}}, Answer::Block, 88, 76, true},
    // Steal 50 % with a knight, the offer runs out: t = 44, b = 4.
    {User::AI, {{OperationType::Steal, 50}}, Answer::Expire, 40, 124, false},
    // Add 5 with a queen (b = 2), then the extra-piece center with a rook: one rook joins.
    {User::Player,
     {{OperationType::Add, 5}, {OperationType::AdditionalChess, 0}},
     Answer::None,
     47,
     124,
     false},
    // Add 3 then Multiply 2, pawns.
    {User::AI, {{OperationType::Add, 3}, {OperationType::Multiply, 2}}, Answer::None, 47, 254, false},
    // Divide 2 with the granted rook: 127, e = -127, b = int64(-25.4) = -25; the bot,
    // ahead, does not block.
    {User::Player, {{OperationType::Divide, 2}}, Answer::None, 47, 102, false},
    // Add 2 and Add 1 with its last two pawns: the bot is out of pieces and the match ends.
    {User::AI, {{OperationType::Add, 1}, {OperationType::Add, 2}}, Answer::None, 47, 105, false},
};

class ScriptedMatchScene : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    bot->chooser = [this]() -> std::optional<rules::Move> {
      if (step >= kScript.size() || kScript[step].mover != User::AI) return std::nullopt;
      return PrepareLine(User::AI, kScript[step].deals);
    };
  }
  std::size_t step = 0;
};

TEST_F(ScriptedMatchScene, AScriptedMatchScoresEveryMoveAsTheTableSays) {
  StartMatch();
  ASSERT_TRUE(RunUntil([&] { return mgr->currentPlayerId == 0 && Board().IsRunning(); }, 3.0f));
  EXPECT_FALSE(mgr->CupOnPlayerSide()) << "equal stacks give the crown to the opponent";
  EXPECT_TRUE(bot->ShowsCrown());
  EXPECT_FALSE(human->ShowsCrown());
  bool firstOffer = true;
  for (step = 0; step < kScript.size(); ++step) {
    const ScriptedMove& move = kScript[step];
    SCOPED_TRACE("move " + std::to_string(step + 1));
    const int played = mgr->MovesPlayed();
    if (move.mover == User::Player) {
      ASSERT_TRUE(RunUntil([&] { return mgr->currentPlayerId == 0 && Board().IsRunning(); }, 10.0f));
      const auto line = PrepareLine(User::Player, move.deals);
      ASSERT_TRUE(line);
      DrawByFinger(*line);
    }
    bool offered = false;
    const bool done = RunUntil(
        [&] {
          if (!menu->IsClosed() && !offered) {
            offered = true;
            // The very first offer ever counts 8 s down, every later one 4 s.
            EXPECT_FLOAT_EQ(menu->TimerFill() * (firstOffer ? 8.0f : 4.0f), firstOffer ? 8.0f : 4.0f);
            if (move.answer == Answer::Decline) menu->Decline();
            if (move.answer == Answer::Block) {
              EXPECT_EQ(menu->Badge(), rules::BlockBadge::Free);
              menu->BlockMove();
            }
            firstOffer = false;
          }
          return mgr->MovesPlayed() > played;
        },
        20.0f);
    ASSERT_TRUE(done);
    EXPECT_EQ(offered, move.answer != Answer::None);
    EXPECT_EQ(mgr->lastPlayerScore, move.player);
    EXPECT_EQ(mgr->lastOpponentScore, move.opponent);
    EXPECT_EQ(human->GetStack()->Value, move.player);
    EXPECT_EQ(bot->GetStack()->Value, move.opponent);
    ASSERT_TRUE(RunUntil([&] { return !human->GetStack()->IsBusy && !bot->GetStack()->IsBusy; }, 10.0f));
    Step(2);
    EXPECT_EQ(mgr->CupOnPlayerSide(), move.crownOnPlayer);
  }
  ASSERT_TRUE(RunUntil([&] { return mgr->finished; }, 5.0f));
  EXPECT_FALSE(bot->HasChess());
  EXPECT_EQ(human->PiecesLeft(), 4);  // ten dealt, seven placed, one granted
  EXPECT_EQ(mgr->totalPlayerPlacedChess, 7);
  EXPECT_EQ(shell::Prefs().GetInt(Player::TotalBlockPref, 0), 3);
  EXPECT_EQ(shell::Prefs().GetInt(BlockMenu::BlockFirstTimePref, 0), 1);
  EXPECT_FALSE(menu->CanUseFree());
  EXPECT_EQ(human->CounterTarget(), 47);
  EXPECT_EQ(bot->CounterTarget(), 105);
}

}  // namespace
}  // namespace match::testing
