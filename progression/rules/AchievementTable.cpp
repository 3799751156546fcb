/*
 * Turns a game fact into the ids of the achievements it earns, using fixed tables and no stored
 * state. Counts and sums share one lookup that collects each threshold at or below the value.
 * Leaderboard places compare the other way round, because a smaller place is better. Rings and
 * chess pieces match exactly and give at most one id. Since reached ids are listed again on every
 * call, the caller has to skip the ones already unlocked.
 */
#include "progression/rules/AchievementTable.h"

#include <span>
#include <utility>

namespace progression {
namespace {

using Threshold = std::pair<std::int64_t, const char*>;

// Results come out in table order, so each table must stay ascending. The ids are plain keys with
// uneven endings ("5Level", "10levels"); tidying one would change the achievement it names.
constexpr Threshold LevelAchievements[] = {
    {1, "LevelComplete1Level"},       {5, "LevelComplete5Level"},       {10, "LevelComplete10levels"},
    {20, "LevelComplete20levels"},    {50, "LevelComplete50levels"},    {100, "LevelComplete100levels"},
    {200, "LevelComplete200levels"},  {500, "LevelComplete500levels"},  {1000, "LevelComplete1000levels"},
    {2000, "LevelComplete2000Level"}, {5000, "LevelComplete5000Level"}, {10000, "LevelComplete10000Level"},
};

constexpr Threshold NetWorthAchievements[] = {
    {1000, "Collect1000"},
    {10000, "Collect10000"},
    {100000, "Collect100000"},
    {1000000, "Collect1000000"},
    {10000000, "Collect10000000"},
    {100000000, "Collect100000000"},
    {1000000000, "Collect1000000000"},
};

constexpr Threshold OneMatchAchievements[] = {
    {10000, "Collect10000inonematch"},
    {100000, "Collect100000inonematch"},
    {1000000, "Collect1000000inonematch"},
};

constexpr Threshold WinStreakAchievements[] = {
    {3, "Win3matchesinonesession"},
    {5, "Win5matchesinonesession"},
    {10, "Win10matchesinonesession"},
};

constexpr Threshold RingsCountAchievements[] = {
    {1, "Collect1ring"},      {5, "Collect5rings"},     {10, "Collect10rings"},
    {100, "Collect100rings"}, {500, "Collect500rings"},
};

constexpr Threshold LeaderboardAchievements[] = {
    {1, "Top1"},         {10, "Top10"},         {100, "Top100"},         {1000, "Top1000"},
    {10000, "Top10000"}, {100000, "Top100000"}, {1000000, "Top1000000"}, {10000000, "Top10000000"},
};

// Metal levels 0 (bronze), 2 (gold) and 6 (mega diamond) by gem level 0 to 2.
constexpr int RingMetals[] = {0, 2, 6};
// Rows follow RingMetals and columns the gem level: emerald, garnet, sapphire. A new metal needs
// an entry in both tables at the same position.
constexpr const char* RingAchievements[3][3] = {
    {"Collectemeraldbronzering", "Collectgarnetbronzering", "Collectsapphirebronzering"},
    {"Collectemeraldgoldring", "Collectgarnetgoldring", "Collectsapphiregoldring"},
    {"Collectemeraldmegadiamondring", "Collectgarnetmegadiamondring", "Collectsapphiremegadiamondring"},
};

// Keeps each id whose threshold the value meets, the exact threshold included: with the level
// table, 12 gives the ids for 1, 5 and 10. A value below the first threshold gives an empty list.
std::vector<std::string> Reached(std::span<const Threshold> table, std::int64_t value) {
  std::vector<std::string> ids;
  for (const auto& [threshold, id] : table) {
    if (threshold <= value) ids.emplace_back(id);
  }
  return ids;
}

}  // namespace

std::vector<std::string> AchievementTable::ForLevel(int levelIndex) {
  return levelIndex <= 0 ? std::vector<std::string>{} : Reached(LevelAchievements, levelIndex);
}

std::vector<std::string> AchievementTable::ForTotalMoney(std::int64_t totalMoney) {
  return Reached(NetWorthAchievements, totalMoney);
}

std::vector<std::string> AchievementTable::ForOneMatchMoney(std::int64_t totalScore) {
  return Reached(OneMatchAchievements, totalScore);
}

std::vector<std::string> AchievementTable::ForWinStreak(int winStreak) {
  return Reached(WinStreakAchievements, winStreak);
}

std::vector<std::string> AchievementTable::ForRingsCount(int totalRings) {
  return totalRings <= 0 ? std::vector<std::string>{} : Reached(RingsCountAchievements, totalRings);
}

std::vector<std::string> AchievementTable::ForLeaderboardPlace(std::int64_t place) {
  std::vector<std::string> ids;
  // Needed because the test below is reversed: a place of 0 would otherwise pass every threshold
  // and earn all the ids.
  if (place <= 0) return ids;
  for (const auto& [threshold, id] : LeaderboardAchievements) {
    // Place 50 skips Top1 and Top10 and earns Top100 up to Top10000000.
    if (threshold >= place) ids.emplace_back(id);
  }
  return ids;
}

// The metal level is looked up, not used as an index: metal 2 with gem 1 finds row 1 and gives
// "Collectgarnetgoldring", while metal 1 is not listed and gives nothing.
std::optional<std::string> AchievementTable::ForRing(int metalLevel, int gemLevel) {
  if (gemLevel < 0 || gemLevel > 2) return std::nullopt;
  for (std::size_t m = 0; m < std::size(RingMetals); ++m) {
    if (RingMetals[m] == metalLevel) return RingAchievements[m][static_cast<std::size_t>(gemLevel)];
  }
  return std::nullopt;
}

std::optional<std::string> AchievementTable::ForChess(board::ChessType chessType) {
  switch (chessType) {
    case board::ChessType::Knight:
      return "Collect1stknight";
    case board::ChessType::Rook:
      return "Collect1strook";
    case board::ChessType::Bishop:
      return "Collect1stbishop";
    case board::ChessType::Queen:
      return "Collect1stqueen";
    case board::ChessType::King:
      return "Collect1stking";
  }
  // Reached by a kind without a case above, which earns nothing.
  return std::nullopt;
}

}  // namespace progression
