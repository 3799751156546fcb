/*
 * Checks when a saved loadout must be converted between the puzzle and merge forms, and how each
 * slot changes on the way. The decision depends only on the mode and on which of the two keys
 * exist.
 */
#include <gtest/gtest.h>

#include "progression/rules/LoadoutMigration.h"

namespace progression {
namespace {

using Step = LoadoutMigration::Step;

TEST(LoadoutMigration, RunsOnlyWhenTheModesKeyIsMissingAndTheOtherIsThere) {
  struct Case {
    LoadoutMode mode;
    bool hasChessPos;
    bool hasNewChessPos;
    Step step;
  };
  // A key that already exists for the mode is never overwritten, and with neither key there is
  // nothing to convert.
  const Case cases[] = {
      {LoadoutMode::Merge, true, false, Step::ToMerge},   {LoadoutMode::Merge, true, true, Step::None},
      {LoadoutMode::Merge, false, false, Step::None},     {LoadoutMode::Merge, false, true, Step::None},
      {LoadoutMode::Puzzle, false, true, Step::ToPuzzle}, {LoadoutMode::Puzzle, true, true, Step::None},
      {LoadoutMode::Puzzle, false, false, Step::None},    {LoadoutMode::Puzzle, true, false, Step::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadoutMigration::Needed(c.mode, c.hasChessPos, c.hasNewChessPos), c.step)
        << static_cast<int>(c.mode) << c.hasChessPos << c.hasNewChessPos;
  }
}

TEST(LoadoutMigration, DigitsBecomePlainPiecesAndPawnsEmptySlots) {
  const Loadout digits{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2};
  // A digit d above 0 becomes 2 * d + 1, so 5 gives 11; 0 stays 0.
  EXPECT_EQ(LoadoutMigration::ToMerge(digits), (Loadout{0, 3, 5, 7, 9, 11, 0, 3, 5, 7, 9, 11, 0, 3, 5}));
}

TEST(LoadoutMigration, ValuesBecomeTheDigitsOfTheirKind) {
  const Loadout values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0};
  // Two neighbouring values share a digit, (v - 1) / 2 rounded down: 11 and 12 both give 5.
  // Converting this way therefore loses which of the two it was.
  EXPECT_EQ(LoadoutMigration::ToPuzzle(values), (Loadout{0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0, 0}));
}

TEST(LoadoutMigration, ThereAndBackKeepsEveryPieceButThePawns) {
  const Loadout digits{0, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5, 0, 0, 5, 5};
  EXPECT_EQ(LoadoutMigration::ToPuzzle(LoadoutMigration::ToMerge(digits)), digits);
}

}  // namespace
}  // namespace progression
