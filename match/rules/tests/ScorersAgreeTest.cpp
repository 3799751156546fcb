// Every scorer of a claimed center - the live match (on both peers), the bot's
// evaluator and the balancing simulator - must leave the same two stacks, so
// that online peers, the bot and the balancing all compute one game. Each
// operation and edge value is played through all of them; the only
// differences allowed are the evaluator's and the simulator's own rules,
// checked here on their own.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "board/rules/CenterState.h"
#include "match/rules/GameSimulator.h"
#include "match/rules/MoneyMath.h"
#include "match/rules/OperationScoring.h"
#include "match/rules/ScoreCalculator.h"
#include "match/rules/tests/BoardFixture.h"
#include "match/rules/tests/GameData.h"
#include "match/rules/tests/ScriptedRandom.h"

namespace match::rules {
namespace {

using board::OperationType;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();

constexpr OperationType kOperations[] = {
    OperationType::Add,   OperationType::Multiply,       OperationType::Divide,
    OperationType::Steal, OperationType::AdditionalMove, OperationType::AdditionalChess};
// Values the value table deals and values it never does (fractions that truncate
// to 0, negatives, beyond 32 and 64 bits, infinities, not a number).
const float kValues[] = {0.0f,  0.5f,  1.0f,  1.3f,   1.5f,  2.0f,  3.0f,
                         20.0f, 25.9f, 30.0f, 100.0f, -1.0f, -2.5f, -30.0f,
                         3e9f,  -3e9f, 1e19f, -1e19f, kInf,  -kInf, std::numeric_limits<float>::quiet_NaN()};
struct Stacks {
  std::int64_t mover, victim;
};
const Stacks kStacks[] = {{0, 0},
                          {40, 90},
                          {10, 4},
                          {16'777'217, 16'777'217},
                          {-50, 70},
                          {70, -50},
                          {1'500'000'000, 7},
                          {std::int64_t{1} << 62, 1},
                          {kMax - 5, 9},
                          {9, kMax},
                          {kMin + 5, kMax},
                          {kMax, kMin}};

std::string Name(OperationType operation, float value, Stacks s) {
  return std::string(board::ToString(operation)) + " " + std::to_string(value) + " mover " +
         std::to_string(s.mover) + " victim " + std::to_string(s.victim);
}

// The live match's stacks: the player claims (mover = player), and the same
// center claimed by the opponent with the roles exchanged must mirror it.
Stacks Live(OperationType operation, float value, Stacks s) {
  MatchScores player{s.mover, s.victim};
  ProcessOperationForPlayer(player, operation, value, 0);
  MatchScores opponent{s.victim, s.mover};
  ProcessOperationForAI(opponent, operation, value, 0);
  EXPECT_EQ(opponent.lastOpponentScore, player.lastPlayerScore) << Name(operation, value, s);
  EXPECT_EQ(opponent.lastPlayerScore, player.lastOpponentScore) << Name(operation, value, s);
  return {player.lastPlayerScore, player.lastOpponentScore};
}

// A board whose only open line is L9, which completes center 0 (and a few
// quiet centers that add nothing).
board::Board OneLineToCenterZero(OperationType operation, float value) {
  board::Board board = testing::QuietBoard();
  const int open = testing::LineOf(board, testing::kL9a, testing::kL9b);
  for (int line : board.AvailableLines())
    if (line != open) board.AddIntermediateLines(line);
  for (int center : board.Ready()) board.SetState(center, board::CenterState::Activated);
  testing::Deal(board, 0, operation, value);
  return board;
}

// The simulator's stacks after the human draws the only line and claims center 0.
Stacks Simulated(const board::Board& board, Stacks s) {
  testing::ScriptedRandom random;
  GameSimulator simulator(testing::GameBotSettings(), SimulatorSettings{}, random);
  GameSimulator::Level level;
  level.level = 30;
  level.board = board;
  simulator.StartGame(level, {s.mover, s.victim});
  EXPECT_TRUE(simulator.PlayMove());
  EXPECT_EQ(simulator.GetBoard().State(0), board::CenterState::Activated);
  return {simulator.Result().playerScore, simulator.Result().botScore};
}

TEST(ScorersAgree, EveryOperationAndEdgeValue) {
  for (const OperationType operation : kOperations) {
    for (const float value : kValues) {
      const board::Board board = OneLineToCenterZero(operation, value);
      ASSERT_TRUE(board.AlmostReady(0));
      ASSERT_EQ(board.State(0), board::CenterState::Empty);
      for (const Stacks s : kStacks) {
        const std::string name = Name(operation, value, s);
        const Stacks live = Live(operation, value, s);

        std::int64_t victim = s.victim, mover = s.mover;
        ScoreCalculator::ApplyCenterEffect(board, 0, victim, mover);
        EXPECT_EQ(mover, live.mover) << "evaluator: " << name;
        EXPECT_EQ(victim, live.victim) << "evaluator: " << name;

        // The look-ahead's own rules: a factor of 0 or below (or not a number)
        // multiplies nothing, and the listing counts no Steal below 1.
        const bool idleFactor = operation == OperationType::Multiply && !(value > 0.0f);
        const bool idleSteal = operation == OperationType::Steal && StealAmount(value, s.victim) < 1;
        const Stacks ahead = idleFactor ? s : live;
        const Stacks listed = idleFactor || idleSteal ? s : live;
        const ScoreCalculator::Stacks listing =
            ScoreCalculator::ApplyMoveEffects(board, s.victim, s.mover, {0});
        EXPECT_EQ(listing.mover, listed.mover) << "listing: " << name;
        EXPECT_EQ(listing.victim, listed.victim) << "listing: " << name;
        const ScoreCalculator::Stacks second =
            ScoreCalculator::ApplyMoveEffectsV2(board, s.victim, s.mover, {0}, 0);
        EXPECT_EQ(second.mover, ahead.mover) << "second form: " << name;
        EXPECT_EQ(second.victim, ahead.victim) << "second form: " << name;

        const Stacks simulated = Simulated(board, s);
        EXPECT_EQ(simulated.mover, live.mover) << "simulator: " << name;
        EXPECT_EQ(simulated.victim, live.victim) << "simulator: " << name;
      }
    }
  }
}

TEST(ScorersAgree, TheTakeOverStopsAtTheLimit) {
  const struct {
    std::int64_t taker, taken, after;
  } cases[] = {{40, 90, 130}, {0, 0, 0}, {kMax - 10, 90, kMax}, {kMax, kMax, kMax}};
  for (const auto& c : cases) EXPECT_EQ(StackAfterTakeOver(c.taker, c.taken), c.after) << c.taker;
}

}  // namespace
}  // namespace match::rules
