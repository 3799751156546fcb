#include <gtest/gtest.h>

#include <functional>

#include "board/ChessPool.h"
#include "economy/CoinCounter.h"
#include "economy/CoinMgr.h"
#include "economy/lives/LivesMgr.h"
#include "economy/moneyroom/MoneyRoomMgr.h"
#include "economy/store/PurchaseService.h"
#include "economy/store/ShopMgr.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Animator.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/storage/SecureStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/GameMgr.h"
#include "match/ScoreMgr.h"
#include "online/MatchmakingManager.h"
#include "platform/DeviceInfo.h"
#include "platform/PublisherSdk.h"
#include "platform/QuickActions.h"
#include "progression/AchievementMgr.h"
#include "progression/CharacterSelectionMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/MetaWorldMgr.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "scene/GameLoader.h"
#include "scene/GameSystemRoot.h"
#include "scene/NavBarManager.h"
#include "scene/tests/GameWorldFixture.h"
#include "shell/GameSystem.h"
#include "shell/pools/VfxPool.h"
#include "shell/quality/VisualMgr.h"
#include "shell/saved/Stores.h"
#include "shell/sound/SettingsMenu.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/wallet/ResourcesMgr.h"

namespace scene {
namespace {

using shell::GameSystem;
using shell::Prefs;
using shell::ResourcesMgr;
using shell::ResourceType;
using shell::ScrollMenuType;
using shell::Secure;
using shell::SettingsMenu;
using shell::SoundsMgr;
using shell::VfxPool;
using shell::VisualMgr;

class BootScene : public testing::GameWorldFixture {
 protected:
  struct Timeline {
    float initAt = -1;
    float rootOnAt = -1;
    int rootOnFrame = -1;
    float loadingOffAt = -1;
    float fillHalfWay = -1;
    float fillAtRootOn = -1;
  };

  bool RootOn() const { return scene.root && scene.root->gameObject().activeSelf(); }
  bool LoadingOn() const { return scene.loader && scene.loader->LoadingScreen->activeSelf(); }
  economy::MoneyRoomMgr& Room() const { return *scene.root->MoneyRoomMgr; }

  // Runs the boot up to the hidden loading screen, noting when each part came.
  Timeline RunBoot() {
    Timeline t;
    EXPECT_TRUE(RunUntil([] { return Prefs().HasKey(GameSystem::PlayerCountryKey); }));
    t.initAt = engine::Time::time();
    EXPECT_TRUE(LoadingOn());
    EXPECT_FALSE(RootOn());
    const float initAt = t.initAt;
    EXPECT_TRUE(RunUntil([&] { return engine::Time::time() >= initAt + 1.0f - Dt / 2; }));
    t.fillHalfWay = scene.loader->fill->fillAmount();
    EXPECT_TRUE(RunUntil([&] { return RootOn(); }));
    t.rootOnAt = engine::Time::time();
    t.rootOnFrame = engine::Time::frameCount();
    t.fillAtRootOn = scene.loader->fill->fillAmount();
    EXPECT_TRUE(RunUntil([&] { return !LoadingOn(); }));
    t.loadingOffAt = engine::Time::time();
    return t;
  }
};

TEST_F(BootScene, FirstBootGoesThroughTheCharacterChoiceToTheMoneyRoom) {
  WriteRemoteConfig(R"({"RemoteSettingsV10InternetChecker": {"IsInternetCheckerEnabled": true},
                        "RemoteSettingsV15MoneyBox": {"IsNewMoneyBoxEnabled": true},
                        "RemoteSettingsV15NewBotLogic": {"IsNewBotLogic": true}})");
  Boot("FR");
  const Timeline t = RunBoot();

  // The bar fills over 2 seconds (plus at most a frame); the screen hides 0.5 s after the root wakes.
  EXPECT_NEAR(t.rootOnAt - t.initAt, 2.0f, Dt * 1.5f);
  EXPECT_NEAR(t.loadingOffAt - t.rootOnAt, 0.5f, Dt * 1.5f);
  EXPECT_EQ(platform::PublisherSdk::Instance().Analytics().EventsNamed("game_interactable").size(), 1u);

  EXPECT_NEAR(t.fillHalfWay, 0.5f, 0.02f);  // InOutSine is half-way at half time
  EXPECT_FLOAT_EQ(t.fillAtRootOn, 1.0f);

  // Seven steps on seven consecutive frames, the first one right after the root woke.
  GameSystemRoot& root = *scene.root;
  ASSERT_TRUE(RunUntil([&] { return root.StepFrame(6) >= 0; }));
  EXPECT_EQ(root.StepFrame(0), t.rootOnFrame + 1);
  for (int step = 1; step < 7; ++step) EXPECT_EQ(root.StepFrame(step), root.StepFrame(0) + step) << step;

