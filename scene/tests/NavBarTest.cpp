#include <gtest/gtest.h>

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "economy/store/ShopMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "match/ScoreMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "scene/GameSystemRoot.h"
#include "scene/NavBarButton.h"
#include "scene/NavBarManager.h"
#include "scene/NavBarView.h"
#include "scene/PlaceholderNavBarScreen.h"
#include "scene/tests/GameWorldFixture.h"
#include "shell/NavBarEvents.h"
#include "shell/saved/Stores.h"

namespace scene {
namespace {

using shell::NavBarEvents;
using shell::ScrollMenuType;

constexpr const char* CardsTab = "Canvas/NavBar/NavBarRoot/Cards";
constexpr const char* MainTab = "Canvas/NavBar/NavBarRoot/MainMenu";
constexpr const char* ShopTab = "Canvas/NavBar/NavBarRoot/Shop";

class NavBar : public testing::GameWorldFixture {
 protected:
  NavBarManager& Bar() const { return *NavBarManager::Instance(); }
  NavBarButton& Tab(ScrollMenuType type) const {
    for (auto& b : Bar().View->Buttons) {
      if (b->ScrollMenuType == type) return *b;
    }
    throw std::runtime_error("no such tab");
  }
  bool CardsLocked() const { return Tab(ScrollMenuType::Cards).IsLocked(); }
  bool CardsDot() const { return Tab(ScrollMenuType::Cards).Notification->activeSelf(); }
  bool Finger() const { return progression::ChessUpgradeMgr::Agent->ChessTutorialFinger->activeSelf(); }
  economy::ShopMgr& Shop() const { return *economy::ShopMgr::Agent; }
  engine::RectTransform& ShopPanel() const { return *Shop().shopPanel; }
};

TEST_F(NavBar, CollectionTabUnlocksAtTenThousandFreeCash) {
  const struct {
    std::int64_t cash;
    bool locked, dot, finger;
  } cases[] = {{9999, true, false, false}, {10000, false, true, true}, {10001, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cash);
    Preset([&](engine::PrefsStore& prefs) {
      prefs.DeleteAll();
      EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
      EXPECT_TRUE(prefs.SetInt("TotalNetWorthPref_lowBits", static_cast<int>(c.cash)).ok());
    });
    Boot();
    ASSERT_TRUE(RunUntil([&] { return InMoneyRoom(); }));
    ASSERT_TRUE(progression::ChessUpgradeMgr::Agent->NeedTutorial());
    Bar().ShowNavBar(true);
    EXPECT_EQ(CardsLocked(), c.locked);
    EXPECT_EQ(CardsDot(), c.dot);
    EXPECT_EQ(Finger(), c.finger);
  }
}

TEST_F(NavBar, UnlockedTabStaysUnlockedWhenCashDropsUntilShownAgain) {
  BootToMoneyRoom();
  match::ScoreMgr::Agent->AddScore(20000);
  Bar().ShowNavBar(true);
  ASSERT_FALSE(CardsLocked());
  match::ScoreMgr::Agent->UseCash(15000);
  Click(ShopTab);
  Click(MainTab);  // a real switch back to the room, which unlocks but never locks
  ASSERT_EQ(Bar().CurrentMenuType, ScrollMenuType::MainMenu);
  EXPECT_FALSE(CardsLocked());
  Bar().ShowNavBar(true);
  EXPECT_TRUE(CardsLocked());
}

TEST_F(NavBar, AfterTheTutorialTheUpgradeNotificationLightsTheDotOnReturn) {
  Preset([](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt(progression::ChessUpgradeMgr::CollectionTutorialKey, 1).ok());
  });
  BootToMoneyRoom();
  match::ScoreMgr::Agent->AddScore(20000);
  Bar().ShowNavBar(true);
  Click(ShopTab);
  ASSERT_EQ(Bar().CurrentMenuType, ScrollMenuType::Shop);
  EXPECT_FALSE(CardsDot());
  Click(MainTab);
  ASSERT_EQ(Bar().CurrentMenuType, ScrollMenuType::MainMenu);
  EXPECT_TRUE(CardsDot());
  EXPECT_FALSE(Finger());
}

TEST_F(NavBar, LockedTabShowsItsTooltipForThreeRealSeconds) {
  BootToMoneyRoom();
  ASSERT_TRUE(CardsLocked());
  engine::GameObject& tooltip = *Tab(ScrollMenuType::Cards).LockedTooltipPanel;
  engine::Time::SetTimeScale(0);
  Click(CardsTab);
  EXPECT_TRUE(tooltip.activeSelf());
  EXPECT_EQ(Bar().CurrentMenuType, ScrollMenuType::MainMenu);
  world->RunFor(2.0f, Fps);
  Click(CardsTab);  // a second touch restarts the three seconds
  world->RunFor(2.5f, Fps);
  EXPECT_TRUE(tooltip.activeSelf());
  world->RunFor(0.6f, Fps);
  EXPECT_FALSE(tooltip.activeSelf());
  engine::Time::SetTimeScale(1);
}

// The tooltip stands inside the screen's width above its tab, and goes with the screen it
// was asked on.
TEST_F(NavBar, TheLockTooltipStaysOnTheScreenAndGoesWhenTheShopOpens) {
  BootToMoneyRoom();
  ASSERT_TRUE(CardsLocked());
  engine::GameObject& tooltip = *Tab(ScrollMenuType::Cards).LockedTooltipPanel;
  Click(CardsTab);
  ASSERT_TRUE(tooltip.activeSelf());
  const auto& canvas = static_cast<const engine::RectTransform&>(scene.canvas->transform());
  const auto screen = canvas.GetWorldCorners();
  const auto box = static_cast<const engine::RectTransform&>(tooltip.transform()).GetWorldCorners();
  EXPECT_GE(box[0].x, screen[0].x);
  EXPECT_LE(box[2].x, screen[2].x);
  Click(ShopTab);
  EXPECT_TRUE(Shop().IsOpen());
  EXPECT_FALSE(tooltip.activeSelf());
}

TEST_F(NavBar, NamedBlocksHoldTheBarUntilEveryNameIsFreed) {
  BootToMoneyRoom();
  const bool lockedBefore = CardsLocked();
  const auto interactable = [&] {
    return Tab(ScrollMenuType::Shop).gameObject().GetComponent<engine::Button>()->interactable();
  };
  NavBarEvents::BlockInput.Raise("A");
  NavBarEvents::BlockInput.Raise("B");
  NavBarEvents::UnblockInput.Raise("A");
  EXPECT_FALSE(interactable());
  EXPECT_FALSE(engine::UiSystem::Of(*world).Click(ShopTab));
  EXPECT_EQ(Bar().CurrentMenuType, ScrollMenuType::MainMenu);
  NavBarEvents::UnblockInput.Raise("B");
  EXPECT_TRUE(interactable());

  NavBarEvents::BlockInput.Raise("A");
  NavBarEvents::BlockInput.Raise("A");
  NavBarEvents::UnblockInput.Raise("A");
  EXPECT_TRUE(interactable());
  NavBarEvents::UnblockInput.Raise("never-blocked");
  EXPECT_TRUE(interactable());
  EXPECT_EQ(CardsLocked(), lockedBefore);  // blocking leaves the locks alone
  EXPECT_EQ(Bar().CurrentMenuType, ScrollMenuType::MainMenu);
}

TEST_F(NavBar, TabsSwitchTheirScreens) {
  BootToMoneyRoom();
  // Past the board's first-run tutorial, which holds the bar on the board.
  EXPECT_TRUE(shell::Prefs().SetInt(progression::ChessUpgradeMgr::CollectionTutorialKey, 1).ok());
  match::ScoreMgr::Agent->AddScore(20000);
  Bar().ShowNavBar(true);
  ASSERT_TRUE(CardsDot());

  Click(ShopTab);
  EXPECT_TRUE(Shop().IsOpen());
  EXPECT_FALSE(CardsDot());
  EXPECT_TRUE(InMoneyRoom());  // the room stays behind the shop

  Click(CardsTab);
  EXPECT_FALSE(Shop().IsOpen());
  EXPECT_FALSE(InMoneyRoom());
  EXPECT_FALSE(Finger());
  EXPECT_TRUE(progression::ChessUpgradeMgr::Agent->chessUpgradeScreen->activeSelf());

  Click(MainTab);
  EXPECT_TRUE(InMoneyRoom());
  EXPECT_FALSE(progression::ChessUpgradeMgr::Agent->chessUpgradeScreen->activeSelf());
}

TEST_F(NavBar, ReopeningTheShopWhileItSlidesOutKeepsItOpenAndClosable) {
  BootToMoneyRoom();
  Click(ShopTab);
  world->RunFor(0.6f, Fps);
  Click(MainTab);
  world->RunFor(0.2f, Fps);  // half-way out
  Click(ShopTab);
  world->RunFor(1.0f, Fps);
  EXPECT_TRUE(Shop().IsOpen());
  EXPECT_TRUE(ShopPanel().gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ShopPanel().anchoredPosition().x, 0);

  // The shop tab may be opened again: it closes and reopens, still usable.
  Click(ShopTab);
  world->RunFor(1.0f, Fps);
  EXPECT_TRUE(Shop().IsOpen());
  EXPECT_TRUE(ShopPanel().gameObject().activeSelf());

  Click(MainTab);
  world->RunFor(1.0f, Fps);
  EXPECT_FALSE(Shop().IsOpen());
  EXPECT_FALSE(ShopPanel().gameObject().activeSelf());
}

TEST_F(NavBar, HidingKeepsTheTabAndShowingReturnsToTheMainScreen) {
  BootToMoneyRoom();
  Click(ShopTab);
  Bar().ShowNavBar(false);
  EXPECT_FALSE(Bar().navBarRoot->gameObject().activeSelf());
  EXPECT_EQ(Bar().CurrentMenuType, ScrollMenuType::Shop);
  Bar().ShowNavBar(true);
  EXPECT_EQ(Bar().CurrentMenuType, ScrollMenuType::MainMenu);
  EXPECT_TRUE(Tab(ScrollMenuType::MainMenu).SelectedPanel->activeSelf());
  EXPECT_FALSE(Tab(ScrollMenuType::Shop).SelectedPanel->activeSelf());
}

TEST_F(NavBar, PlaceholderScreensFollowTheirTab) {
  BootToMoneyRoom();
  engine::GameObject& offers = world->CreateUIObject("Offers", &scene.canvas->transform());
  offers.AddComponent<PlaceholderNavBarScreen>().ScrollMenuType = ScrollMenuType::Shop;
  EXPECT_FALSE(offers.activeSelf());  // hidden when created
  Bar().OpenMenu(ScrollMenuType::Shop);
  EXPECT_TRUE(offers.activeSelf());
  Bar().OpenMenu(ScrollMenuType::Cards);
  EXPECT_FALSE(offers.activeSelf());
  Bar().OpenMenu(ScrollMenuType::MainMenu);
  EXPECT_FALSE(offers.activeSelf());
}

TEST_F(NavBar, ASecondBarRemovesItself) {
  BootToMoneyRoom();
  engine::GameObject& extra = world->CreateUIObject("ExtraBar", &scene.canvas->transform());
  auto& second = extra.AddComponent<NavBarManager>();
  const engine::Ref<NavBarManager> first(NavBarManager::Instance());
  second.Init();
  Step();
  EXPECT_EQ(world->FindObjectByName("ExtraBar"), nullptr);
  EXPECT_EQ(NavBarManager::Instance(), first.Get());
}

}  // namespace
}  // namespace scene
