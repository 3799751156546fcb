#include "platform/GameServices.h"

#include "platform/tests/TempFolder.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platform {
namespace {

std::vector<std::string> Users(const std::vector<LeaderboardScore>& scores) {
  std::vector<std::string> users;
  for (const auto& score : scores) users.push_back(score.userId + ":" + std::to_string(score.value));
  return users;
}

TEST(GameServices, AnAchievementUnlocksOnceAndStaysUnlockedInTheNextRun) {
  testing::TempFolder folder;
  const auto file = folder / "game-services.json";
  {
    GameServices services(file);
    EXPECT_FALSE(services.IsAchievementUnlocked("Collect1000"));
    EXPECT_TRUE(services.UnlockAchievement("Collect1000"));
    EXPECT_FALSE(services.UnlockAchievement("Collect1000"));
    EXPECT_FALSE(services.UnlockAchievement(""));
    EXPECT_TRUE(services.UnlockAchievement("Top1"));
  }
  const GameServices later(file);
  EXPECT_TRUE(later.IsAchievementUnlocked("Collect1000"));
  EXPECT_EQ(later.UnlockedAchievements(), (std::vector<std::string>{"Collect1000", "Top1"}));
}

TEST(GameServices, LeaderboardsKeepEachPlayersBestRankedBestFirst) {
  testing::TempFolder folder;
  const auto file = folder / "game-services.json";
  {
    GameServices services(file);
    services.SetScore("LevelLeaderboard", "ann", "Ann", 12);
    services.SetScore("LevelLeaderboard", "bob", "Bob", 4);
    services.ReportScore("LevelLeaderboard", 7);
    services.ReportScore("LevelLeaderboard", 5);  // lower than the best: kept at 7
    services.ReportScore("BoardLeaderboard", 3);
    const auto scores = services.Scores("LevelLeaderboard");
    EXPECT_EQ(Users(scores), (std::vector<std::string>{"ann:12", "local-player:7", "bob:4"}));
    EXPECT_EQ(scores[1].rank, 2);
    EXPECT_EQ(scores[0].userName, "Ann");
    EXPECT_TRUE(services.Scores("NoSuchBoard").empty());
  }
  GameServices later(file);
  std::vector<LeaderboardScore> loaded;
  later.LoadScores("LevelLeaderboard", [&](const std::vector<LeaderboardScore>& scores) { loaded = scores; });
  EXPECT_EQ(Users(loaded), (std::vector<std::string>{"ann:12", "local-player:7", "bob:4"}));
  EXPECT_EQ(Users(later.Scores("BoardLeaderboard")), (std::vector<std::string>{"local-player:3"}));
}

TEST(GameServices, EqualScoresKeepTheOrderTheyCameIn) {
  GameServices services;
  services.SetScore("Board", "first", "", 10);
  services.SetScore("Board", "second", "", 10);
  services.SetScore("Board", "third", "", 11);
  EXPECT_EQ(Users(services.Scores("Board")), (std::vector<std::string>{"third:11", "first:10", "second:10"}));
}

TEST(GameServices, AFileWrittenByATesterNamesThePlayerAndOthersScores) {
  testing::TempFolder folder;
  const auto file = folder / "game-services.json";
  std::ofstream(file) << R"({"userId": "me", "achievements": ["Top10", 3, "Top10"],
    "leaderboards": {"BoardLeaderboard": [{"userId": "me", "value": 5}, {"userId": "you", "value": 9},
                                          {"userId": "", "value": 1}, {"value": 2}, {"userId": "x", "value": 1.5}],
                     "Broken": 4}})";
  const GameServices services(file);
  EXPECT_EQ(services.UserId(), "me");
  EXPECT_EQ(services.UnlockedAchievements(), std::vector<std::string>{"Top10"});
  EXPECT_EQ(Users(services.Scores("BoardLeaderboard")), (std::vector<std::string>{"you:9", "me:5"}));
}

TEST(GameServices, AnUnreadableFileIsMovedAsideAndTheServiceStartsEmpty) {
  testing::TempFolder folder;
  const auto file = folder / "game-services.json";
  for (const char* corrupt : {"{not json", "[1, 2]"}) {
    std::ofstream(file) << corrupt;
    engine::LogCapture log;
    GameServices services(file);
    EXPECT_TRUE(services.UnlockedAchievements().empty());
    EXPECT_EQ(services.UserId(), GameServices::DefaultUserId);
    EXPECT_TRUE(log.Contains("unreadable achievements")) << corrupt;
    std::ifstream aside(file.string() + ".corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), corrupt);
    std::filesystem::remove(file.string() + ".corrupt");
  }
}

}  // namespace
}  // namespace platform
