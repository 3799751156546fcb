#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SecureStore.h"
#include "engine/text/DateTime.h"
#include "platform/GameServices.h"
#include "platform/PublisherSdk.h"
#include "platform/QuickActions.h"
#include "progression/daily/DailyRewardMgr.h"
#include "scene/GameScene.h"
#include "shell/SceneServices.h"

namespace scene::testing {

// A game world on the manual clock over a fresh data folder. Each Boot()
// is a start of the application: stores reopened from the folder, a new
// SDK stand-in and a new world with the whole scene.
class GameWorldFixture : public ::testing::Test {
 protected:
  static constexpr float Fps = 60;
  static constexpr float Dt = 1 / Fps;

  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("zelvanor-boot-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }

  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(folder);
  }

  void WriteRemoteConfig(const std::string& json) { std::ofstream(folder / "remote-config.json") << json; }

  void Boot(const std::string& country = "FR") {
    world.reset();
    // What a run of the application keeps in memory starts afresh with the next one.
    shell::SceneServices::boardTouchLocked = false;
    auto store = engine::PrefsStore::Open(folder / "prefs.db");
    auto secure = engine::SecureStore::Open(folder);
    ASSERT_TRUE(store.ok() && secure.ok());
    platform::PublisherSdkSettings settings;
    settings.dataFolder = folder;
    settings.countryCode = country;
    if (const char* assets = std::getenv("ZELVANOR_ASSETS"))
      settings.storeCatalogue = std::filesystem::path(assets) / "store.json";
    platform::PublisherSdk::Install(std::make_unique<platform::PublisherSdk>(settings));
    platform::QuickActions::Install(std::make_unique<platform::QuickActions>(folder / "quick-actions.json"));
    platform::GameServices::Install(std::make_unique<platform::GameServices>(folder / "game-services.json"));
    // Tests about other screens start as if today's daily tasks had been shown already, so
    // their window does not open over the money room at a second start.
    if (!showDailyRewards) {
      const std::string today = engine::DateTime::Now().ToString("yyyy-MM-dd", engine::Culture::Invariant());
      EXPECT_TRUE(
          store.value()->SetString(progression::DailyReward::DailyRewardMgr::LastShownDateKey, today).ok());
    }
    world = std::make_unique<engine::World>();
    engine::World::Scope scope(*world);
    world->System<engine::Prefs>().Use(std::move(store).value(), std::move(secure).value());
    scene = BuildGameScene(*world);
  }

  // Saves values as an earlier run of the game would have left them.
  void Preset(const std::function<void(engine::PrefsStore&)>& write) {
    world.reset();  // the previous run ends first and commits what it wrote
    auto store = engine::PrefsStore::Open(folder / "prefs.db");
    ASSERT_TRUE(store.ok());
    write(*store.value());
    ASSERT_TRUE(store.value()->Save().ok());
  }

  // Boots a returning player (character already chosen) into the money room.
  void BootToMoneyRoom() {
    Preset([](engine::PrefsStore& prefs) { EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok()); });
    Boot();
    ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  }

  bool LoadingScreenOn() const;

  bool InMoneyRoom() const;
  void Click(const std::string& path);

  bool RunUntil(const std::function<bool()>& pred, float seconds = 10) {
    return world->RunUntil(pred, seconds, Fps);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(Dt);
  }

  std::filesystem::path folder;
  bool showDailyRewards = false;
  std::unique_ptr<engine::World> world;
  GameScene scene;
};

}  // namespace scene::testing
