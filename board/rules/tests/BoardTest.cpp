#include "board/rules/Board.h"

#include <gtest/gtest.h>

#include <vector>

namespace board {
namespace {

int Node(const Board& board, HexCoord c) { return board.GetLattice().FindNode(c).value(); }

std::vector<std::string> Names(const Board& board, CenterSet centers) {
  std::vector<std::string> names;
  for (int c : centers) names.push_back(board.GetLattice().CenterAt(c).name);
  return names;
}

// Draws the line between two coordinates; fails the test when it is refused.
CenterSet Draw(Board& board, HexCoord a, HexCoord b) {
  const auto completed = board.CreateLine(Node(board, a), Node(board, b));
  EXPECT_TRUE(completed.has_value()) << a.ToString() << " " << b.ToString();
  return completed.value_or(CenterSet{});
}

TEST(Board, FreshBoardHasEveryLineAndCenterOpen) {
  const Board board;
  EXPECT_EQ(board.AvailableLines().Count(), 48);
  EXPECT_EQ(board.Centers().Count(), 54);
  EXPECT_EQ(Board(true).AvailableLines().Count(), 75);
  for (int c = 0; c < 54; ++c) {
    EXPECT_EQ(board.State(c), CenterState::Empty);
    EXPECT_EQ(board.Value(c), 1.0f);
    EXPECT_FALSE(board.IsReady(c));
  }
}

TEST(Board, CenterBecomesReadyOnlyOnItsThirdSide) {
  // Center_0_0: (-3,0,3), (-2,-1,3), (-2,0,2), one side on each of three lines.
  Board board;
  EXPECT_TRUE(Draw(board, {-3, 0, 3}, {0, -3, 3}).Empty());
  EXPECT_TRUE(Draw(board, {-3, 0, 3}, {0, 0, 0}).Empty());
  EXPECT_FALSE(board.IsReady(0));
  EXPECT_TRUE(board.AlmostReady(0));
  EXPECT_EQ(Names(board, Draw(board, {-2, -1, 3}, {-2, 2, 0})), (std::vector<std::string>{"Center_0_0"}));
  EXPECT_EQ(board.State(0), CenterState::WaitingForClick);
  EXPECT_TRUE(board.IsClicked(0));
  EXPECT_FALSE(board.Centers().Contains(0));
  EXPECT_EQ(board.TotalMatches(), 3);
}

TEST(Board, DrawnLineIsRefusedInEitherDirection) {
  Board board;
  Draw(board, {-3, 0, 3}, {-3, 3, 0});
  const Board before = board;
  EXPECT_FALSE(board.CreateLine(Node(board, {-3, 3, 0}), Node(board, {-3, 0, 3})));
  EXPECT_FALSE(board.CreateLine(Node(board, {-3, 0, 3}), Node(board, {-3, 3, 0})));
  // Not a legal line at all: distance 2, and off the lattice lines.
  EXPECT_FALSE(board.CreateLine(Node(board, {-3, 0, 3}), Node(board, {-3, 2, 1})));
  EXPECT_FALSE(board.CreateLine(Node(board, {0, 0, 0}), Node(board, {2, -1, -1})));
  EXPECT_FALSE(board.CreateLine(-1, 99));
  EXPECT_EQ(board.AvailableLines(), before.AvailableLines());
  EXPECT_EQ(board.TotalMatches(), 1);
  EXPECT_FALSE(board.CanPlaceLine(Node(board, {-3, 3, 0}), Node(board, {-3, 0, 3})));
  EXPECT_TRUE(board.CanPlaceLine(Node(board, {0, 0, 0}), Node(board, {-3, 0, 3})));
}

TEST(Board, OverlappingLineIsLegalAndCompletesThroughItsNewSegment) {
  Board board;
  Draw(board, {-3, 2, 1}, {0, -1, 1});   // s = 1 row, q from -3 to 0
  Draw(board, {-2, -1, 3}, {1, -1, 0});  // r = -1 row
  Draw(board, {1, -3, 2}, {1, 0, -1});   // q = 1 column
  // Shares two unit segments with the first line; its one new segment (0,-1,1)-(1,-2,1)
  // closes the triangle with (1,-1,0).
  const CenterSet completed = Draw(board, {-2, 1, 1}, {1, -2, 1});
  EXPECT_EQ(Names(board, completed), (std::vector<std::string>{"Center_17_0"}));
  const auto& corners = board.GetLattice().CenterAt(*completed.begin()).nodes;
  std::vector<HexCoord> coords;
  for (int n : corners) coords.push_back(board.GetLattice().NodeCoord(n));
  EXPECT_EQ(coords, (std::vector<HexCoord>{{0, -1, 1}, {1, -2, 1}, {1, -1, 0}}));
  EXPECT_EQ(board.AvailableLines().Count(), 44);
}

TEST(Board, LineCompletingTwoCentersListsThemInBoardOrder) {
  // Cover every side but those on the r = 0 row of two triangles, then draw that row.
  Board board;
  Draw(board, {-3, 0, 3}, {0, -3, 3});   // s = 3 border row
  Draw(board, {-2, -1, 3}, {-2, 2, 0});  // q = -2 column
  Draw(board, {-1, -2, 3}, {-1, 1, 0});  // q = -1 column
  Draw(board, {-3, 2, 1}, {0, -1, 1});   // s = 1 row
  const CenterSet completed = Draw(board, {-3, 0, 3}, {0, 0, 0});
  EXPECT_EQ(Names(board, completed), (std::vector<std::string>{"Center_0_0", "Center_5_1"}));
  EXPECT_EQ(board.Centers().Count(), 52);
  for (int c : completed) EXPECT_EQ(board.State(c), CenterState::WaitingForClick);
  EXPECT_EQ(CenterList::From(completed), (CenterList{0, 10}));
}

TEST(Board, PlayingEveryLineCompletesEveryCenterOnce) {
  Board board;
  CenterSet seen;
  for (int line : board.AvailableLines()) {
    const CenterSet completed = board.ApplyLine(line);
    EXPECT_TRUE((completed & seen).Empty());
    seen = seen | completed;
  }
  EXPECT_EQ(seen.Count(), 54);
  EXPECT_TRUE(board.Centers().Empty());
  EXPECT_TRUE(board.AvailableLines().Empty());
}

TEST(Board, CopiesAreIndependent) {
  Board board;
  const Board copy = board;
  board.ApplyLine(0);
  EXPECT_EQ(copy.AvailableLines().Count(), 48);
  EXPECT_EQ(board.AvailableLines().Count(), 47);
}

TEST(Board, ActivatedCenterIsNotCompletedAgain) {
  // The balancing simulator activates ready centers itself; the board then leaves them be.
  Board board;
  board.AddIntermediateLines(*board.GetLattice().FindLine(Node(board, {-3, 0, 3}), Node(board, {0, -3, 3})));
  board.AddIntermediateLines(*board.GetLattice().FindLine(Node(board, {-3, 0, 3}), Node(board, {0, 0, 0})));
  board.AddIntermediateLines(*board.GetLattice().FindLine(Node(board, {-2, -1, 3}), Node(board, {-2, 2, 0})));
  ASSERT_TRUE(board.IsReady(0));
  EXPECT_FALSE(board.IsClicked(0));
  board.FastActivate(0, true);
  EXPECT_EQ(board.Owner(0), User::AI);
  EXPECT_FALSE(board.CreateLine(Node(board, {-3, 3, 0}), Node(board, {-3, 0, 3}))->Contains(0));
  EXPECT_EQ(board.State(0), CenterState::Activated);
  EXPECT_TRUE(board.Activated().Contains(0));
  EXPECT_TRUE(board.Waiting().Empty());
}

TEST(Board, CompletableCentersFollowTheLine) {
  Board board;
  Draw(board, {-3, 0, 3}, {0, -3, 3});
  const int r0 = *board.GetLattice().FindLine(Node(board, {-3, 0, 3}), Node(board, {0, 0, 0}));
  const int q2 = *board.GetLattice().FindLine(Node(board, {-2, -1, 3}), Node(board, {-2, 2, 0}));
  EXPECT_TRUE(board.CompletableBy(q2).Empty());  // Center_0_0 has one side only
  board.ApplyLine(r0);
  const CenterList completable = board.CompletableBy(q2);
  ASSERT_FALSE(completable.Empty());
  EXPECT_EQ(completable[0], 0);
  CenterSet first;
  first.Insert(completable[0]);
  EXPECT_EQ(board.CompletableBy(q2, first).Size(), completable.Size() - 1);
  // Asking does not change the board; drawing it completes exactly those.
  const CenterSet completed = board.ApplyLine(q2);
  CenterSet expected;
  for (int c : completable) expected.Insert(c);
  EXPECT_EQ(completed, expected);
  // A completed center is not completable again.
  EXPECT_TRUE(
      board.CompletableBy(*board.GetLattice().FindLine(Node(board, {-3, 3, 0}), Node(board, {-3, 0, 3})))
          .Empty());
}

TEST(Board, LongRopeRebuildsTheListFromScratch) {
  Board board;
  board.ApplyLine(0);
  board.SetLongRope();
  EXPECT_TRUE(board.LongRope());
  EXPECT_EQ(board.AvailableLines().Count(), 75);
  EXPECT_TRUE(board.CanPlaceLine(Node(board, {-3, 0, 3}), Node(board, {1, 0, -1})));
  // The sides covered so far stay covered.
  EXPECT_EQ(board.TotalMatches(), 1);
}

}  // namespace
}  // namespace board
