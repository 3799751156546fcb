/*
 * Pins which achievement ids each kind of progress earns, by comparing whole lists or their size
 * and last entry. The list lookups return every id earned so far, not just the newest, in a fixed
 * order that these tests also check. Ring and piece lookups return one id or none. The ids are
 * compared letter by letter, including their uneven capitals and plurals, so renaming one in the
 * table fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/rules/AchievementTable.h"

namespace progression {
namespace {

using Ids = std::vector<std::string>;

// Each threshold is probed from both sides: 4 earns one id and 5 earns two, while 9999 stays one
// short of the full twelve. Zero and negative levels earn nothing.
TEST(AchievementTable, LevelThresholdsAreReachedInclusively) {
  EXPECT_EQ(AchievementTable::ForLevel(0), Ids{});
  EXPECT_EQ(AchievementTable::ForLevel(-5), Ids{});
  EXPECT_EQ(AchievementTable::ForLevel(4), Ids{"LevelComplete1Level"});
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the comma
  // inside the braces.
  EXPECT_EQ(AchievementTable::ForLevel(5), (Ids{"LevelComplete1Level", "LevelComplete5Level"}));
  const Ids all = {"LevelComplete1Level",    "LevelComplete5Level",    "LevelComplete10levels",
                   "LevelComplete20levels",  "LevelComplete50levels",  "LevelComplete100levels",
                   "LevelComplete200levels", "LevelComplete500levels", "LevelComplete1000levels",
                   "LevelComplete2000Level", "LevelComplete5000Level", "LevelComplete10000Level"};
  EXPECT_EQ(AchievementTable::ForLevel(10000), all);
  EXPECT_EQ(AchievementTable::ForLevel(9999).size(), 11u);
}

// The total and the single match have separate tables: 1000 already earns an id as a total, while
// 9999 in one match earns none.
TEST(AchievementTable, MoneyThresholds) {
  EXPECT_EQ(AchievementTable::ForTotalMoney(999), Ids{});
  EXPECT_EQ(AchievementTable::ForTotalMoney(1000), Ids{"Collect1000"});
  // Five billion lies beyond a 32-bit int, so this also fails if the total is narrowed on its way
  // in.
  EXPECT_EQ(AchievementTable::ForTotalMoney(5'000'000'000).size(), 7u);
  EXPECT_EQ(AchievementTable::ForTotalMoney(5'000'000'000).back(), "Collect1000000000");
  EXPECT_EQ(AchievementTable::ForOneMatchMoney(9999), Ids{});
  EXPECT_EQ(AchievementTable::ForOneMatchMoney(100000),
            (Ids{"Collect10000inonematch", "Collect100000inonematch"}));
  EXPECT_EQ(AchievementTable::ForOneMatchMoney(1'000'000).back(), "Collect1000000inonematch");
}

// Between two thresholds the list stays as it was: 99 rings earn the same three ids as 10 would.
TEST(AchievementTable, StreakAndRingCountThresholds) {
  EXPECT_EQ(AchievementTable::ForWinStreak(2), Ids{});
  EXPECT_EQ(AchievementTable::ForWinStreak(5), (Ids{"Win3matchesinonesession", "Win5matchesinonesession"}));
  EXPECT_EQ(AchievementTable::ForWinStreak(10).back(), "Win10matchesinonesession");
  EXPECT_EQ(AchievementTable::ForRingsCount(0), Ids{});
  EXPECT_EQ(AchievementTable::ForRingsCount(1), Ids{"Collect1ring"});
  EXPECT_EQ(AchievementTable::ForRingsCount(99), (Ids{"Collect1ring", "Collect5rings", "Collect10rings"}));
  EXPECT_EQ(AchievementTable::ForRingsCount(500).back(), "Collect500rings");
}

// Here a smaller number is better, so the list runs from the narrowest top to the widest. Place 0
// counts as no place and earns nothing, as does a place beyond the widest top.
TEST(AchievementTable, APlaceEarnsEveryTopAtLeastAsWide) {
  EXPECT_EQ(AchievementTable::ForLeaderboardPlace(0), Ids{});
  EXPECT_EQ(AchievementTable::ForLeaderboardPlace(10'000'001), Ids{});
  EXPECT_EQ(AchievementTable::ForLeaderboardPlace(10'000'000), Ids{"Top10000000"});
  const Ids fromTen = {"Top10", "Top100", "Top1000", "Top10000", "Top100000", "Top1000000", "Top10000000"};
  EXPECT_EQ(AchievementTable::ForLeaderboardPlace(10), fromTen);
  // Place 11 just misses Top10, so the expected list is the one for place 10 without its first id.
  EXPECT_EQ(AchievementTable::ForLeaderboardPlace(11), Ids(fromTen.begin() + 1, fromTen.end()));
  EXPECT_EQ(AchievementTable::ForLeaderboardPlace(1).size(), 8u);
  EXPECT_EQ(AchievementTable::ForLeaderboardPlace(1).front(), "Top1");
}

TEST(AchievementTable, RingsOfThreeMetalsAndThreeGems) {
  struct Case {
    int metal;
    int gem;
    std::optional<std::string> id;
  };
  // Only metals 0, 2 and 6 with gems 0 to 2 appear with an id; the rows without one try a metal
  // between them, a gem past 2 and negative levels.
  const Case cases[] = {
      {0, 0, "Collectemeraldbronzering"},
      {0, 2, "Collectsapphirebronzering"},
      {2, 1, "Collectgarnetgoldring"},
      {6, 0, "Collectemeraldmegadiamondring"},
      {6, 2, "Collectsapphiremegadiamondring"},
      {1, 0, std::nullopt},
      {2, 3, std::nullopt},
      {5, 1, std::nullopt},
      {0, -1, std::nullopt},
      {-1, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AchievementTable::ForRing(c.metal, c.gem), c.id) << c.metal << " " << c.gem;
}

TEST(AchievementTable, FirstPieceOfEachKind) {
  EXPECT_EQ(AchievementTable::ForChess(board::ChessType::Knight), "Collect1stknight");
  EXPECT_EQ(AchievementTable::ForChess(board::ChessType::Rook), "Collect1strook");
  EXPECT_EQ(AchievementTable::ForChess(board::ChessType::Bishop), "Collect1stbishop");
  EXPECT_EQ(AchievementTable::ForChess(board::ChessType::Queen), "Collect1stqueen");
  EXPECT_EQ(AchievementTable::ForChess(board::ChessType::King), "Collect1stking");
  // A number outside the named pieces must give no id instead of a wrong one.
  EXPECT_EQ(AchievementTable::ForChess(static_cast<board::ChessType>(9)), std::nullopt);
}

}  // namespace
}  // namespace progression