  EXPECT_EQ(Prefs().GetInt(GameSystem::PlayedGameCountKey, 0), 1);
  EXPECT_EQ(Prefs().GetString(GameSystem::PlayerCountryKey), "FR");
  EXPECT_TRUE(root.IsInternetCheckerEnabled);
  EXPECT_FALSE(root.IsBonusOnFirstPurchaseEnabled);
  EXPECT_FALSE(root.IsGrayVisualEnabled);
  EXPECT_TRUE(root.IsNewMoneyBoxEnabled);
  EXPECT_TRUE(root.IsNewBotLogic);
  EXPECT_FALSE(root.IsNewChessUpgradeSystemEnabled);
  EXPECT_TRUE(VfxPool::Agent);

  const auto& actions = platform::QuickActions::Instance();
  ASSERT_NE(actions.Find("Quit"), nullptr);
  EXPECT_EQ(actions.Find("Quit")->title, "😭 Quitting Zelvanor?");
  ASSERT_NE(actions.Find("LastPuzzle"), nullptr);
  EXPECT_EQ(actions.Find("LastPuzzle")->subtitle, "Just a quick one!");

  // First run: the character choice waits for the player.
  Step(30);
  EXPECT_FALSE(InMoneyRoom());
  Click("Canvas/CharacterSelection/Visual/Container1/ManButton");
  EXPECT_EQ(Prefs().GetInt(progression::CharacterSelectionMgr::GenderIdPref, -1), 0);
  ASSERT_TRUE(RunUntil([&] { return root.CharacterSelectionMgr->Container2->activeSelf(); }, 1));
  const auto& selection = *root.CharacterSelectionMgr;
  EXPECT_NEAR(selection.manV2->transform().localScale().x, 1.2f, 1e-4f);
  EXPECT_NEAR(selection.womanV2->transform().localScale().x, 0.0f, 1e-4f);
  EXPECT_TRUE(selection.manV2->GetComponent<engine::Animator>()->IsTriggerSet("Waving") ||
              selection.manV2->GetComponent<engine::Animator>()->IsInState("Waving"));
  Click("Canvas/CharacterSelection/Visual/Container2/StartButton");

  ASSERT_TRUE(InMoneyRoom());
  EXPECT_EQ(Room().netWorthOutput->text(), "0$");
  EXPECT_TRUE(Room().startButtonV2->gameObject().activeInHierarchy());
  EXPECT_TRUE(NavBarManager::Instance()->navBarRoot->gameObject().activeSelf());
  EXPECT_EQ(NavBarManager::Instance()->CurrentMenuType, ScrollMenuType::MainMenu);
}

TEST_F(BootScene, EachStepOfTheStagedStartBringsUpItsOwnManagers) {
  // What every step has brought up, checked at the end of its own frame: a
  // manager moved to another step shows up as too early or too late.
  const std::function<bool()> started[] = {
      [] { return match::ScoreMgr::Agent && ResourcesMgr::Agent; },
      [] { return economy::PurchaseService::Instance && board::ChessPool::Agent; },
      [] {
        return economy::CoinMgr::Agent && economy::LivesMgr::Agent && progression::GoldStreakMgr::Agent &&
               progression::BoosterStreakMgr::Agent;
      },
      [] { return economy::ShopMgr::Agent && VisualMgr::Agent; },
      [] { return VfxPool::Agent && progression::ChessUpgradeMgr::Agent; },
      [] { return online::MatchmakingManager::Instance && progression::AchievementMgr::Agent; },
      [] { return static_cast<bool>(SoundsMgr::Agent); },
  };
  Preset([](engine::PrefsStore& prefs) { EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok()); });
  Boot();
  GameSystemRoot& root = *scene.root;
  ASSERT_TRUE(RunUntil([&] { return RootOn(); }));
  EXPECT_FALSE(started[0]());
  for (int step = 0; step < 7; ++step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(RunUntil([&] { return root.StepFrame(step) >= 0; }, 1));
    for (int done = 0; done <= step; ++done) EXPECT_TRUE(started[done]()) << "step " << done << " not up";
    if (step < 6) {
      EXPECT_FALSE(started[step + 1]()) << "step " << step + 1 << " ran early";
    }
    if (step == 3) {
      EXPECT_FALSE(root.MoneyRoomMgr->gameObject().activeSelf());
      EXPECT_FALSE(root.TwoPlayersGameMgrBase->gameObject().activeSelf());
    }
  }
  EXPECT_EQ(progression::MetaWorldMgr::Agent, nullptr);     // the world map starts only with the new meta on
  EXPECT_EQ(VisualMgr::Agent.Get(), root.VisualMgr.Get());  // the root's own references were started
  EXPECT_TRUE(root.NewVisualMgr);
  EXPECT_TRUE(InMoneyRoom());  // a returning player goes straight in from step 6
}

