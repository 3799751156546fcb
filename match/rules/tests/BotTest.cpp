/*
 * Tests the computer player: the setup made from level and mode, the think time, the difficulty
 * rating and the choice of a line. Setup cases compare the chosen index, row flags and threshold
 * with the small tables built in Settings. Choice cases that have a line to pick start from one
 * board with an adding and a stealing threat, so the line picked reveals which rule ran. A
 * scripted random source records the ranges asked for, which tells apart choosers that could pick
 * the same line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/rules/BotChoice.h"
#include "match/rules/BotDifficultyRating.h"
#include "match/rules/BotSetup.h"
#include "match/rules/BotThinkTime.h"
#include "match/rules/PossibleMoves.h"
#include "match/rules/tests/BoardFixture.h"
#include "match/rules/tests/ScriptedRandom.h"

namespace match::rules {
namespace {

using board::OperationType;

// Only index 2 has a nonzero score threshold, 50, so a legacy choice at index 2 differs from one
// at another index. Each settings row holds a key, an index and a piece count; the first table is
// keyed by level, the other two by level mod 3.
BotSettings Settings() {
  BotSettings settings;
  settings.difficulties = {{0, 0}, {1, 0}, {2, 50}, {3, 0}, {4, 0}, {5, 0}};
  settings.DifficultySettings = {{12, 3, 5}, {13, 3, 8}, {21, 4, 10}};
  settings.DefaultDifficultySettings = {{0, 4, 3}, {1, 3, 6}, {2, 3, 4}};
  settings.HighLevelSettings = {{0, 4, 2}, {1, 4, 4}, {2, 3, 3}};
  return settings;
}

// --- difficulty tables -------------------------------------------------------

enum class Row { None, Difficulty, Default, High };

struct SetupCase {
  int level;
  int index;
  Row row;
  int threshold;
};

// Checking the three flags against one row also proves that the other two stay false.
void ExpectSetup(const BotSetup& setup, const SetupCase& c, const std::string& mode) {
  const std::string name = mode + " level " + std::to_string(c.level);
  EXPECT_EQ(setup.difficultyLevel, c.index) << name;
  EXPECT_EQ(setup.useDifficultySettings, c.row == Row::Difficulty) << name;
  EXPECT_EQ(setup.useDefaultDifficultySettings, c.row == Row::Default) << name;
  EXPECT_EQ(setup.useHighLevelSettings, c.row == Row::High) << name;
  EXPECT_EQ(setup.chessToChangeDifficulty, c.threshold) << name;
  EXPECT_EQ(setup.playerLevel, c.level) << name;
  EXPECT_EQ(setup.tutorialMove, c.level == 1) << name;
}

// Hard mode works by level bands and reads no rows, hence the zero thresholds. Level 14 still
// gives index 2 and 15 gives 3; from 30 the sampled multiples of five give 4, while 31 and 36 give
// 3.
TEST(BotSetup, HardModeByLevelBand) {
  const SetupCase cases[] = {{1, 0, Row::None, 0},  {2, 0, Row::None, 0},  {3, 1, Row::None, 0},
                             {5, 1, Row::None, 0},  {6, 2, Row::None, 0},  {14, 2, Row::None, 0},
                             {15, 3, Row::None, 0}, {29, 3, Row::None, 0}, {30, 4, Row::None, 0},
                             {31, 3, Row::None, 0}, {35, 4, Row::None, 0}, {36, 3, Row::None, 0}};
  for (const SetupCase& c : cases) {
    const BotSetup setup = BotSetup::Initialize(c.level, DifficultyLevel::Hard, false, Settings());
    ExpectSetup(setup, c, "hard");
    EXPECT_EQ(setup.mode, DifficultyLevel::Hard);
  }
}

// Levels 12 to 14 look up their own number, and from 15 the high-level rows apply by level mod 3:
// 16 mod 3 is 1, so the row {1, 4, 4} gives index 4 and threshold 4.
TEST(BotSetup, MediumModeTakesRowsFromLevel12) {
  const SetupCase cases[] = {
      {1, 0, Row::None, 0},        {2, 0, Row::None, 0},        {3, 1, Row::None, 0},
      {5, 1, Row::None, 0},        {6, 2, Row::None, 0},        {9, 2, Row::None, 0},
      {10, 3, Row::None, 0},       {11, 3, Row::None, 0},       {12, 3, Row::Difficulty, 5},
      {13, 3, Row::Difficulty, 8}, {14, 0, Row::Difficulty, 0},  // no row for 14: all zero
      {15, 4, Row::High, 2},       {16, 4, Row::High, 4},       {17, 3, Row::High, 3},
  };
  for (const SetupCase& c : cases)
    ExpectSetup(BotSetup::Initialize(c.level, DifficultyLevel::Medium, false, Settings()), c, "medium");
}

// Here rows by exact level reach up to 21, and the default rows serve 22 to 34: 34 mod 3 is 1,
// which gives index 3 and threshold 6.
TEST(BotSetup, DefaultModeTakesRowsByLevelBand) {
  const SetupCase cases[] = {
      {1, 0, Row::None, 0},         {9, 2, Row::None, 0},        {10, 3, Row::None, 0},
      {11, 3, Row::None, 0},        {12, 3, Row::Difficulty, 5}, {20, 0, Row::Difficulty, 0},
      {21, 4, Row::Difficulty, 10}, {22, 3, Row::Default, 6},    {33, 4, Row::Default, 3},
      {34, 3, Row::Default, 6},     {35, 3, Row::High, 3},       {36, 4, Row::High, 2},
  };
  for (const SetupCase& c : cases)
    ExpectSetup(BotSetup::Initialize(c.level, DifficultyLevel::Default, false, Settings()), c, "default");
}

// Hard is passed in, yet the setup reports Default, as the new logic takes its index from the
// level alone.
TEST(BotSetup, NewLogicByLevelBandAlone) {
  const std::pair<int, int> cases[] = {{1, 0},  {2, 0},  {3, 1},  {5, 1},  {6, 2},  {9, 2},
                                       {10, 3}, {15, 3}, {16, 4}, {24, 4}, {25, 5}, {90, 5}};
  for (const auto& [level, index] : cases) {
    const BotSetup setup = BotSetup::Initialize(level, DifficultyLevel::Hard, true, Settings());
    ExpectSetup(setup, {level, index, Row::None, 0}, "new logic");
    EXPECT_EQ(setup.mode, DifficultyLevel::Default);
    EXPECT_EQ(BotSetup::GetNewBotDifficultyLevel(level), index);
  }
}

// --- think time ---------------------------------------------------------------

TEST(BotThinkTime, ByMode) {
  testing::ScriptedRandom random;
  BotSetup tutorial;
  tutorial.tutorialMove = true;
  EXPECT_EQ(BotThinkTime(tutorial, true, true, random), 0.5f);
  EXPECT_TRUE(random.floatCalls.empty());
  BotSetup setup;
  setup.difficultyLevel = 3;
  // The returned time is ignored and only the requested range counts: at index 3 both flags true
  // give 1.5 to 4.5, both false 0.5 to 0.7.
  BotThinkTime(setup, true, true, random);
  EXPECT_EQ(random.floatCalls.back(), (std::pair{1.5f, 4.5f}));
  BotThinkTime(setup, false, false, random);
  EXPECT_EQ(random.floatCalls.back(), (std::pair{0.5f, 0.7f}));
}

// Each time takes a quick roll, then, unless quick, a slow roll, then a draw from the resulting
// range. A roll of 0.05 is quick and 0.1 is not. A slow move adds its draw to the band's maximum:
// index 3 has the band 1.0 to 1.5, so rolls of 0.1 and 0.05 and a draw of 1.0 give 1.5 + 1.0 =
// 2.5.
TEST(BotThinkTime, NewLogicQuickSlowAndOrdinaryMoves) {
  const struct {
    int index;
    std::vector<float> draws;
    std::pair<float, float> lastRange;
    float expected;
  } cases[] = {
      {3, {0.05f, 0.4f}, {0.3f, 0.7f}, 0.4f},        // quick
      {3, {0.1f, 0.05f, 1.0f}, {0.5f, 1.5f}, 2.5f},  // not quick at 0.1; slow: 1.5 + 1.0
      {3, {0.5f, 0.07f, 1.2f}, {1.0f, 1.5f}, 1.2f},  // not slow at 0.07
      {0, {0.5f, 0.5f, 0.4f}, {0.3f, 0.5f}, 0.4f},   // the bands by index
      {1, {0.5f, 0.5f, 0.6f}, {0.5f, 1.0f}, 0.6f},
      {2, {0.5f, 0.5f, 0.9f}, {0.8f, 1.5f}, 0.9f},
      {4, {0.5f, 0.5f, 1.3f}, {1.2f, 1.5f}, 1.3f},
      {5, {0.5f, 0.01f, 0.5f}, {0.5f, 1.5f}, 2.5f},  // slow from a maximum of 2
      {7, {0.5f, 0.5f, 1.7f}, {1.5f, 2.0f}, 1.7f},   // any other index
  };
  for (const auto& c : cases) {
    testing::ScriptedRandom random;
    random.floats = {c.draws.begin(), c.draws.end()};
    EXPECT_FLOAT_EQ(GetNewBotThinkTime(c.index, random), c.expected) << c.index;
    EXPECT_EQ(random.floatCalls.front(), (std::pair{0.0f, 1.0f}));
    EXPECT_EQ(random.floatCalls.back(), c.lastRange) << c.index;
  }
}

// --- rating -------------------------------------------------------------------

TEST(BotDifficultyRating, MovesByOneWithinItsRange) {
  EXPECT_EQ(BotDifficultyRating::AfterWin(3), 4);
  EXPECT_EQ(BotDifficultyRating::AfterLoss(3), 2);
  EXPECT_EQ(BotDifficultyRating::AfterWin(9), 9);
  EXPECT_EQ(BotDifficultyRating::AfterLoss(0), 0);
  // A stored value outside the range comes back within it on its next move.
  EXPECT_EQ(BotDifficultyRating::AfterWin(15), 9);
  EXPECT_EQ(BotDifficultyRating::AfterLoss(-5), 0);
  // A win is held only to the upper end and a loss only to the lower one, so -5 steps to -4 and 15
  // to 14.
  EXPECT_EQ(BotDifficultyRating::AfterWin(-5), -4);
  EXPECT_EQ(BotDifficultyRating::AfterLoss(15), 14);
}

// The arguments are rating, win, level and new logic. Below level 6, or without the new logic, the
// result is empty rather than an unchanged rating.
TEST(BotDifficultyRating, OnlyUnderTheNewLogicFromLevelSix) {
  EXPECT_EQ(BotDifficultyRating::AfterMatch(3, true, 6, true), 4);
  EXPECT_EQ(BotDifficultyRating::AfterMatch(3, false, 6, true), 2);
  EXPECT_FALSE(BotDifficultyRating::AfterMatch(3, true, 5, true));
  EXPECT_FALSE(BotDifficultyRating::AfterMatch(3, false, 5, true));
  EXPECT_FALSE(BotDifficultyRating::AfterMatch(3, true, 20, false));
  EXPECT_EQ(BotDifficultyRating::Key, "NewBotDifficultyRating");
  EXPECT_EQ(BotDifficultyRating::kDefault, 3);
}

TEST(BotDifficultyRating, TemperaturesAndLogLines) {
  const float expected[] = {300, 200, 150, 100, 65, 38, 20, 11, 6, 3};
  for (int r = 0; r < 10; ++r) EXPECT_EQ(BotDifficultyRating::GetTemperature(r), expected[r]);
  EXPECT_EQ(BotDifficultyRating::GetTemperature(-3), 300);
  EXPECT_EQ(BotDifficultyRating::GetTemperature(12), 3);
  EXPECT_EQ(BotDifficultyRating::WinLogLine(4), "[BotDDA] Win → rating 4  temp=65");
  EXPECT_EQ(BotDifficultyRating::LossLogLine(0), "[BotDDA] Loss → rating 0  temp=300");
  EXPECT_EQ(BotDifficultyRating::SetupLogLine(16, 4, 3),
            "[BotDDA] level=16 difficultyLevel=4 rating=3 temp=100");
  // Index 1 gives 80 even at rating 9, while at indexes 2 and 5 the rating's own table entry comes
  // through: 3 for rating 9, 300 for rating 0.
  EXPECT_EQ(GetHumanTemperature(1, 9), 80);
  EXPECT_EQ(GetHumanTemperature(2, 9), 3);
  EXPECT_EQ(GetHumanTemperature(5, 0), 300);
}

// --- the choice ---------------------------------------------------------------

// Center 0 adds 100 (line L9), center 53 steals 50 % (line L46).
board::Board TwoThreats() { return testing::TwoThreats(OperationType::Add, 100, OperationType::Steal, 50); }
using testing::kL0a;
using testing::kL0b;
using testing::kL46a;
using testing::kL46b;

// Which line the bot chose, by its role on the board.
enum class Pick { Quiet, Add, Steal, Other };

// The ends are compared in order, so a move holding the same line with its ends swapped would
// count as Other, as does no move.
Pick PickOf(const board::Board& board, const std::optional<Move>& move) {
  if (!move) return Pick::Other;
  const auto is = [&](board::HexCoord a, board::HexCoord b) {
    return move->StartNode == testing::Node(board, a) && move->EndNode == testing::Node(board, b);
  };
  if (is(kL0a, kL0b)) return Pick::Quiet;
  if (is(testing::kL9a, testing::kL9b)) return Pick::Add;
  if (is(kL46a, kL46b)) return Pick::Steal;
  return Pick::Other;
}

struct Turn {
  BotSetup setup;
  BotTurn turn;
  testing::ScriptedRandom random;
  std::vector<std::string> log;

  Pick Choose() {
    const board::Board board = TwoThreats();
    MoveList moves;
    GetBotPossibleMoves(board, turn.playerScore, turn.aiScore, moves);
    ScoreCalculator calc(random);
    const BotSettings settings = Settings();
    return PickOf(board, ChooseBotMove(calc, setup, settings, board, turn, moves.Span(),
                                       [&](std::string_view line) { log.emplace_back(line); }));
  }
};

// The bot trails 100 to 200: the add of 100 draws it level and the steal puts it ahead, so the
// three kinds of line lead to three different outcomes.
Turn OldLogic(int level, DifficultyLevel mode, int pieces) {
  Turn t;
  t.setup = BotSetup::Initialize(level, mode, false, Settings());
  t.turn = {200, 100, pieces, level, false, false, 3};
  return t;
}

// Legacy with threshold 0 keeps the bot behind: a quiet line. The best move is the steal.
TEST(ChooseBotMove, DefaultModeByPiecesLeft) {
  const struct {
    int level;
    DifficultyLevel mode;
    int pieces;
    Pick pick;
  } cases[] = {
      {10, DifficultyLevel::Default, 15, Pick::Quiet},  // up to level 10: legacy
      {11, DifficultyLevel::Default, 4, Pick::Quiet},   // no row, 11 mod 3 = 2: legacy below 5 pieces
      {11, DifficultyLevel::Default, 5, Pick::Steal},
      {11, DifficultyLevel::Medium, 4, Pick::Quiet},
      {13, DifficultyLevel::Default, 7, Pick::Quiet},  // the row for 13: legacy below 8
      {13, DifficultyLevel::Default, 8, Pick::Steal},
      {8, DifficultyLevel::Hard, 1, Pick::Add},    // hard below 9: always legacy, index 2 (threshold 50)
      {9, DifficultyLevel::Hard, 1, Pick::Steal},  // from 9: always the best move
  };
  // Neighboring piece counts show that the limit is strict: level 13 has 8 in its row, so 7 pieces
  // play legacy and 8 play the best move.
  for (const auto& c : cases) {
    Turn t = OldLogic(c.level, c.mode, c.pieces);
    EXPECT_EQ(t.Choose(), c.pick) << "level " << c.level << " pieces " << c.pieces;
  }
}

TEST(ChooseBotMove, Levels15And21PlayAtIndexTwo) {
  // 15 has no row (all zero: no legacy threshold); the best move at index 2.
  Turn fifteen = OldLogic(15, DifficultyLevel::Default, 3);
  EXPECT_EQ(fifteen.Choose(), Pick::Steal);
  // The chooser writes index 2 back into the setup, which started at 0.
  EXPECT_EQ(fifteen.setup.difficultyLevel, 2);
  // 21's row says index 4 below 10 pieces: the legacy threshold is index 2's (50), not index 4's (0).
  Turn twentyOne = OldLogic(21, DifficultyLevel::Medium, 3);
  // Replaces the medium setup, which would use a high-level row, so that the row {21, 4, 10}
  // applies and 3 pieces fall below its 10.
  twentyOne.setup = BotSetup::Initialize(21, DifficultyLevel::Default, false, Settings());
  EXPECT_EQ(twentyOne.setup.difficultyLevel, 4);
  EXPECT_EQ(twentyOne.Choose(), Pick::Add);
  EXPECT_EQ(twentyOne.setup.difficultyLevel, 2);
}

// Level 5 alone would play legacy and pick the quiet line. useBotLogic overrides that, and
// isNewBotLogic too, with Hard mode at index 4.
TEST(ChooseBotMove, StandingInForAnOnlinePlayerPlaysTheStrongest) {
  Turn t = OldLogic(5, DifficultyLevel::Default, 15);
  t.turn.useBotLogic = true;
  t.turn.isNewBotLogic = true;
  EXPECT_EQ(t.Choose(), Pick::Steal);
  EXPECT_EQ(t.setup.mode, DifficultyLevel::Hard);
  EXPECT_EQ(t.setup.difficultyLevel, 4);
  EXPECT_EQ(t.log, (std::vector<std::string>{"best move"}));
}

Turn NewLogic(int level, std::int64_t player, std::int64_t bot, int rating) {
  Turn t;
  t.setup = BotSetup::Initialize(level, DifficultyLevel::Default, true, Settings());
  t.turn = {player, bot, 15, level, true, false, rating};
  return t;
}

// The draws identify the chooser: legacy draws nothing, the human-like one draws float noise, and
// the weak one draws a single int. Level 3 maps to index 1 and level 16 to index 4.
TEST(ChooseBotMove, NewLogicChoosers) {
  // Index 1: the legacy choice with its threshold.
  Turn legacy = NewLogic(3, 200, 100, 3);
  EXPECT_EQ(legacy.Choose(), Pick::Quiet);
  EXPECT_TRUE(legacy.random.floatCalls.empty());

  // Behind: the human-like choice (the second form's noise of +-3 for 44 lines).
  Turn human = NewLogic(16, 200, 100, 3);
  EXPECT_EQ(human.Choose(), Pick::Steal);
  ASSERT_FALSE(human.random.floatCalls.empty());
  EXPECT_EQ(human.random.floatCalls[0], (std::pair{-3.0f, 3.0f}));

  // Ahead by 101: a weak move for a low rating.
  Turn weak = NewLogic(16, 100, 201, 1);
  weak.Choose();
  EXPECT_TRUE(weak.random.floatCalls.empty());
  // 80 percent of 44 is 35.2, taken up to 36; the upper end is exclusive, so the draw picks among
  // 36 moves.
  EXPECT_EQ(weak.random.intCalls, (std::vector<std::pair<int, int>>{{0, 36}}));  // the worst 80 % of 44
  Turn weaker = NewLogic(16, 100, 201, 3);
  weaker.Choose();
  EXPECT_EQ(weaker.random.intCalls, (std::vector<std::pair<int, int>>{{0, 22}}));  // the worst half
  Turn rated = NewLogic(16, 100, 201, 4);
  rated.Choose();
  EXPECT_FALSE(rated.random.floatCalls.empty());
  // Ahead by exactly 100: human-like.
  Turn level = NewLogic(16, 100, 200, 0);
  // Rating 0 would allow a weak move, so the float draws show that the lead must exceed 100.
  level.Choose();
  EXPECT_TRUE(level.random.intCalls.empty());
  EXPECT_FALSE(level.random.floatCalls.empty());
}

// Builds a board that still has open lines but no move: the normal lines are covered first, then
// SetLongRope opens longer ones and the second loop covers whatever lines of length 3 are still
// available.
TEST(ChooseBotMove, NoLineOfThreeEndsTheTurn) {
  board::Board board;
  for (int line : board.AvailableLines()) board.AddIntermediateLines(line);
  board.SetLongRope();  // only lines of four left
  for (int line : board.AvailableLines()) {
    const board::Lattice::Line& l = board.GetLattice().LineAt(line);
    if (board::GetHexDistance(board.GetLattice().NodeCoord(l.first),
                              board.GetLattice().NodeCoord(l.second)) == 3)
      board.AddIntermediateLines(line);
  }
  MoveList moves;
  GetBotPossibleMoves(board, 10, 10, moves);
  ASSERT_TRUE(moves.Empty());
  testing::ScriptedRandom random;
  ScoreCalculator calc(random);
  BotSetup setup = BotSetup::Initialize(20, DifficultyLevel::Default, false, Settings());
  std::vector<std::string> log;
  const auto chosen = ChooseBotMove(calc, setup, Settings(), board, {10, 10, 15, 20, false, false, 3},
                                    moves.Span(), [&](std::string_view line) { log.emplace_back(line); });
  EXPECT_FALSE(chosen);
  // The Russian text says that no moves are available.
  EXPECT_EQ(log, (std::vector<std::string>{"AI: Нет доступных ходов"}));
}

}  // namespace
}  // namespace match::rules
