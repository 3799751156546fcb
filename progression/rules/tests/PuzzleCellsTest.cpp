/*
 * Covers a nine-cell puzzle state from saved text to display. Reading turns nine digits into cells
 * and writing turns them back; showing then moves cells from 1 to 2 and reports which are visible
 * and which grow in. A cell is 0 while locked, 1 when newly collected and 2 once shown.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "progression/rules/PuzzleCells.h"

namespace progression {
namespace {

using Cells = PuzzleCells::Cells;

TEST(PuzzleCells, SavedTextRoundTripsAndAnythingElseIsRefused) {
  const auto read = PuzzleCells::Read("KnightPuzzle", "120100002");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), (Cells{1, 2, 0, 1, 0, 0, 0, 0, 2}));
  EXPECT_EQ(PuzzleCells::Write(read.value()), "120100002");
  EXPECT_EQ(PuzzleCells::Key("Knight"), "KnightPuzzle");
  // The last three have the right length, so a length check alone would let them through: a
  // letter, a digit above 2 and a minus sign.
  for (const char* bad : {"", "12010000", "1201000021", "12010000x", "120100003", "-20100000"}) {
    const auto refused = PuzzleCells::Read("KnightPuzzle", bad);
    ASSERT_FALSE(refused.ok()) << bad;
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the key.
    EXPECT_EQ(refused.error().message.rfind("KnightPuzzle: ", 0), 0u) << refused.error().message;
  }
}

TEST(PuzzleCells, ShowingGrowsTheNewlyCollectedPartsIn) {
  struct Case {
    Cells before;
    Cells after;
    std::array<bool, 9> visible;
    std::array<bool, 9> growsIn;
    bool complete;
  };
  // Any nonzero cell is visible, but only a 1 grows in; both count as collected, so completeness
  // is the same before and after showing.
  const Case cases[] = {
      {{1, 2, 0, 1, 0, 0, 0, 0, 0},
       {2, 2, 0, 2, 0, 0, 0, 0, 0},
       {true, true, false, true, false, false, false, false, false},
       {true, false, false, true, false, false, false, false, false},
       false},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, false},
      {{2, 2, 2, 2, 2, 2, 2, 2, 1},
       {2, 2, 2, 2, 2, 2, 2, 2, 2},
       {true, true, true, true, true, true, true, true, true},
       {false, false, false, false, false, false, false, false, true},
       true},
  };
  for (const Case& c : cases) {
    const auto showing = PuzzleCells::Show(c.before);
    EXPECT_EQ(showing.after, c.after) << PuzzleCells::Write(c.before);
    EXPECT_EQ(showing.visible, c.visible) << PuzzleCells::Write(c.before);
    EXPECT_EQ(showing.growsIn, c.growsIn) << PuzzleCells::Write(c.before);
    EXPECT_EQ(showing.changed, c.before != c.after);
    EXPECT_EQ(PuzzleCells::IsAllCollected(c.before), c.complete);
    EXPECT_EQ(PuzzleCells::IsAllCollected(showing.after), c.complete);
  }
}

TEST(PuzzleCells, LockedCellsAscending) {
  // The result holds the positions of the zeros, not their values.
  EXPECT_EQ(PuzzleCells::LockedCells({1, 0, 2, 0, 0, 1, 1, 1, 0}), (std::vector<int>{1, 3, 4, 8}));
  EXPECT_TRUE(PuzzleCells::LockedCells({1, 1, 1, 2, 2, 2, 1, 1, 1}).empty());
}

}  // namespace
}  // namespace progression
