#include "board/rules/ReadyCenters.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace board {
namespace {

using enum OperationType;

// A board whose centers 0, 1, 2, ... carry the given deals, completed in that order.
struct Completed {
  Board board;
  CenterList centers;

  explicit Completed(std::vector<std::pair<OperationType, float>> deals) {
    for (const auto& [type, value] : deals) {
      board.SetOperation(centers.Size(), type, value, CenterStrength::Low);
      centers.PushBack(centers.Size());
    }
  }
};

TEST(GetReadyCenters, EnoughPiecesFillsAddsFirst) {
  const Completed c({{Multiply, 3}, {Add, 20}});
  const ReadyCenters ready = GetReadyCenters(c.board, c.centers, 5, 100);
  EXPECT_EQ(ready.centers, (CenterList{1, 0}));
  EXPECT_TRUE(ready.clearsCompleted);
}

TEST(GetReadyCenters, PriorityThenDescendingValueKeepingBoardOrderOnTies) {
  const Completed c({{AdditionalChess, 1},
                     {Divide, 2},
                     {Multiply, 2},
                     {Steal, 30},
                     {Add, 15},
                     {AdditionalMove, 1},
                     {Add, 25},
                     {Add, 15}});
  const ReadyCenters ready = GetReadyCenters(c.board, c.centers, 8, 100);
  EXPECT_EQ(ready.centers, (CenterList{6, 4, 7, 3, 2, 1, 5, 0}));
}

TEST(GetReadyCenters, TooFewPiecesGoToTheTopOfTheLadder) {
  {
    const Completed c({{Add, 20}, {Multiply, 3}});
    const ReadyCenters ready = GetReadyCenters(c.board, c.centers, 1, 100);
    EXPECT_EQ(ready.centers, (CenterList{1}));
    EXPECT_FALSE(ready.clearsCompleted);
  }
  {
    // Steal 30 against 100 gains 30: it slots in between Add 25 and Add 40.
    const Completed c({{Add, 40}, {Steal, 30}, {Add, 25}});
    EXPECT_EQ(GetReadyCenters(c.board, c.centers, 2, 100).centers, (CenterList{1, 0}));
    EXPECT_EQ(GetReadyCenters(c.board, c.centers, 2, 1000).centers,
              (CenterList{0, 1}));  // gains 300: above both
  }
  {
    // Divide and extra-move centers are dropped first; extra-piece centers are never in the ladder.
    const Completed c({{Multiply, 5}, {AdditionalMove, 1}, {Divide, 3}, {AdditionalChess, 1}, {Multiply, 2}});
    EXPECT_EQ(GetReadyCenters(c.board, c.centers, 4, 0).centers, (CenterList{1, 2, 4, 0}));
    EXPECT_EQ(GetReadyCenters(c.board, c.centers, 3, 0).centers, (CenterList{2, 4, 0}));
    EXPECT_EQ(GetReadyCenters(c.board, c.centers, 2, 0).centers, (CenterList{4, 0}));
  }
  {
    const Completed c({{AdditionalChess, 1}});
    EXPECT_TRUE(GetReadyCenters(c.board, c.centers, 0, 100).centers.Empty());
  }
}

TEST(GetReadyCenters, StealGainRoundsHalvesToEven) {
  // One piece for an Add and a Steal of 50 %: the steal goes first only when its
  // gain is at least the Add's value. Each Add sits where rounding, truncation
  // and halves away from zero part.
  struct Case {
    std::int64_t opponent;
    float add;
    bool stealFirst;
    const char* why;
  };
  const Case cases[] = {
      {5, 3, false, "2.5 -> 2 (away from zero would be 3)"},
      {7, 4, true, "3.5 -> 4 (truncation would be 3)"},
      {9, 5, false, "4.5 -> 4 (away from zero would be 5)"},
      {11, 6, true, "5.5 -> 6 (truncation would be 5)"},
      {6, 3, true, "exactly 3"},
  };
  for (const Case& k : cases) {
    const Completed c({{Add, k.add}, {Steal, 50}});
    const CenterList order = GetReadyCenters(c.board, c.centers, 1, k.opponent).centers;
    ASSERT_EQ(order.Size(), 1);
    EXPECT_EQ(order[0], k.stealFirst ? 1 : 0) << k.why;
  }
}

TEST(GetReadyCenters, NothingCompletedGivesNothing) {
  const Board board;
  const ReadyCenters ready = GetReadyCenters(board, {}, 0, 0);
  EXPECT_TRUE(ready.centers.Empty());
  EXPECT_TRUE(ready.clearsCompleted);
}

}  // namespace
}  // namespace board
