/*
 * Takes a game fact, asks AchievementTable which achievement ids it earns, and sends those through
 * Unlock to the scene services. The manager keeps no progress itself: callers pass the current
 * totals, and ids the platform already has unlocked are dropped on the way. One instance at a time
 * is reachable through Agent.
 */
#include "progression/AchievementMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "platform/GameServices.h"
#include "progression/rules/AchievementTable.h"
#include "shell/SceneServices.h"

namespace progression {

const std::map<board::ChessType, std::string>& AchievementMgr::ChessAchievements() {
  static const std::map<board::ChessType, std::string> achievements = [] {
    std::map<board::ChessType, std::string> map;
    for (auto type : {board::ChessType::Knight, board::ChessType::Rook, board::ChessType::Bishop,
                      board::ChessType::Queen, board::ChessType::King}) {
      // Dereferenced without a check, so the table must have an entry for each kind listed here.
      map.emplace(type, *AchievementTable::ForChess(type));
    }
    return map;
  }();
  return achievements;
}

void AchievementMgr::Init() {
  if (Agent && Agent != this) {
    // A second manager removes its own object and leaves the first in place; its OnDestroy then
    // does not touch Agent.
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
}

void AchievementMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

void AchievementMgr::Unlock(const std::string& id) {
  // Lets callers report the same fact again and again, such as a total that stays above a mark.
  if (platform::GameServices::Instance().IsAchievementUnlocked(id)) return;
  shell::SceneServices::UnlockAchievement(id.c_str());
}

void AchievementMgr::Unlock(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) Unlock(id);
}

void AchievementMgr::TryUnlockLevelAchievement(int levelIndex) {
  Unlock(AchievementTable::ForLevel(levelIndex));
}

void AchievementMgr::TryUnlockTotalMoneyAchievement(std::int64_t totalMoney) {
  Unlock(AchievementTable::ForTotalMoney(totalMoney));
}

void AchievementMgr::TryUnlockOneMatchMoneyAchievement(std::int64_t totalScore) {
  Unlock(AchievementTable::ForOneMatchMoney(totalScore));
}

void AchievementMgr::TryUnlockWinStreak(int winStreak) { Unlock(AchievementTable::ForWinStreak(winStreak)); }

void AchievementMgr::IncrementRingsCount(int totalRings) {
  Unlock(AchievementTable::ForRingsCount(totalRings));
}

void AchievementMgr::TryUnlockRingAchievement(int metalLevel, int gemLevel) {
  if (const auto id = AchievementTable::ForRing(metalLevel, gemLevel)) Unlock(*id);
}

void AchievementMgr::TryUnlockChessAchievement(board::ChessType chessType) {
  const auto& achievements = ChessAchievements();
  // A kind outside the map earns nothing.
  if (const auto found = achievements.find(chessType); found != achievements.end()) Unlock(found->second);
}

void AchievementMgr::TryUnlockLeaderboardAchievement(std::int64_t place) {
  Unlock(AchievementTable::ForLeaderboardPlace(place));
}

}  // namespace progression
