#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <vector>

#include "economy/piggybank/PiggyBankManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SecureStore.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Button.h"
#include "match/GameSimulator.h"
#include "match/ScoreMgr.h"
#include "match/minigames/FingerGestureController.h"
#include "match/minigames/NewPlayer.h"
#include "match/minigames/SpinnerGameMgr.h"
#include "match/minigames/WinV2Mgr.h"
#include "match/slaps/FinishHimMgrV2.h"
#include "platform/DebugScreen.h"
#include "progression/DailyRewardEvent.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/RingPlaceholder.h"
#include "scene/GameProgressCustomDebugger.h"
#include "shell/debug/DebugInput.h"
#include "shell/quality/DebugVisual.h"
#include "shell/saved/PlayerPrefsX.h"
#include "shell/saved/Stores.h"

namespace scene {
namespace {

using shell::DebugInput;
using shell::DebugVisual;
using shell::PlayerPrefsX;
using shell::Prefs;
using shell::Secure;

using platform::debugger::Screen;
using platform::debugger::Widget;

class GameProgressDebugger : public ::testing::Test {
 protected:
  void SetUp() override {
    world.System<engine::Prefs>();
    debugger.SetupScreen(screen);
  }
  void TearDown() override { GameProgressCustomDebugger::QuitApplication = nullptr; }

  std::string Shown(const std::string& label) const {
    const Widget* w = screen.Find(label);
    return w ? w->value : "<missing>";
  }
  const Widget& ChessMessage() const {
    for (const Widget& w : screen.Widgets()) {
      if (w.kind == Widget::Kind::LabelPair && w.label.empty() && w.warning) return w;
    }
    throw std::runtime_error("no loadout message");
  }

