/*
 * Checks the simulator's level preparation, single moves, whole games and the tallies made from
 * them. Preparation tests read the shipped recipes and settings; move tests put a constructed
 * board into a level, can script the random draws, and compare pieces, scores or turn after
 * PlayMove. StartGame has to come before PlayMove, while PlayGame does the whole run by itself.
 * The last tests cover win rate, averages, merging and rounding.
 */
#include "match/rules/GameSimulator.h"

#include <gtest/gtest.h>

#include "board/rules/SetOperations.h"
#include "match/rules/LevelStats.h"
#include "match/rules/SeededRandom.h"
#include "match/rules/tests/BoardFixture.h"
#include "match/rules/tests/GameData.h"
#include "match/rules/tests/ScriptedRandom.h"

namespace match::rules {
namespace {

using board::OperationType;
using testing::Cover;
using testing::Deal;

int CountOf(const board::Board& board, OperationType type) {
  int count = 0;
  for (int c = 0; c < board.GetLattice().CenterCount(); ++c) count += board.Operation(c) == type;
  return count;
}

GameSimulator::Level Prepared(int level, bool fromGame = false) {
  SimulatorSettings settings;
  settings.IsDifficultyFromGame = fromGame;
  return GameSimulator::PrepareLevel(testing::GameRecipes(), testing::GameBotSettings(), settings, level);
}

TEST(GameSimulator, DefaultsCoverLevels21To100) {
  const SimulatorSettings settings;
  // The field holds the level before the first one simulated, so 20 means a start at 21.
  EXPECT_EQ(settings.levelToStartSimulate + 1, 21);
  EXPECT_EQ(settings.simulationsPerLevel, 1000);
  EXPECT_EQ(settings.playerTopMovesPercentage, 20);
  EXPECT_EQ(settings.difficultyLevel, 4);
  EXPECT_EQ(settings.chessToChangeDifficulty, 3);
}

TEST(GameSimulator, StartingStacksAndDifficultyByLevel) {
  for (const auto& [level, stack] : {std::pair{1, 1}, {10, 10}, {11, 20}, {21, 30}, {95, 100}})
    EXPECT_EQ(GameSimulator::GetInitialStackMult(level), stack) << level;
  // The samples follow level / 5 held to 0 to 4: 19 gives 3, 20 gives 4, and -7 and 100 end at the
  // limits.
  for (const auto& [level, index] : {std::pair{-7, 0}, {4, 0}, {5, 1}, {19, 3}, {20, 4}, {100, 4}})
    EXPECT_EQ(GameSimulator::GetDifficultyLevel(level), index) << level;
  for (const auto& [level, index] :
       {std::pair{2, 0}, {3, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}, {14, 3}, {15, 4}, {16, 3}, {18, 4}})
    EXPECT_EQ(GameSimulator::DifficultyFromGame(level), index) << level;
}

TEST(GameSimulator, BotSetUpByLevel) {
  const BotSettings& rows = testing::GameBotSettings();
  // Level 11 with the game's difficulty and no row: best moves from 5 pieces up, then legacy.
  const auto eleven = Prepared(11, true);
  EXPECT_EQ(eleven.bot.difficultyLevel, 3);
  EXPECT_FALSE(eleven.bot.useDefaultDifficultySettings || eleven.bot.useHighLevelSettings);
  // Below the returned piece count the bot plays legacy; an empty result, as for level 12 below,
  // means it never does.
  EXPECT_EQ(GameSimulator::LegacyThreshold(eleven, true), 5);
  EXPECT_EQ(GameSimulator::LegacyThreshold(Prepared(13, true), true), 10);
  EXPECT_EQ(GameSimulator::LegacyThreshold(Prepared(12, true), true), std::nullopt);  // always the best move
  EXPECT_EQ(Prepared(12, true).bot.difficultyLevel, 3);
  EXPECT_EQ(Prepared(18, true).bot.difficultyLevel, 4);

  // Without it: the simulator's own index and threshold up to level 21.
  const auto first = Prepared(21);
  EXPECT_EQ(first.bot.difficultyLevel, 4);
  EXPECT_EQ(GameSimulator::LegacyThreshold(first, false), 3);
  // Rows by level mod 3 from 22 (and from 35 the high-level rows), with either setting.
  for (const bool fromGame : {false, true}) {
    const auto mid = Prepared(22, fromGame);
    // The expected rows come from the loaded file under key 1 (22 mod 3) and key 2 (35 mod 3), so
    // new numbers in those rows do not break the test.
    const DifficultySettings row = FindSettingsRow(rows.DefaultDifficultySettings, 1);
    EXPECT_TRUE(mid.bot.useDefaultDifficultySettings);
    EXPECT_EQ(mid.bot.difficultyLevel, row.DifficultyLevel);
    EXPECT_EQ(GameSimulator::LegacyThreshold(mid, fromGame), row.ChessToChangeDifficulty);
    const auto high = Prepared(35, fromGame);
    const DifficultySettings highRow = FindSettingsRow(rows.HighLevelSettings, 2);
    EXPECT_TRUE(high.bot.useHighLevelSettings);
    EXPECT_EQ(high.bot.difficultyLevel, highRow.DifficultyLevel);
    EXPECT_EQ(GameSimulator::LegacyThreshold(high, fromGame), highRow.ChessToChangeDifficulty);
  }
}

TEST(GameSimulator, RecipeWithoutTheGamesExceptions) {
  const board::LevelRecipes& recipes = testing::GameRecipes();
  // Level 31 (recipe of level number 30, even) lists the extra piece: the game leaves it out.
  board::Board game;
  // The first value is a level number counted from zero: 30 means level 31, while PrepareLevel
  // takes 31 itself.
  board::SetOperations(game, recipes, {30, 0, false});
  EXPECT_EQ(CountOf(game, OperationType::AdditionalChess), 0);
  EXPECT_EQ(CountOf(Prepared(31).board, OperationType::AdditionalChess), 1);
  // Level 15 hides two centers in the game, none in the simulator.
  board::Board hidden;
  board::SetOperations(hidden, recipes, {14, 0, false});
  EXPECT_EQ(hidden.Hidden().Count(), 2);
  EXPECT_TRUE(Prepared(15).board.Hidden().Empty());
  EXPECT_EQ(Prepared(21).initialStack, 30);
}

// A level on a constructed board with both stacks at `stack`.
GameSimulator::Level Constructed(board::Board board, std::int64_t stack) {
  GameSimulator::Level level;
  level.level = 30;
  level.board = board;
  level.initialStack = stack;
  return level;
}

// The random source is declared first because the simulator is built from it and draws through it,
// which also lets a test script draws after construction.
struct Simulation {
  testing::ScriptedRandom random;
  GameSimulator simulator{testing::GameBotSettings(), SimulatorSettings{}, random};
};

TEST(GameSimulator, ExtraPieceTakenWithAFullSupply) {
  // Every line is worth the same to the human: it picks by the draw, L9 is the eighth line.
  Simulation sim;
  const auto level = Constructed(testing::CenterZeroOpen(OperationType::AdditionalChess, 1), 30);
  sim.random.ints = {7};
  sim.simulator.StartGame(level);
  ASSERT_TRUE(sim.simulator.PlayMove());
  // The 46 open lines tie, so the draw covers them all instead of the top 20 percent.
  EXPECT_EQ(sim.random.intCalls.at(0), (std::pair{0, 46}));
  EXPECT_EQ(sim.simulator.PlayerChess(), 19);  // 15 -> a fifth container, less the piece placed
  EXPECT_FALSE(sim.simulator.HumanToMove());
  EXPECT_EQ(sim.simulator.GetBoard().State(0), board::CenterState::Activated);
  EXPECT_EQ(sim.simulator.GetBoard().Owner(0), board::User::Player);
}

TEST(GameSimulator, ExtraPieceTakenWithThirteenLeft) {
  // L9 completes Add 20, Add 10 and the extra piece, claimed in that order: 15, 14, 13, then 14.
  board::Board board = testing::CenterZeroOpen(OperationType::Add, 10);
  Cover(board, testing::kL3a, testing::kL3b);
  Cover(board, testing::kL4a, testing::kL4b);
  Cover(board, {-3, 2, 1}, {0, -1, 1});
  Deal(board, 2, OperationType::Add, 20);
  Deal(board, 10, OperationType::AdditionalChess, 1);
  Simulation sim;
  sim.simulator.StartGame(Constructed(board, 30));
  ASSERT_TRUE(sim.simulator.PlayMove());
  EXPECT_EQ(sim.random.intCalls.at(0), (std::pair{0, 8}));  // 20 % of 43 lines
  // Each claimed center costs a piece. The extra piece nets 1 here, from 13 to 14, against 4 in
  // the full-supply test, from 15 to 19.
  EXPECT_EQ(sim.simulator.PlayerChess(), 14);
  EXPECT_EQ(sim.simulator.Result().playerScore, 60);
}

// The product is made in float and cut to a whole number. 1.3f is slightly below 1.3, so 90 gives
// about 116.99999 and then 116. 16,777,217 has no exact float and becomes 16,777,216, which times
// 3 is 50,331,648 rather than 50,331,651.
TEST(GameSimulator, MultiplyUsesTheGamesProduct) {
  const struct {
    float factor;
    std::int64_t stack, after;
  } cases[] = {{1.5f, 40, 60}, {1.3f, 90, 116}, {3.0f, 16'777'217, 50'331'648}};
  for (const auto& c : cases) {
    Simulation sim;
    sim.simulator.StartGame(Constructed(testing::CenterZeroOpen(OperationType::Multiply, c.factor), c.stack));
    ASSERT_TRUE(sim.simulator.PlayMove());
    EXPECT_EQ(sim.simulator.Result().playerScore, c.after) << c.factor;
  }
}

// The turn stays with the human for one more move, and the second PlayMove hands it over. The
// claimed center still costs a piece, 15 to 14.
TEST(GameSimulator, AnExtraMoveKeepsTheTurn) {
  Simulation sim;
  sim.random.ints = {7};
  sim.simulator.StartGame(Constructed(testing::CenterZeroOpen(OperationType::AdditionalMove, 1), 30));
  ASSERT_TRUE(sim.simulator.PlayMove());
  EXPECT_TRUE(sim.simulator.HumanToMove());
  EXPECT_EQ(sim.simulator.PlayerChess(), 14);
  ASSERT_TRUE(sim.simulator.PlayMove());
  EXPECT_FALSE(sim.simulator.HumanToMove());
}

TEST(GameSimulator, AGameEndsWhenTheSideToMoveHasNoLine) {
  board::Board full = testing::QuietBoard();
  for (int line : full.AvailableLines()) full.AddIntermediateLines(line);
  Simulation sim;
  const auto level = Constructed(full, 30);
  // With no open line the game is over before a move, so both sides keep the starting 30.
  const GameSimulator::Game game = sim.simulator.PlayGame(level);
  EXPECT_TRUE(sim.simulator.GameOver());
  EXPECT_EQ(game.playerScore, 30);
  EXPECT_EQ(game.botScore, 30);
  EXPECT_FALSE(game.PlayerWon());  // a drawn game is no win

  // One line left (the centers of the others claimed): the human draws it and
  // claims the three centers it completes, then the bot cannot move.
  board::Board oneLeft = testing::QuietBoard();
  bool first = true;
  for (int line : oneLeft.AvailableLines()) {
    if (first) {
      first = false;
      continue;
    }
    oneLeft.AddIntermediateLines(line);
  }
  // Covering lines does not claim the centers they complete. Marking those as activated leaves
  // just the three of the last line, which cost the human 3 of 15 pieces.
  for (int center : oneLeft.Ready()) oneLeft.SetState(center, board::CenterState::Activated);
  sim.simulator.StartGame(Constructed(oneLeft, 30));
  EXPECT_TRUE(sim.simulator.PlayMove());
  EXPECT_FALSE(sim.simulator.HumanToMove());
  EXPECT_FALSE(sim.simulator.PlayMove());
  EXPECT_TRUE(sim.simulator.GameOver());
  EXPECT_EQ(sim.simulator.PlayerChess(), 12);
  EXPECT_EQ(sim.simulator.BotChess(), 15);
}

// One simulator plays three levels in a row, so StartGame also has to clear what the game before
// left.
TEST(GameSimulator, AGameOnARealLevelRunsToItsEnd) {
  SeededRandom random(11);
  GameSimulator simulator(testing::GameBotSettings(), SimulatorSettings{}, random);
  for (const int level : {1, 21, 100}) {
    const auto prepared = Prepared(level);
    simulator.StartGame(prepared);
    int moves = 0;
    while (simulator.PlayMove()) ++moves;
    EXPECT_GT(moves, 0) << level;
    // A game ends when either side has no pieces or no line is open; which of these comes first is
    // left open.
    EXPECT_TRUE(simulator.PlayerChess() <= 0 || simulator.BotChess() <= 0 ||
                simulator.GetBoard().AvailableLines().Empty())
        << level;
    EXPECT_GE(simulator.Result().playerScore, 0) << level;
    EXPECT_GE(simulator.Result().botScore, 0) << level;
  }
}

// Scores of both sides count: the maximum here is the bot's 90, and the average divides by two
// scores per game, 300 / (2 * 3) = 50.
TEST(LevelStats, TallyAndLogLine) {
  LevelStats stats;
  stats.level = 21;
  stats.Add({50, 50});  // a draw
  stats.Add({80, 20});
  stats.Add({10, 90});
  EXPECT_EQ(stats.games, 3);
  EXPECT_EQ(stats.playerWins, 1);
  EXPECT_EQ(stats.maxScore, 90);
  EXPECT_EQ(stats.totalScore, 300);
  EXPECT_EQ(stats.AverageScore(), 50);
  EXPECT_FLOAT_EQ(stats.WinRate(), 100.0f / 3.0f);  // a float division, not 0
  EXPECT_EQ(
      stats.LogLine(),
      "Simulation complete. Level Number : 21 Player win rate: 33.3% Max score : 90 Average Score : 50");

  // The values are level, games, wins, maximum and total score: 602000 / (2 * 1000) = 301.
  LevelStats large{21, 1000, 453, 812, 602000};
  EXPECT_EQ(
      large.LogLine(),
      "Simulation complete. Level Number : 21 Player win rate: 45.3% Max score : 812 Average Score : 301");
  // No games give 0 instead of a division by zero.
  LevelStats none;
  EXPECT_EQ(none.WinRate(), 0.0f);
  EXPECT_EQ(none.AverageScore(), 0);
  LevelStats merged{21, 2, 1, 40, 100};
  // Merging adds games, wins and totals and keeps the larger maximum: 150 / (2 * 5) = 15.
  merged.Merge({21, 3, 2, 70, 50});
  EXPECT_EQ(merged.games, 5);
  EXPECT_EQ(merged.playerWins, 3);
  EXPECT_EQ(merged.maxScore, 70);
  EXPECT_EQ(merged.AverageScore(), 15);
}

// Halves are judged on the stored float: 6.25 is exact and goes to 6.3, 99.95f lies just below the
// half and gives 99.9, and 0.05f lies just above it and gives 0.1.
TEST(LevelStats, OneDecimalRoundsHalvesAway) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0.0"},   {6.25f, "6.3"},    {12.5f, "12.5"}, {45.3f, "45.3"},  {99.95f, "99.9"},
      {9.96f, "10.0"}, {100.0f, "100.0"}, {0.05f, "0.1"},  {-6.25f, "-6.3"}, {0.04f, "0.0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatOneDecimal(value), text) << value;
}

}  // namespace
}  // namespace match::rules
