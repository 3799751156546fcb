/*
 * Follows the platform singletons from memory-only use to use of the data folder. Installing null
 * gives an instance that touches no file, and PlatformDataFolder::Open then puts file-backed ones
 * in place. The order matters: the folder override comes first, then the memory-only phase, then
 * Open, and at the end the singletons and the override are reset.
 */
#include "platform/CustomAnalytics.h"
#include "platform/GameServices.h"
#include "platform/PlatformDataFolder.h"
#include "platform/PublisherSdk.h"
#include "platform/QuickActions.h"

#include "platform/tests/TempFolder.h"

#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platform {
namespace {

TEST(PlatformDataFolder, StandInsStayInMemoryUntilTheDataFolderIsOpened) {
  testing::TempFolder folder;
  engine::DataFolder::SetOverride(folder.Path());
  std::ofstream(folder / "remote-config.json")
      << R"({"RemoteSettingsV15MoneyBox": {"IsNewMoneyBoxEnabled": true}})";

  PublisherSdk::Install(nullptr);
  // The settings file is already there, yet nothing is found, because it is not read before Open.
  EXPECT_EQ(PublisherSdk::Instance().RemoteItem("RemoteSettingsV15MoneyBox"), nullptr);
  PublisherSdk::Instance().Track("before");
  CustomAnalytics::Instance().TrackDesignEvent("before");
  EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));
  GameServices::Install(nullptr);
  GameServices::Instance().UnlockAchievement("before");
  EXPECT_FALSE(std::filesystem::exists(folder / "game-services.json"));

  ASSERT_TRUE(PlatformDataFolder::Open().ok());
  EXPECT_NE(PublisherSdk::Instance().RemoteItem("RemoteSettingsV15MoneyBox"), nullptr);
  PublisherSdk::Instance().Track("game_started");
  CustomAnalytics::Instance().TrackDesignEvent("public_start_search");
  QuickActions::Instance().Add({"Quit", "t", "s", "", ""});
  std::ifstream in(folder / "analytics.jsonl");
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  // One line from each of the two trackers, which share this file; the two "before" events were
  // not carried over.
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(std::filesystem::exists(folder / "quick-actions.json"));
  // Unlocks made in memory are lost at Open, as the service is replaced by one that starts from
  // the file.
  EXPECT_FALSE(GameServices::Instance().IsAchievementUnlocked("before"));
  GameServices::Instance().UnlockAchievement("Collect1000");
  EXPECT_TRUE(std::filesystem::exists(folder / "game-services.json"));

  // Lets go of the instances tied to the temporary folder, so later tests do not write to its
  // path.
  PublisherSdk::Install(nullptr);
  CustomAnalytics::Install(nullptr);
  QuickActions::Install(nullptr);
  GameServices::Install(nullptr);
  engine::DataFolder::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace platform
