#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/rules/ChessKind.h"
#include "engine/scene/Component.h"

namespace progression {

// Turns game facts into unlocks of the platform's achievements: levels won,
// net worth, one match's winnings, wins in a row, rings, pieces revealed and
// the leaderboard place. Which achievements a fact earns is the
// AchievementTable's; an achievement the platform already holds as unlocked
// is skipped.
class AchievementMgr : public engine::Component {
 public:
  static inline AchievementMgr* Agent = nullptr;

  // The first-piece achievement of each kind, made on first use.
  static const std::map<board::ChessType, std::string>& ChessAchievements();

  void Init();
  void TryUnlockLevelAchievement(int levelIndex);
  void TryUnlockTotalMoneyAchievement(std::int64_t totalMoney);
  void TryUnlockOneMatchMoneyAchievement(std::int64_t totalScore);
  void TryUnlockWinStreak(int winStreak);
  // With the saved total of rings once a ring is put on the hand.
  void IncrementRingsCount(int totalRings);
  void TryUnlockRingAchievement(int metalLevel, int gemLevel);
  void TryUnlockChessAchievement(board::ChessType chessType);
  void TryUnlockLeaderboardAchievement(std::int64_t place);

  void OnDestroy() override;

 private:
  static void Unlock(const std::vector<std::string>& ids);
  static void Unlock(const std::string& id);
};

}  // namespace progression