TEST_F(BootScene, SecondBootResumesWithoutTheCharacterChoice) {
  WriteRemoteConfig(R"({"RemoteSettingsV12BonusOnFirstPurchase": {"IsBonusOnFirstPurchaseEnabled": true}})");
  Boot();
  RunBoot();
  ASSERT_TRUE(RunUntil([&] { return scene.root->StepFrame(6) >= 0; }));
  Click("Canvas/CharacterSelection/Visual/Container1/WomanButton");
  ASSERT_TRUE(RunUntil([&] { return scene.root->CharacterSelectionMgr->Container2->activeSelf(); }, 1));
  Click("Canvas/CharacterSelection/Visual/Container2/StartButton");
  ASSERT_TRUE(InMoneyRoom());
  EXPECT_TRUE(scene.root->IsBonusOnFirstPurchaseEnabled);

  // The application starts again over the same data folder, now with no remote switches at all.
  std::filesystem::remove(folder / "remote-config.json");
  Boot("DE");
  RunBoot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom(); }, 1));
  EXPECT_FALSE(scene.root->CharacterSelectionMgr);  // it removed itself at once
  EXPECT_EQ(Prefs().GetInt(GameSystem::PlayedGameCountKey, 0), 2);
  EXPECT_EQ(Prefs().GetString(GameSystem::PlayerCountryKey), "DE");
  EXPECT_EQ(Prefs().GetInt(progression::CharacterSelectionMgr::GenderIdPref, -1), 1);
  for (bool flag : {scene.root->IsInternetCheckerEnabled, scene.root->IsBonusOnFirstPurchaseEnabled,
                    scene.root->IsGrayVisualEnabled, scene.root->IsNewMoneyBoxEnabled,
                    scene.root->IsNewBotLogic, scene.root->IsNewChessUpgradeSystemEnabled}) {
    EXPECT_FALSE(flag);
  }
  // The quick actions are there once, not twice.
  EXPECT_EQ(platform::QuickActions::Instance().Items().size(), 2u);
}

TEST_F(BootScene, CleanRunErasesThePreferencesButNotTheCoins) {
  Preset([](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt(GameSystem::PlayedGameCountKey, 5).ok());
    EXPECT_TRUE(prefs.SetInt("PlayerLevel", 12).ok());
  });
  ASSERT_TRUE(engine::SecureStore::Open(folder).value()->Set("CoinsCount", "900").ok());
  Boot();
  scene.root->IsCleanRun = true;
  RunBoot();
  ASSERT_TRUE(RunUntil([&] { return scene.root->StepFrame(6) >= 0; }));
  EXPECT_EQ(Prefs().GetInt(GameSystem::PlayedGameCountKey, 0), 1);
  EXPECT_FALSE(Prefs().HasKey("PlayerLevel"));
  EXPECT_EQ(Secure().Get("CoinsCount").value(), "900");  // no first-launch grant either
}

TEST_F(BootScene, TheRoomsSettingsButtonOpensTheSettingsPanel) {
  BootToMoneyRoom();
  Click("Canvas/MoneyRoom/UI/SettingsButton");
  EXPECT_EQ(world->FindObjectsOfType<SettingsMenu>().size(), 1u);  // a copy of the hidden template
}

TEST_F(BootScene, TheDevicesQualityTierIsSetWhenTheSceneIsMade) {
  platform::DeviceInfo low;
  low.processorType = "ARM";
  low.graphicsDeviceName = "Mali-T830";
  low.systemMemorySize = 2000;
  platform::DeviceInfo::SetOverride(low);
  Boot();
  platform::DeviceInfo::SetOverride(std::nullopt);
  auto& quality = world->System<engine::QualitySettings>();
  EXPECT_EQ(quality.qualityLevel(), 0);
  EXPECT_EQ(quality.targetFrameRate(), 30);
  EXPECT_EQ(quality.shadows(), engine::ShadowQuality::Disable);
}

TEST_F(BootScene, FirstLaunchGrantsThreeHundredCoins) {
  BootToMoneyRoom();
  EXPECT_EQ(Secure().Get("CoinsCount").value(), "300");
  const auto grants = platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction");
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0].dump().find("coins_on_first_launch") != std::string::npos, true);

  // The counter follows the wallet, counting to each new balance.
  auto& counter = *economy::CoinMgr::Agent->CoinCounter;
  EXPECT_EQ(counter.coinsText->text(), "300");
  EXPECT_TRUE(ResourcesMgr::Agent->Add(ResourceType::Coins, 50).ok());
  world->RunFor(0.4f, Fps);
  EXPECT_EQ(counter.coinsText->text(), "350");
}

}  // namespace
}  // namespace scene

namespace scene {
namespace {

// A loader whose scene lacks its root, loading screen and bar reports it and still
// boots: the country is saved and the load is allowed after the bar's time.
TEST_F(BootScene, AnUnpreparedLoaderReportsItAndGoesOn) {
  Boot();
  engine::LogCapture log;
  engine::World::Scope scope(*world);
  GameLoader& loader = world->CreateObject("BareLoader").AddComponent<GameLoader>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameSystem should be off before game starts"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LoadingScreen should be on before game starts"));
  EXPECT_TRUE(RunUntil([&] { return loader.allowLoad; }, 5));
  world->RunFor(1.0f, Fps);
  EXPECT_TRUE(Prefs().HasKey(GameSystem::PlayerCountryKey));
}

}  // namespace
}  // namespace scene
