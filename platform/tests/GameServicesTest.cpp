/*
 * Checks that GameServices keeps achievements and leaderboards, saves them to a JSON file and
 * recovers when that file is odd or damaged. The usual pattern is to change one service, build a
 * second one on the same path and compare what it loaded. Damaged input is written before the
 * constructor runs, because loading, moving the file aside and logging the warning happen there. A
 * service built without a path is used where only the ranking matters.
 */
#include "platform/GameServices.h"

#include "platform/tests/TempFolder.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace platform {
namespace {

// Flattens each score to "user:value", such as "ann:12", so one comparison covers both the order
// and the contents.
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
    // The result is true only for a new unlock: a repeated id and an empty id both give false.
    EXPECT_FALSE(services.UnlockAchievement("Collect1000"));
    EXPECT_FALSE(services.UnlockAchievement(""));
    EXPECT_TRUE(services.UnlockAchievement("Top1"));
  }
  // The first service is gone by now, so what this one knows can only have come from the file.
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
    // ReportScore files the score under the player's own id, which is "local-player" here, while
    // SetScore names the player it is for.
    services.ReportScore("LevelLeaderboard", 7);
    services.ReportScore("LevelLeaderboard", 5);  // lower than the best: kept at 7
    services.ReportScore("BoardLeaderboard", 3);
    const auto scores = services.Scores("LevelLeaderboard");
    EXPECT_EQ(Users(scores), (std::vector<std::string>{"ann:12", "local-player:7", "bob:4"}));
    // Ranks count from 1, so the entry at index 1 has rank 2.
    EXPECT_EQ(scores[1].rank, 2);
    EXPECT_EQ(scores[0].userName, "Ann");
    EXPECT_TRUE(services.Scores("NoSuchBoard").empty());
  }
  GameServices later(file);
  std::vector<LeaderboardScore> loaded;
  // The result is compared straight after this call with no waiting, so the callback has to run
  // before LoadScores returns.
  later.LoadScores("LevelLeaderboard", [&](const std::vector<LeaderboardScore>& scores) { loaded = scores; });
  EXPECT_EQ(Users(loaded), (std::vector<std::string>{"ann:12", "local-player:7", "bob:4"}));
  EXPECT_EQ(Users(later.Scores("BoardLeaderboard")), (std::vector<std::string>{"local-player:3"}));
}

TEST(GameServices, EqualScoresKeepTheOrderTheyCameIn) {
  GameServices services;
  services.SetScore("Board", "first", "", 10);
  services.SetScore("Board", "second", "", 10);
  services.SetScore("Board", "third", "", 11);
  // The higher score leads although it came last; the two tens stay in the order they were set.
  EXPECT_EQ(Users(services.Scores("Board")), (std::vector<std::string>{"third:11", "first:10", "second:10"}));
}

