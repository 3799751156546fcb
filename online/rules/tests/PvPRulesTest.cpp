/*
 * Checks pure functions with tables of inputs and expected results: which table entry and level an
 * opponent gets, how a name is shown, and where two panels stand during a slide. Each case stands
 * alone, with no state carried over from one to the next.
 */
#include <gtest/gtest.h>

#include "online/rules/PvPRules.h"

namespace online {
namespace {

TEST(PvPRules, OpponentIndexStaysInTheTableForAnyStoredLevel) {
  struct Case {
    int level;
    std::size_t index;
  };
  // The expected indexes are level - 1 wrapped into 0 to 22, also below zero: -1 gives -2, which
  // wraps to 21. For the smallest int, taking 1 away no longer fits an int.
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{23, 22}, Case{24, 0}, Case{0, 22}, Case{-1, 21},
                       Case{-22, 0}, Case{-2147483647 - 1, 16}}) {
    EXPECT_EQ(OpponentIndex(c.level), c.index) << "level " << c.level;
  }
}

TEST(PvPRules, OpponentLevelHasAFloorOfSixAndACap) {
  struct Case {
    int player, roll, level;
  };
  // Player level plus roll, held between 6 and 100000: 1 - 1 = 0 gives 6, and 99999 + 2 gives
  // 100000.
  for (const Case c : {Case{1, -1, 6}, Case{1, 2, 6}, Case{5, 2, 7}, Case{6, 0, 6}, Case{10, -1, 9},
                       Case{10, 2, 12}, Case{100000, 2, 100000}, Case{99999, 2, 100000}}) {
    EXPECT_EQ(OpponentLevel(c.player, c.roll), c.level) << c.player << " + " << c.roll;
  }
}

TEST(PvPRules, NameFieldIsUpperCaseAndAtMostTenCharacters) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case c :
       {Case{"anna", "ANNA"}, Case{"abcdefghijk", "ABCDEFGHIJ"}, Case{"Max_99", "MAX_99"},
        // Ten Cyrillic letters and one more: cut by letters, not bytes.
        Case{"\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96\xD0\x97\xD0\x98\xD0\x99\xD0\x9A",
             "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96\xD0\x97\xD0\x98\xD0\x99"}}) {
    EXPECT_EQ(NameFieldText(c.typed), c.shown) << c.typed;
  }
  EXPECT_EQ(ShownPlayerName(""), "PLAYER");
  EXPECT_EQ(ShownPlayerName("ZED"), "ZED");
}

TEST(PvPRules, PanelsMeetWhenTheSlideEnds) {
  const PanelSlide start = SlideAt(0);
  EXPECT_FLOAT_EQ(start.playerY, 0);
  EXPECT_FLOAT_EQ(start.opponentY, 1800);
  const PanelSlide half = SlideAt(0.5f);
  EXPECT_FLOAT_EQ(half.playerY, 50);
  EXPECT_FLOAT_EQ(half.opponentY, 1350);
  EXPECT_FLOAT_EQ(half.vsAlpha, 0.5f);
  // A time past 1 is held at the end position, not carried further.
  const PanelSlide end = SlideAt(1.7f);
  EXPECT_FLOAT_EQ(end.playerY, 100);
  EXPECT_FLOAT_EQ(end.opponentY, 900);
  EXPECT_FLOAT_EQ(end.vsAlpha, 1);
}

}  // namespace
}  // namespace online
