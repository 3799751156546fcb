#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/ChessKind.h"

namespace progression {

// Which platform achievements a game fact has earned. Each function lists
// every achievement the value reaches, smallest threshold first; the caller
// skips those the platform already holds as unlocked.
struct AchievementTable {
  // Levels won: 1, 5, 10, 20, 50, ... 10000; none for a level of 0 or below.
  static std::vector<std::string> ForLevel(int levelIndex);
  // Net worth: 1,000 to 1,000,000,000.
  static std::vector<std::string> ForTotalMoney(std::int64_t totalMoney);
  // Winnings of one match: 10,000, 100,000, 1,000,000.
  static std::vector<std::string> ForOneMatchMoney(std::int64_t totalScore);
  // Wins in a row in one run of the game: 3, 5, 10.
  static std::vector<std::string> ForWinStreak(int winStreak);
  // Rings owned: 1, 5, 10, 100, 500; none for 0 or below.
  static std::vector<std::string> ForRingsCount(int totalRings);
  // A place on the net-worth leaderboard earns every "TopN" with N at least
  // the place; none for a place of 0 or below or past 10,000,000.
  static std::vector<std::string> ForLeaderboardPlace(std::int64_t place);
  // A ring of bronze, gold or mega diamond with an emerald, garnet or sapphire.
  static std::optional<std::string> ForRing(int metalLevel, int gemLevel);
  // The first piece of a kind revealed from a puzzle.
  static std::optional<std::string> ForChess(board::ChessType chessType);
};

}  // namespace progression