  engine::World world;
  engine::World::Scope scope{world};
  GameProgressCustomDebugger debugger;
  Screen screen;
};

TEST_F(GameProgressDebugger, ScreenShowsTheSavedValuesInOrder) {
  EXPECT_EQ(debugger.GetTitle(), "Game Progress");
  EXPECT_EQ(debugger.GetOrderIndex(), 0);
  const auto& w = screen.Widgets();
  ASSERT_GE(w.size(), 3u);
  EXPECT_EQ(w[0].label, "Game Progress");
  EXPECT_EQ(w[1].label, "Update the level");
  EXPECT_EQ(w[1].placeholder, "New level");
  EXPECT_EQ(Shown("Update the level"), "1");
  EXPECT_EQ(Shown("Set Chess (15 digits from 0 to 5)"), "000000000000000");
  EXPECT_EQ(Shown("Add progress"), "0");
  EXPECT_EQ(Shown("Set money amount"), "0");

  PlayerPrefsX::SetLong("TotalNetWorthPref", 5'000'000'000LL);
  EXPECT_TRUE(Prefs().SetInt("PlayerLevel", 12).ok());
  screen.Press("Refresh");
  EXPECT_EQ(Shown("Set money amount"), "5000000000");
  EXPECT_EQ(Shown("Update the level"), "12");
}

TEST_F(GameProgressDebugger, LoadoutMessagesAndSaving) {
  screen.Submit("Set Chess (15 digits from 0 to 5)", "01234501234501a");
  EXPECT_EQ(ChessMessage().value, "The chess should be in range 0-5");
  screen.Submit("Set Chess (15 digits from 0 to 5)", "0123450123450123");
  EXPECT_EQ(ChessMessage().value, "The chess should be 15 digits");
  EXPECT_FALSE(Prefs().HasKey("ChessPos"));

  screen.Submit("Set Chess (15 digits from 0 to 5)", "543210543210543");
  EXPECT_EQ(ChessMessage().value, "Chesses are set");
  EXPECT_EQ(Prefs().GetString("ChessPos"), "543210543210543");
  EXPECT_EQ(Shown("Set Chess (15 digits from 0 to 5)"), "543210543210543");

  screen.Press("Randomize Chess");
  const std::string random = Prefs().GetString("ChessPos");
  EXPECT_EQ(DebugInput::CheckChess(random), DebugInput::ChessSet);
}

TEST_F(GameProgressDebugger, NewLevelIsDurableBeforeTheApplicationCloses) {
  const TempFolder folder;  // the store's -wal and -shm files go with it
  const auto file = folder.path() / "prefs.db";
  world.System<engine::Prefs>().Use(engine::PrefsStore::Open(file).value(), nullptr);
  int savedLevelAtQuit = -1;
  GameProgressCustomDebugger::QuitApplication = [&] {
    // What another process would read from the file at this moment.
    savedLevelAtQuit = engine::PrefsStore::Open(file).value()->GetInt("PlayerLevel", -1);
  };
  screen.Submit("Update the level", "ten");
  EXPECT_EQ(debugger.NewLevelError(), "The new level should be an integer");
  EXPECT_EQ(savedLevelAtQuit, -1);
  screen.Submit("Update the level", "37");
  EXPECT_EQ(savedLevelAtQuit, 37);
  EXPECT_EQ(debugger.NewLevelError(), "");
  world.System<engine::Prefs>().Use(engine::PrefsStore::InMemory(), nullptr);  // closes the file first
}

TEST_F(GameProgressDebugger, MetaProgressIsAPercentage) {
  screen.Submit("Set progress 0-100", "37");
  EXPECT_FLOAT_EQ(Prefs().GetFloat("CurrentMetaLevelProgress", -1), 0.37f);
  EXPECT_EQ(Shown("Set progress 0-100"), "0");  // no refresh of its own
  screen.Press("Refresh");
  EXPECT_EQ(Shown("Set progress 0-100"), "0.37");
  screen.Submit("Set progress 0-100", "150");
  screen.Submit("Set progress 0-100", "-5");
  EXPECT_FLOAT_EQ(Prefs().GetFloat("CurrentMetaLevelProgress", -1), 0.37f);
  screen.Submit("Set progress 0-100", "100");
  EXPECT_FLOAT_EQ(Prefs().GetFloat("CurrentMetaLevelProgress", -1), 1.0f);
  screen.Submit("Set meta level", "x");
  EXPECT_FALSE(Prefs().HasKey("CurrentMetaLevelIndex"));
  screen.Submit("Set meta level", "4");
  EXPECT_EQ(Prefs().GetInt("CurrentMetaLevelIndex", 0), 4);
}

TEST_F(GameProgressDebugger, DailyProgressFeedsElevenTaskKindsInOrder) {
  using enum progression::DailyRewardItemToPassType;
  std::vector<progression::DailyRewardItemToPassType> kinds;
  const auto token = progression::DailyRewardEvent::OnUpdateReward.Subscribe(
      [&](progression::DailyRewardItemToPassType type, int amount) {
        EXPECT_EQ(amount, 3);
        kinds.push_back(type);
      });
  screen.Submit("Add progress", "nope");
  EXPECT_TRUE(kinds.empty());
  EXPECT_EQ(debugger.NewLevelError(), "The new level should be an integer");
  screen.Submit("Add progress", "3");
  progression::DailyRewardEvent::OnUpdateReward.Unsubscribe(token);
  EXPECT_EQ(kinds, (std::vector{AnyRing, Level, Money, BrowseRing, Chess, MegaRing, SilverRing, GoldRing,
                                DiamondRing, DoubleDiamondRing, TrippleDiamondRing}));
}

TEST_F(GameProgressDebugger, MoneyAndCoins) {
  screen.Submit("Set money amount", "12345678901");
  EXPECT_EQ(PlayerPrefsX::GetLong("TotalNetWorthPref"), 12345678901LL);
  screen.Submit("Set money amount", "lots");
  EXPECT_EQ(PlayerPrefsX::GetLong("TotalNetWorthPref"), 12345678901LL);
  screen.Submit("Set coins amount", "250");
  EXPECT_EQ(Secure().Get("CoinsCount").value(), "250");
  EXPECT_EQ(Shown("Set coins amount"), "250");
}

TEST_F(GameProgressDebugger, ClearAllWipesEverySavedValue) {
  engine::GameObject& spot = world.CreateObject("Ring_Index");
  spot.AddComponent<progression::RingPlaceholder>();
  spot.SetActive(false);
  EXPECT_TRUE(Prefs().SetInt("PlayerLevel", 9).ok());
  EXPECT_TRUE(Prefs().SetInt("PlaceholderPref_Ring_Index_MetalPref", 3).ok());
  ASSERT_TRUE(Secure().Set("CoinsCount", "900").ok());
  screen.Press("Clear all");
  EXPECT_FALSE(Prefs().HasKey("PlayerLevel"));
  EXPECT_FALSE(Prefs().HasKey("PlaceholderPref_Ring_Index_MetalPref"));
  EXPECT_EQ(Secure().Get("CoinsCount").value(), "");
  // The inactive ring spot was reset as well; its secure copy reads -1.
  EXPECT_EQ(Secure().Get("PlaceholderPref_Ring_Index_MetalPref").value(), "-1");
  EXPECT_EQ(Secure().Get("PlaceholderPref_Ring_Index_GemPref").value(), "-1");
}

TEST_F(GameProgressDebugger, VisualDebugSwitchesTheBoardParts) {
  EXPECT_TRUE(screen.SetTicked("Centers", false));  // no DebugVisual in the scene: nothing happens
  engine::GameObject& board = world.CreateObject("Board");
  auto& visual = board.AddComponent<DebugVisual>();
  engine::GameObject& centers = world.CreateObject("Centers", &board.transform());
  engine::GameObject& light = world.CreateObject("NewLight");
  visual.centerParent = &centers.transform();
  visual.newLight = &light;
  screen.SetTicked("Centers", false);
  screen.SetTicked("New Light", false);
  EXPECT_FALSE(centers.activeSelf());
  EXPECT_FALSE(light.activeSelf());
  screen.SetTicked("Centers", true);
  EXPECT_TRUE(centers.activeSelf());
}

TEST_F(GameProgressDebugger, LavaDebugSwitchHidesTheChallengesDebugButtons) {
  debugger.LavaDebugDisabled(true);  // no lava challenge yet: nothing happens
  engine::GameObject& lavaObject = world.CreateObject("LavaChallengeMgr");
  auto& lava = lavaObject.AddComponent<progression::LavaChallenge::LavaChallengeMgr>();
  engine::GameObject& buttons = world.CreateObject("DebugButtons", &lavaObject.transform());
  lava.DebugButtons = &buttons;
  lava.Init();
  debugger.LavaDebugDisabled(true);
  EXPECT_FALSE(buttons.activeSelf());
  debugger.LavaDebugDisabled(false);
  EXPECT_TRUE(buttons.activeSelf());
}

TEST_F(GameProgressDebugger, ThePiggyBankSwitchTurnsItsCheatsOnAndOff) {
  EXPECT_TRUE(screen.SetTicked("Piggy Bank Debug Disabled", false));  // no piggy bank: nothing happens
  auto& piggy = world.CreateObject("PiggyBankManager").AddComponent<economy::PiggyBankManager>();
  piggy.Init();
  screen.RefreshWidgets();
  ASSERT_NE(screen.Find("Piggy Bank Debug Disabled"), nullptr);
  EXPECT_TRUE(screen.Find("Piggy Bank Debug Disabled")->ticked);  // the cheats start off
  EXPECT_FALSE(piggy.AreCheatsEnabled);
  screen.SetTicked("Piggy Bank Debug Disabled", false);
  EXPECT_TRUE(piggy.AreCheatsEnabled);
  screen.SetTicked("Piggy Bank Debug Disabled", true);
  EXPECT_FALSE(piggy.AreCheatsEnabled);
}

TEST_F(GameProgressDebugger, TheTaxBarIsATryThatBooksNoMoneyAndFinishesWithItsButton) {
  world.CreateUIObject("Canvas");
  auto& score = world.CreateObject("ScoreMgr").AddComponent<match::ScoreMgr>();
  score.Init();
  const std::int64_t before = score.GetTotal();
  for (int tryNumber = 0; tryNumber < 2; ++tryNumber) {
    SCOPED_TRACE(tryNumber);
    ASSERT_TRUE(screen.Submit("Tax bar", "2000"));
    auto* bar = world.FindObjectOfType<match::WinV2Mgr>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(world.FindObjectsOfType<match::WinV2Mgr>(true).size(), 1u);
    ASSERT_TRUE(bar->selectTaxButton);
    bar->selectTaxButton->onClick.Invoke();
    world.RunFor(2.0f, 60);
    EXPECT_EQ(score.GetTotal(), before) << "a try makes no real money";
    ASSERT_TRUE(bar->FinishButton && bar->FinishButton->activeInHierarchy());
    auto* finish = bar->FinishButton->GetComponent<engine::Button>();
    ASSERT_NE(finish, nullptr);
    finish->onClick.Invoke();
    EXPECT_FALSE(bar->gameObject().activeSelf());
  }
}

TEST_F(GameProgressDebugger, TheSimulatorButtonStartsOneSimulatorInTheScene) {
  screen.Press("Run game simulator");
  auto* simulator = world.FindObjectOfType<match::GameSimulator>();
  ASSERT_NE(simulator, nullptr);
  simulator->lastLevel = simulator->settings.levelToStartSimulate + 1;
  simulator->settings.simulationsPerLevel = 2;
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(simulator->IsRunning());
  screen.Press("Run game simulator");  // a second press restarts the same one
  EXPECT_EQ(world.FindObjectsOfType<match::GameSimulator>().size(), 1u);
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
  EXPECT_FALSE(simulator->IsRunning());
  EXPECT_EQ(simulator->Results().size(), 1u);
}

TEST_F(GameProgressDebugger, TheMiniGameEntriesOpenOneOfEachAndReuseIt) {
  world.CreateUIObject("Canvas");
  for (int press = 0; press < 2; ++press) {
    screen.Submit("Spin for the first move", "1");
    screen.Submit("Tax bar", "2000");
    screen.Submit("Finger sign", "2");
    screen.Press("Prototype seat");
  }
  EXPECT_EQ(world.FindObjectsOfType<match::SpinnerGameMgr>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<match::WinV2Mgr>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<match::FingerGestureController>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<match::NewPlayer>().size(), 1u);
  EXPECT_TRUE(world.FindObjectOfType<match::SpinnerGameMgr>()->IsRunning());
  screen.Submit("Finish him", "7");
  EXPECT_NE(world.FindObjectOfType<match::FinishHimMgrV2>(), nullptr);
}

TEST_F(GameProgressDebugger, OpenABoardRefusesALevelThatIsNotAWholeNumberFromOne) {
  for (const char* text : {"0", "-3", "five", "2x"}) {
    SCOPED_TRACE(text);
    screen.Submit("Open a board", text);
    const auto& widgets = screen.Widgets();
    const auto entry = std::find_if(widgets.begin(), widgets.end(),
                                    [](const Widget& w) { return w.label == "Open a board"; });
    ASSERT_NE(entry, widgets.end());
    ASSERT_NE(entry + 1, widgets.end());
    EXPECT_EQ((entry + 1)->value, "The level is a whole number from 1");
  }
}

}  // namespace
}  // namespace scene
