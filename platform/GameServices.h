#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

struct LeaderboardScore {
  std::string userId;
  std::string userName;
  std::int64_t value = 0;
  int rank = 0;  // 1 for the best
};

// The device's achievements and leaderboards for the signed-in player,
// saved as JSON in the data folder:
//   {"userId": "...", "achievements": ["id", ...],
//    "leaderboards": {"Board": [{"userId": "...", "userName": "...", "value": 12}]}}
// Other players' scores come from that file (a tester adds them) or from
// SetScore. Every answer is given at once, on the caller's frame.
class GameServices {
 public:
  static constexpr const char* DefaultUserId = "local-player";

  // An empty path keeps everything in memory only.
  explicit GameServices(std::filesystem::path file = {});

  // The device's service: in memory until PlatformDataFolder::Open(), then
  // saved as game-services.json in the data folder.
  static GameServices& Instance();
  static void Install(std::unique_ptr<GameServices> service);

  const std::string& UserId() const { return userId_; }

  bool IsAchievementUnlocked(const std::string& id) const;
  // False, and nothing saved, for an empty id or one already unlocked.
  bool UnlockAchievement(const std::string& id);
  // In the order they were unlocked.
  const std::vector<std::string>& UnlockedAchievements() const { return achievements_; }

  // The signed-in player's score; a leaderboard keeps each player's best.
  void ReportScore(const std::string& leaderboard, std::int64_t score);
  // Any player's best score, as the leaderboard's server would hold it.
  void SetScore(const std::string& leaderboard, const std::string& userId, const std::string& userName,
                std::int64_t score);
  // Best first, ranked from 1; among equal scores the one set first leads.
  std::vector<LeaderboardScore> Scores(const std::string& leaderboard) const;
  void LoadScores(const std::string& leaderboard,
                  const std::function<void(const std::vector<LeaderboardScore>&)>& onLoaded) const;

 private:
  // Reads the file through the size cap of a saved record, in time linear in its
  // size; a file that cannot be used is set aside (SetAside) and the service starts
  // empty.
  void Load();
  void Save() const;
  // False for an empty id or one unlocked already.
  bool AddAchievement(const std::string& id);

  std::filesystem::path file_;
  std::string userId_ = DefaultUserId;
  std::vector<std::string> achievements_;
  std::unordered_set<std::string> unlocked_;  // achievements_ for lookups
  std::map<std::string, std::vector<LeaderboardScore>> leaderboards_;
  // Per leaderboard, each player's place in its list.
  std::map<std::string, std::unordered_map<std::string, std::size_t>> scoreIndex_;
};

}  // namespace platform