TEST(GameServices, AFileWrittenByATesterNamesThePlayerAndOthersScores) {
  testing::TempFolder folder;
  const auto file = folder / "game-services.json";
  // Unusable parts are left out one by one and the rest still loads. The number 3 is no
  // achievement name and the second "Top10" is a repeat; the scores with an empty or absent userId
  // and the one worth 1.5 are dropped; a board that is a number does not spoil the file.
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
  // The first text is not JSON at all; the second is valid JSON but not an object, and counts as
  // damaged too.
  for (const char* corrupt : {"{not json", "[1, 2]"}) {
    std::ofstream(file) << corrupt;
    // The capture must exist before the service, since the constructor writes the warning.
    engine::LogCapture log;
    GameServices services(file);
    EXPECT_TRUE(services.UnlockedAchievements().empty());
    EXPECT_EQ(services.UserId(), GameServices::DefaultUserId);
    EXPECT_TRUE(
        log.Contains("achievements and leaderboards not used (" + file.string() + ": damaged content"))
        << corrupt;
    std::ifstream aside(file.string() + ".corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), corrupt);
    // Clearing the copy frees the plain ".corrupt" name, so the next round finds its own text
    // there.
    std::filesystem::remove(file.string() + ".corrupt");
  }
}

// Whatever sits at the file's place, the start goes on with an empty service, at
// once and without reading more than a saved record may hold; what was there is
// kept under a name of its own, every damaged copy apart, and the warning says why.
TEST(GameServices, AHostileFileIsSetAsideWithItsReasonAndTheStartGoesOn) {
  testing::TempFolder folder;
  const auto file = folder / "game-services.json";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(file); }, "not a regular file"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
      {"200 MB",
       [&] {
         std::ofstream(file) << "{}";
         // Growing the file by its size alone gives 200 MiB, far over the 4 MiB limit, without the
         // test writing that much data.
         std::filesystem::resize_file(file, 200u << 20);
       },
       "larger than the 4 MiB"},
      {"not JSON", [&] { std::ofstream(file) << "{\"userId\": "; }, "damaged content, not JSON"},
      {"a list", [&] { std::ofstream(file) << "[1, 2]"; }, "damaged content, not a JSON object"},
      {"no permission",
       [&] {
         std::ofstream(file) << R"({"achievements": ["kept"]})";
         std::filesystem::permissions(file, std::filesystem::perms::none);
       },
       "cannot be opened: Permission denied"},
  };
  int kept = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The permission bits do not stop root, so under that account the file would load and there
    // would be nothing to set aside.
    if (std::string(c.what) == "no permission" && ::geteuid() == 0) continue;  // root reads it anyway
    c.make();
    engine::LogCapture log;
    GameServices services(file);
    EXPECT_TRUE(services.UnlockedAchievements().empty());
    // The first copy gets ".corrupt", the second ".corrupt.2", the third ".corrupt.3". Counting
    // only the cases that ran keeps the expected number right when one is skipped.
    const std::string aside = file.string() + ".corrupt" + (kept == 0 ? "" : "." + std::to_string(kept + 1));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside))) << aside;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("(") + file.string()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.reason)) << log.Lines().back().text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kept as " + aside));
    EXPECT_FALSE(log.Contains("unreadable")) << "the reason, not a guess";
    ++kept;
    // The service saves afresh in the file's place; the copy stays as it was.
    EXPECT_TRUE(services.UnlockAchievement("fresh"));
    // A second service reads the path again, which shows that the unlock reached the disk and not
    // just memory.
    EXPECT_TRUE(GameServices(file).IsAchievementUnlocked("fresh"));
    // Removes only the fresh save, so the next case can create its own entry at this path. The
    // set-aside copies stay, which is why their numbers keep rising.
    std::filesystem::remove(file);
  }
  // There are six cases and at most one is skipped, so at least five must have been set aside.
  EXPECT_GE(kept, 5);
}

TEST(GameServices, ABigFileLoadsEveryAchievementOnceAndEachPlayersBest) {
  testing::TempFolder folder;
  const auto file = folder / "game-services.json";
  {
    std::ofstream out(file);
    out << R"({"userId": "me", "achievements": [)";
    // Writes "a0" to "a19999"; the extra "a7" added after the loop is a repeat that must not raise
    // the count to 20001.
    for (int i = 0; i < 20000; ++i) out << (i ? "," : "") << "\"a" << i << "\"";
    out << R"(, "a7"], "leaderboards": {"Level": [)";
    // Each of the 2000 players gets three scores 2000 apart: u5 has 5, 2005 and 4005. The best is
    // therefore 4000 plus the player's number, which puts u1999 first with 5999 and u0 last with
    // 4000.
    for (int i = 0; i < 6000; ++i)
      out << (i ? "," : "") << R"({"userId": "u)" << i % 2000 << R"(", "value": )" << i << "}";
    out << "]}}";
  }
  GameServices services(file);
  ASSERT_EQ(services.UnlockedAchievements().size(), 20000u) << "each once, in order";
  EXPECT_EQ(services.UnlockedAchievements()[7], "a7");
  EXPECT_TRUE(services.IsAchievementUnlocked("a19999"));
  const auto scores = services.Scores("Level");
  ASSERT_EQ(scores.size(), 2000u) << "each player's best";
  EXPECT_EQ(scores.front().userId, "u1999");
  EXPECT_EQ(scores.front().value, 5999);
  EXPECT_EQ(scores.back().value, 4000);
}

}  // namespace
}  // namespace platform
