/*
 * Checks how the bot judges a line: which centers it completes, what these do to the stacks, and
 * how gain, threat and position become one quality number. Boards are built so that a known line
 * completes a known center, and a scripted random source makes the noise predictable and records
 * the range asked for. The calculator keeps caches between calls, so tests that use them announce
 * the lines first and clear before announcing again. The tests go from single effects to the
 * quality formulas, then to whole evaluations and the choice of a move.
 */
#include "match/rules/ScoreCalculator.h"

#include <gtest/gtest.h>

#include "match/rules/PossibleMoves.h"
#include "match/rules/tests/BoardFixture.h"
#include "match/rules/tests/ScriptedRandom.h"

namespace match::rules {
namespace {

using board::CenterList;
using board::OperationType;
using testing::CenterZeroOpen;
using testing::Cover;
using testing::Deal;
using testing::kL0a;
using testing::kL0b;
using testing::kL11a;
using testing::kL11b;
using testing::kL46a;
using testing::kL46b;
using testing::kL4a;
using testing::kL4b;
using testing::MoveOf;
using testing::Node;
using testing::TwoThreats;

// Centers 0 and 8 both completable by L9, whose first segment they share.
board::Board SharedSegment() {
  // CenterZeroOpen leaves center 0 waiting for L9. Drawing L10 and L3 brings center 8 to the same
  // point.
  board::Board board = CenterZeroOpen(OperationType::Add, 0);
  Cover(board, testing::kL10a, testing::kL10b);
  Cover(board, testing::kL3a, testing::kL3b);
  return board;
}

// Center 2 completable by L9 and by L11, which overlap on its open side.
board::Board OneCenterTwoLines(float addValue) {
  board::Board board = testing::QuietBoard();
  Cover(board, testing::kL3a, testing::kL3b);
  Cover(board, kL4a, kL4b);
  Deal(board, 2, OperationType::Add, addValue);
  return board;
}

MoveList Listing(const board::Board& board) {
  // Both stacks are 0, so the differences stored in these moves do not match the stacks used
  // later. The tests pick moves by their end nodes.
  MoveList moves;
  GetAllPossibleMoves(board, 0, 0, moves);
  return moves;
}

const Move& Find(const MoveList& moves, const board::Board& board, board::HexCoord a, board::HexCoord b) {
  for (const Move& move : moves)
    if (move.StartNode == Node(board, a) && move.EndNode == Node(board, b)) return move;
  // A miss is recorded as a failure, and the first move is returned so that the reference stays
  // valid. The list must not be empty.
  ADD_FAILURE() << "no such move";
  return moves[0];
}

TEST(ScoreCalculatorCenters, ALineCompletesBothCentersOfItsSharedSegment) {
  // The line-center tests draw no random numbers, but the calculator needs a source to be
  // constructed.
  testing::ScriptedRandom random;
  const ScoreCalculator calc(random);
  const board::Board board = SharedSegment();
  const int a = Node(board, testing::kL9a), b = Node(board, testing::kL9b);
  EXPECT_EQ(calc.FindPotentialCentersAlongLine(a, b, board), (CenterList{0, 8}));
  EXPECT_EQ(calc.FindPotentialCentersAlongLine(b, a, board), (CenterList{0, 8}));  // either direction
  // The Sim variant must agree with the plain search without any lines announced.
  EXPECT_EQ(calc.FindPotentialCentersAlongLineSim(a, b, board), (CenterList{0, 8}));
  // Not a line of the board: nothing.
  EXPECT_TRUE(calc.FindPotentialCentersAlongLine(a, Node(board, {-2, 0, 2}), board).Empty());
}

TEST(ScoreCalculatorCenters, ACoveredSegmentCompletesNothingThroughIt) {
  // L9 covers center 2's side that L11 shares; center 2 then misses its L4 side.
  testing::ScriptedRandom random;
  ScoreCalculator calc(random);
  board::Board board = testing::QuietBoard();
  Cover(board, testing::kL3a, testing::kL3b);
  Cover(board, testing::kL9a, testing::kL9b);
  const MoveList moves = Listing(board);
  // Announcing the lines lets the searches run with filled caches, which must not change the
  // answer.
  calc.PrecomputeLineCenters(moves.Span(), board);
  const int a = Node(board, kL11a), b = Node(board, kL11b);
  // L11 reaches center 2 through a side L9 already covers, so it adds no new side there.
  EXPECT_TRUE(calc.FindPotentialCentersAlongLine(a, b, board).Empty());
  EXPECT_TRUE(calc.FindPotentialCentersAlongLineSim(a, b, board).Empty());
  CenterList filled;
  calc.FillPotentialCentersAlongLine(a, b, board, filled, false);
  EXPECT_TRUE(filled.Empty());
  // L4 supplies the one side still missing, which shows that center 2 was open all along and that
  // L11 was the wrong line for it.
  EXPECT_EQ(calc.FindPotentialCentersAlongLine(Node(board, kL4a), Node(board, kL4b), board), (CenterList{2}));
}

TEST(ScoreCalculatorCenters, SetUpCentersAndAnnouncedLines) {
  // With only L1 drawn, center 0 has one side and L9 would give it a second.
  testing::ScriptedRandom random;
  ScoreCalculator calc(random);
  board::Board board = testing::QuietBoard();
  Cover(board, testing::kL1a, testing::kL1b);
  const int a = Node(board, testing::kL9a), b = Node(board, testing::kL9b);
  EXPECT_EQ(calc.CountSetupCenters(a, b, board), 0);  // the board has announced no line yet
  // L9 would bring center 0 to two sides only, so it sets the center up without completing it.
  EXPECT_TRUE(calc.FindPotentialCentersAlongLine(a, b, board).Empty());

  const MoveList moves = Listing(board);
  calc.PrecomputeLineCenters(moves.Span(), board);
  EXPECT_TRUE(calc.IsPrecomputed());
  EXPECT_EQ(calc.CountSetupCenters(a, b, board), 1);

  // A second announcement does nothing until the caches are cleared.
  Cover(board, testing::kL2a, testing::kL2b);
  calc.ClearPrecomputedData();
  calc.PrecomputeLineCenters(std::span<const Move>(&moves[0], 1), board);  // L0 only
  CenterList filled;
  // With the last argument true the answer comes from the announced lines. L9 was not among them,
  // so nothing is found although it now completes center 0.
  calc.FillPotentialCentersAlongLine(a, b, board, filled, true);
  EXPECT_TRUE(filled.Empty());
  // The caches still count as filled, so this call is ignored and L9 stays unknown.
  calc.PrecomputeLineCenters(moves.Span(), board);
  calc.FillPotentialCentersAlongLine(a, b, board, filled, true);
  EXPECT_TRUE(filled.Empty());
  // Clearing first is what lets the full list in. The same rule applies whenever the board
  // changes.
  calc.ClearPrecomputedData();
  calc.PrecomputeLineCenters(moves.Span(), board);
  calc.FillPotentialCentersAlongLine(a, b, board, filled, true);
  EXPECT_EQ(filled, (CenterList{0}));
}

TEST(ScoreCalculatorCenters, LineKeysIgnoreDirection) {
  const board::Lattice& lattice = board::Lattice::Get(false);
  const int a = lattice.FindNode({-3, 0, 3}).value(), b = lattice.FindNode({0, -3, 3}).value();
  // Each number matches 10000, 100 and 1 times the three coordinates: {-3, 0, 3} gives -30000 + 3
  // = -29997, and {0, -3, 3} gives -300 + 3 = -297. The smaller one comes first, whichever end is
  // passed first.
  EXPECT_EQ(ScoreCalculator::GetLineKey(lattice, a, b), (ScoreCalculator::LineKey{-29997, -297}));
  EXPECT_EQ(ScoreCalculator::GetLineKey(lattice, b, a), (ScoreCalculator::LineKey{-29997, -297}));
}

TEST(ScoreCalculatorEffects, EffectTable) {
  using S = ScoreCalculator::Stacks;
  const struct {
    const char* name;
    OperationType type;
    float value;
    // Stacks hold the victim first and the mover second.
    S before;
    // The columns part in two places. A factor of 0 wipes out the mover in the plain effect, while
    // both listings leave the stack alone. Extra moves and pieces are worth nothing except in the
    // second form, which credits the average: 40 + 70 = 110.
    S center, listing, second;  // ApplyCenterEffect, ApplyMoveEffects, ApplyMoveEffectsV2 with avg 70
  } cases[] = {
      {"add truncates", OperationType::Add, 25.9f, {100, 40}, {100, 65}, {100, 65}, {100, 65}},
      {"multiply in single precision",
       OperationType::Multiply,
       3,
       {100, 16'777'217},
       {100, 50'331'648},
       {100, 50'331'648},
       {100, 50'331'648}},
      {"multiply past 32 bits",
       OperationType::Multiply,
       2,
       {100, 1'500'000'000},
       {100, 3'000'000'000},
       {100, 3'000'000'000},
       {100, 3'000'000'000}},
      {"multiply by 0", OperationType::Multiply, 0, {100, 40}, {100, 0}, {100, 40}, {100, 40}},
      {"divide", OperationType::Divide, 3, {100, 40}, {33, 40}, {33, 40}, {33, 40}},
      {"divide by a value that truncates to 0",
       OperationType::Divide,
       0.5f,
       {100, 40},
       {0, 40},
       {0, 40},
       {0, 40}},
      // As in the match: a divisor of 0 leaves the victim nothing.
      {"divide by 0", OperationType::Divide, 0, {100, 40}, {0, 40}, {0, 40}, {0, 40}},
      {"steal", OperationType::Steal, 30, {90, 10}, {63, 37}, {63, 37}, {63, 37}},
      {"steal below one", OperationType::Steal, 20, {4, 40}, {4, 40}, {4, 40}, {4, 40}},
      {"extra move", OperationType::AdditionalMove, 1, {100, 40}, {100, 40}, {100, 40}, {100, 110}},
      {"extra piece", OperationType::AdditionalChess, 1, {100, 40}, {100, 40}, {100, 40}, {100, 110}},
  };
  for (const auto& c : cases) {
    const board::Board board = CenterZeroOpen(c.type, c.value);
    // A copy, because ApplyCenterEffect writes through its arguments and the calls below need the
    // original stacks.
    S center = c.before;
    ScoreCalculator::ApplyCenterEffect(board, 0, center.victim, center.mover);
    EXPECT_EQ(center, c.center) << c.name;
    EXPECT_EQ(ScoreCalculator::ApplyMoveEffects(board, c.before.victim, c.before.mover, {0}), c.listing)
        << c.name;
    EXPECT_EQ(ScoreCalculator::ApplyMoveEffectsV2(board, c.before.victim, c.before.mover, {0}, 70), c.second)
        << c.name;
  }
}

TEST(ScoreCalculatorEffects, ListingsSkipCentersThatAreNoLongerOpen) {
  board::Board board = CenterZeroOpen(OperationType::Add, 25);
  // An activated center has already been claimed, so a listing must not count it again.
  board.SetState(0, board::CenterState::Activated);
  EXPECT_EQ(ScoreCalculator::ApplyMoveEffects(board, 100, 40, {0}), (ScoreCalculator::Stacks{100, 40}));
  EXPECT_EQ(ScoreCalculator::ApplyMoveEffectsV2(board, 100, 40, {0}, 70), (ScoreCalculator::Stacks{100, 40}));
  std::int64_t victim = 100, mover = 40;
  ScoreCalculator::ApplyCenterEffect(board, 0, victim, mover);  // the plain effect does not look
  EXPECT_EQ(mover, 65);
}

TEST(ScoreCalculatorEffects, OrderOfApplication) {
  board::Board board = SharedSegment();
  Deal(board, 0, OperationType::Add, 10);
  Deal(board, 8, OperationType::Multiply, 2);
  // In the given order: (40 + 10) x 2.
  EXPECT_EQ(ScoreCalculator::ApplyMoveEffects(board, 100, 40, {0, 8}).mover, 100);
  // By operation code, highest first: 40 x 2 + 10.
  CenterList centers{0, 8};
  std::int64_t victim = 100, mover = 40;
  ScoreCalculator::ApplyCentersEffect(board, centers, victim, mover);
  EXPECT_EQ(mover, 90);
  EXPECT_EQ(centers, (CenterList{8, 0}));
}

TEST(ScoreCalculatorEffects, SingleOperationImpact) {
  // The impact of a factor is what it adds to the stack: (1.5 - 1) x 40 = 20.
  EXPECT_EQ(ScoreCalculator::CalculateSingleOperationImpact(OperationType::Multiply, 1.5f, 40), 20.0f);
  EXPECT_EQ(ScoreCalculator::CalculateSingleOperationImpact(OperationType::Add, 25.7f, 40), 25.0f);
  // A steal reports 0, since its worth depends on the other stack, which is not passed in.
  EXPECT_EQ(ScoreCalculator::CalculateSingleOperationImpact(OperationType::Steal, 30, 40), 0.0f);
}

TEST(ScoreCalculatorEffects, AverageMoveValue) {
  testing::ScriptedRandom random;
  ScoreCalculator calc(random);
  // Add 100 and a x3 worth (3 - 1) x 40.
  const board::Board multiply = TwoThreats(OperationType::Add, 100, OperationType::Multiply, 3);
  // (100 + 80) / 2 = 90. The temporary list lives until the end of the whole expression, so its
  // span stays valid during the call.
  EXPECT_EQ(calc.EstimateAverageMoveValue(Listing(multiply).Span(), multiply, 40), 90);
  // A Steal is not counted.
  const board::Board steal = TwoThreats(OperationType::Add, 100, OperationType::Steal, 30);
  EXPECT_EQ(calc.EstimateAverageMoveValue(Listing(steal).Span(), steal, 40), 100);
  // Never below 50, and 50 when nothing counts.
  const board::Board small = TwoThreats(OperationType::Add, 30, OperationType::Divide, 2);
  // The division is left out, and Add 30 alone averages 30, which is raised to the floor of 50.
  EXPECT_EQ(calc.EstimateAverageMoveValue(Listing(small).Span(), small, 40), 50);
  const board::Board quiet = testing::QuietBoard();
  MoveList none;
  EXPECT_EQ(calc.EstimateAverageMoveValue(none.Span(), quiet, 40), 50);
  // A center two lines can complete counts twice: (100 + 100 + 40) / 3.
  board::Board twice = OneCenterTwoLines(100);
  // These two lines bring center 53 within one line of completion, which supplies the third value
  // of the average.
  Cover(twice, {0, 0, 0}, {3, 0, -3});
  Cover(twice, {0, 3, -3}, {3, 0, -3});
  Deal(twice, 53, OperationType::Add, 40);
  EXPECT_EQ(calc.EstimateAverageMoveValue(Listing(twice).Span(), twice, 40), 80);
}

// --- quality ---------------------------------------------------------------

struct QualityCase {
  const char* name;
  std::int64_t g, l, m;
  bool c;
  std::int64_t d0, d1;
  float expected;
  float noise;  // the half-width of the noise asked for
};

TEST(ScoreCalculatorQuality, FirstForm) {
  const QualityCase cases[] = {
      {"level, gaining", 100, 0, 50, false, 0, 100, 1500 - 50 + 2000 + 500, 3},
      {"far behind", 10, 20, 100, true, -100, -70, 300 + 320 - 50 + 240 - 210, 1},
      {"just not far behind", 10, 20, 100, true, -50, -20, 150 + 160 - 100 + 150 - 210, 3},
      {"comfortable lead, nothing gained", 0, 40, 0, false, 60, 100, 1500 + 20, 3},
      {"comfortable lead, gaining", 30, 10, 0, false, 60, 100, 1000 - 30 + 5, 3},
      {"lead at 51", 30, 10, 0, false, 51, 100, 1000 - 30 + 5, 3},
      {"lead of 50", 30, 10, 100, false, 50, 100, 180 + 40 - 100, 3},
      {"lead that can be caught", 30, 10, 100, true, 20, 40, 240 + 50 - 200, 3},
      {"idle while behind", 0, 0, 0, false, -10, -10, -400, 3},
      {"idle while ahead", 0, 0, 0, false, 10, 10, -200, 3},
  };
  for (const QualityCase& c : cases) {
    testing::ScriptedRandom random;
    // A scripted 0 removes the noise from the result while the requested range is still recorded.
    random.floats = {0.0f};
    ScoreCalculator calc(random);
    // The seventh argument is derived as d1 - m, so a row cannot hold contradictory numbers.
    EXPECT_FLOAT_EQ(calc.CalculateQualityWithPlayerResponse(c.g, c.l, c.m, c.c, c.d0, c.d1, c.d1 - c.m),
                    c.expected)
        << c.name;
    // Exactly one draw per evaluation. The assertion also guards the indexing below it.
    ASSERT_EQ(random.floatCalls.size(), 1u) << c.name;
    // The noise narrows from 3 to 1 in the row that starts at -100, while the row that starts at
    // -50 still gets 3.
    EXPECT_EQ(random.floatCalls[0], (std::pair{-c.noise, c.noise})) << c.name;
  }
  // The noise is added as drawn.
  testing::ScriptedRandom random;
  random.floats = {-0.75f};
  ScoreCalculator calc(random);
  // The idle penalty of -400 plus the drawn -0.75.
  EXPECT_FLOAT_EQ(calc.CalculateQualityWithPlayerResponse(0, 0, 0, false, -10, -10, -10), -400.75f);
}

TEST(ScoreCalculatorQuality, SecondForm) {
  // The second formula adds set-up and blocking terms, and its noise shrinks as lines run out: 3
  // with seven or more left, 1.5 with six, 0.5 with three or none.
  const struct {
    const char* name;
    std::int64_t g, l, m;
    bool c;
    std::int64_t d0, d1;
    // The weight per set-up fits 20 plus 4 for each line left, capped at 80: none gives 20, three
    // give 32, six give 44, seven give 48, and thirty give 80.
    int setup;
    // Counts at 0.3 per unit, so 100 adds 30. At 60 it also lifts the idle penalty of 400, while
    // at 40 it does not.
    std::int64_t blocking;
    int chessLeft, level;
    float expected, noise;
  } cases[] = {
      {"the lead branch only up to index 3", 0, 40, 0, false, 60, 100, 2, 100, 30, 4, 160 + 160 + 30, 3},
      {"index 3 keeps the lead branch", 0, 40, 0, false, 60, 100, 2, 100, 30, 3, 1520 + 160 + 30, 3},
      {"blocking waives the idle penalty", 0, 0, 0, false, -10, -10, 0, 60, 30, 4, 18, 3},
      {"idle with little blocking", 0, 0, 0, false, -10, -10, 0, 40, 30, 4, -400 + 12, 3},
      {"set-ups weigh less late", 0, 40, 0, false, 20, 40, 1, 0, 6, 4, 160 + 44, 1.5f},
      {"the last lines", 0, 40, 0, false, 20, 40, 1, 0, 3, 4, 160 + 32, 0.5f},
      {"seven lines left", 0, 40, 0, false, 20, 40, 1, 0, 7, 4, 160 + 48, 3},
      {"no lines", 0, 40, 0, false, 20, 40, 1, 0, 0, 4, 160 + 20, 0.5f},
  };
  for (const auto& c : cases) {
    testing::ScriptedRandom random;
    random.floats = {0.0f};
    ScoreCalculator calc(random);
    EXPECT_FLOAT_EQ(calc.CalculateQualityV2(c.g, c.l, c.m, c.c, c.d0, c.d1, c.d1 - c.m, c.setup, c.blocking,
                                            c.chessLeft, c.level),
                    c.expected)
        << c.name;
    EXPECT_EQ(random.floatCalls.at(0), (std::pair{-c.noise, c.noise})) << c.name;
  }
}

// --- evaluations on constructed boards ------------------------------------------

TEST(ScoreCalculatorEvaluation, FirstEvaluationLooksOneReplyAhead) {
  // Center 0 adds 100 (L9); center 53 steals 50 % (L46). The human holds 200, the bot 100.
  testing::ScriptedRandom random;  // no noise
  ScoreCalculator calc(random);
  const board::Board board = TwoThreats(OperationType::Add, 100, OperationType::Steal, 50);
  const MoveList moves = Listing(board);

  // Adding 100 leaves the human a steal of 100 from the bot's 200.
  const auto add = calc.EvaluateMoveWithPlayerResponse(Find(moves, board, testing::kL9a, testing::kL9b),
                                                       moves.Span(), board, 200, 100);
  EXPECT_EQ(add.BotGain, 100);
  EXPECT_EQ(add.PlayerLoss, 0);
  // The swing counts both sides: the human gains 100 and the bot loses 100.
  EXPECT_EQ(add.PlayerMaxPossibleGain, 200);
  EXPECT_TRUE(add.PlayerCanCatchUp);
  // 30 times the gain of 100, less half the reply of 200, plus 8 times the rise in the difference
  // from -100 to 0. The last 300 is 3 times the 100 by which the reply exceeds the bot's own gain.
  EXPECT_FLOAT_EQ(add.Quality, 3000 - 100 + 800 - 300);

  // Stealing 100 leaves the human the Add of 100.
  const auto steal =
      calc.EvaluateMoveWithPlayerResponse(Find(moves, board, kL46a, kL46b), moves.Span(), board, 200, 100);
  EXPECT_EQ(steal.BotGain, 100);
  // Stealing half of 200 shows up twice, as the bot's gain and as the human's loss.
  EXPECT_EQ(steal.PlayerLoss, 100);
  EXPECT_EQ(steal.PlayerMaxPossibleGain, 100);
  // The human can go from 100 to 200, which only equals the bot's 200, so a tie counts as catching
  // up.
  EXPECT_TRUE(steal.PlayerCanCatchUp);
  // The second 3000 has no counterpart in the Add case. This line turns a deficit of 100 into a
  // lead of 100, while adding merely levels the stacks.
  EXPECT_FLOAT_EQ(steal.Quality, 3000 + 1600 - 50 + 3000 + 1600);

  // A line that completes nothing: both threats stay open.
  const auto quiet =
      calc.EvaluateMoveWithPlayerResponse(Find(moves, board, kL0a, kL0b), moves.Span(), board, 200, 100);
  EXPECT_EQ(quiet.BotGain, 0);
  // Either reply is worth 100: the Add directly, or a steal of 50 counted on both sides.
  EXPECT_EQ(quiet.PlayerMaxPossibleGain, 100);
  // Half the threat of 100, the idle penalty of 400, and 3 times the unanswered 100.
  EXPECT_FLOAT_EQ(quiet.Quality, -50 - 400 - 300);
}

TEST(ScoreCalculatorEvaluation, RepliesCannotTakeTheCentersOfTheLine) {
  testing::ScriptedRandom random;
  ScoreCalculator calc(random);
  const board::Board board = OneCenterTwoLines(100);
  const MoveList moves = Listing(board);
  const auto take = calc.EvaluateMoveWithPlayerResponse(Find(moves, board, testing::kL9a, testing::kL9b),
                                                        moves.Span(), board, 100, 100);
  EXPECT_EQ(take.PlayerMaxPossibleGain, 0);  // L11 would complete center 2 too, but the line takes it
  EXPECT_FALSE(take.PlayerCanCatchUp);
  // From level stacks the gain counts 15 times and the rise in the difference 20 times. The 500
  // appears because the human cannot catch up.
  EXPECT_FLOAT_EQ(take.Quality, 1500 + 2000 + 500);
  const auto quiet =
      calc.EvaluateMoveWithPlayerResponse(Find(moves, board, kL0a, kL0b), moves.Span(), board, 100, 100);
  // The quiet line leaves center 2 open, so the human can still collect its 100.
  EXPECT_EQ(quiet.PlayerMaxPossibleGain, 100);
}

TEST(ScoreCalculatorEvaluation, SecondEvaluationCountsSetUpsAndBlocking) {
  testing::ScriptedRandom random;
  ScoreCalculator calc(random);
  const board::Board board = TwoThreats(OperationType::Add, 100, OperationType::Steal, 50);
  const MoveList moves = Listing(board);
  // Required for the set-up counts: without announced lines CountSetupCenters returns 0.
  calc.PrecomputeLineCenters(moves.Span(), board);
  const int left = moves.Size();  // 44 lines: set-ups weigh 80 each
  ASSERT_EQ(left, 44);

  const auto add = calc.EvaluateMoveV2(Find(moves, board, testing::kL9a, testing::kL9b), moves.Span(), board,
                                       200, 100, 60, left, 4);
  EXPECT_EQ(add.PlayerMaxPossibleGain, 200);
  // 3400 is the first evaluation's result for the same line, 3000 - 100 + 800 - 300. The second
  // form adds its own terms on top.
  EXPECT_FLOAT_EQ(add.Quality, 3400 + 80);  // one set-up (center 10), no blocking
  const auto steal =
      calc.EvaluateMoveV2(Find(moves, board, kL46a, kL46b), moves.Span(), board, 200, 100, 60, left, 4);
  // Again the first form's total, 3000 + 1600 - 50 + 3000 + 1600 = 9150, with one set-up added.
  EXPECT_FLOAT_EQ(steal.Quality, 9150 + 80);  // one set-up (center 43)
  const auto quiet =
      calc.EvaluateMoveV2(Find(moves, board, kL0a, kL0b), moves.Span(), board, 200, 100, 60, left, 4);
  EXPECT_FLOAT_EQ(quiet.Quality, -750 + 80);  // one set-up (center 1)

  // Taking the center the human would take next blocks its best gain of 100.
  const board::Board contested = OneCenterTwoLines(100);
  const MoveList contestedMoves = Listing(contested);
  // The caches describe the previous board, and announcing new lines without clearing would be
  // ignored.
  calc.ClearPrecomputedData();
  calc.PrecomputeLineCenters(contestedMoves.Span(), contested);
  const auto block = calc.EvaluateMoveV2(Find(contestedMoves, contested, testing::kL9a, testing::kL9b),
                                         contestedMoves.Span(), contested, 100, 100, 60, 46, 4);
  EXPECT_EQ(calc.ComputePlayerBestGain(Find(contestedMoves, contested, testing::kL9a, testing::kL9b),
                                       contestedMoves.Span(), contested, 100, 100, 60),
            100);
  // The base of 4000 is 1500 + 2000 + 500 as in the first form. Two set-ups weigh 80 each, and 0.3
  // x 100 adds 30.
  EXPECT_FLOAT_EQ(block.Quality, 4000 + 160 + 30);  // two set-ups (centers 8, 12), blocking 100
}

TEST(ScoreCalculatorEvaluation, ExtraMovesAreWorthAnAverageLineInTheSecondForm) {
  testing::ScriptedRandom random;
  ScoreCalculator calc(random);
  const board::Board board = CenterZeroOpen(OperationType::AdditionalMove, 1);
  const MoveList moves = Listing(board);
  const Move& line = Find(moves, board, testing::kL9a, testing::kL9b);
  // The gain equals the average of 60 passed in, since the extra move itself changes no stack.
  EXPECT_EQ(calc.EvaluateMoveV2(line, moves.Span(), board, 100, 100, 60, 46, 4).BotGain, 60);
  EXPECT_EQ(calc.EvaluateMoveWithPlayerResponse(line, moves.Span(), board, 100, 100).BotGain, 0);
}

TEST(ScoreCalculatorEvaluation, BestMoveMatchesTheSingleEvaluations) {
  // The choice evaluates each line as EvaluateMoveWithPlayerResponse does.
  testing::ScriptedRandom random;
  ScoreCalculator calc(random);
  const board::Board board = TwoThreats(OperationType::Add, 100, OperationType::Steal, 50);
  const MoveList moves = Listing(board);
  const auto chosen = calc.ChooseBestMove(moves.Span(), board, 200, 100, 4);
  ASSERT_TRUE(chosen);
  // The steal wins clearly: the single evaluations gave it 9150, against 3400 for the Add and -750
  // for a quiet line.
  EXPECT_EQ(*chosen, Find(moves, board, kL46a, kL46b));
  // The stacks trade places here, because the human is now the mover and the bot the victim.
  const auto forPlayer = calc.ChooseBestMoveForPlayer(moves.Span(), board, 100, 200);
  ASSERT_EQ(forPlayer.size(), 44u);
  // The ranking keeps all 44 lines and sorts them from best to worst. Equal qualities are allowed.
  for (std::size_t i = 1; i < forPlayer.size(); ++i)
    EXPECT_GE(forPlayer[i - 1].Quality, forPlayer[i].Quality);
  const MoveList none;
  // With no lines left the choosers return an empty result instead of a move, so callers must
  // check before using it.
  EXPECT_FALSE(calc.ChooseBestMove(none.Span(), board, 200, 100, 4));
  EXPECT_FALSE(calc.ChooseBestMoveV2(none.Span(), board, 200, 100, 4));
  EXPECT_FALSE(calc.ChooseHumanLikeMove(none.Span(), board, 200, 100, 100));
  EXPECT_TRUE(calc.ChooseBestMoveForPlayer(none.Span(), board, 200, 100).empty());
}

}  // namespace
}  // namespace match::rules
