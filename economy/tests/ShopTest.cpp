/*
 * Checks the shop panel's slide, its opening counter and the action that runs when it closes. Each
 * test opens the shop, steps the world's frames with Run and looks at the panel's position and
 * active state. Being open and being visible are separate: IsOpen turns false as soon as closing
 * starts, while the panel stays active until it has slid out.
 */
#include <gtest/gtest.h>

#include "economy/store/ShopMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"

namespace economy {
namespace {

class Shop : public ::testing::Test {
 protected:
  void SetUp() override {
    world.System<engine::Prefs>();
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // The panel starts hidden, so a test that finds it active knows that ShowShop did it.
    engine::GameObject& panel =
        shell::SceneKit::Hidden(shell::SceneKit::Panel(world, "Shop", canvas.transform()));
    close = &shell::SceneKit::Button(world, "Close", panel.transform(), "X");
    shop = &world.CreateObject("ShopMgr").AddComponent<ShopMgr>();
    shop->shopPanel = static_cast<engine::RectTransform*>(&panel.transform());
    shop->closeButton = &close->gameObject();
    shop->Init();
  }
  void Run(float seconds) { world.RunFor(seconds, 60); }
  engine::RectTransform& Panel() const { return *shop->shopPanel; }
  bool PanelOn() const { return Panel().gameObject().activeSelf(); }

  engine::World world;
  engine::World::Scope scope{world};
  ShopMgr* shop = nullptr;
  engine::Button* close = nullptr;
};

TEST_F(Shop, ItSlidesInFromTheRightAndOutAgain) {
  shop->ShowShop({}, true);
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_TRUE(PanelOn());
  // Checked before any frame runs: the panel starts 1600 units to the right and reaches 0 within
  // 0.6 seconds.
  EXPECT_FLOAT_EQ(Panel().anchoredPosition().x, 1600);
  EXPECT_EQ(shell::Prefs().GetInt("OpenShopKey", 0), 1);
  Run(0.6f);
  EXPECT_FLOAT_EQ(Panel().anchoredPosition().x, 0);
  shop->HideShop(false);
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_TRUE(PanelOn());  // during the slide-out
  Run(0.6f);
  EXPECT_FALSE(PanelOn());
  EXPECT_FLOAT_EQ(Panel().anchoredPosition().x, 1600);
}

// The second call must not replace the close action, show the close button or count another
// opening, so only the first action runs.
TEST_F(Shop, OpeningAnOpenShopChangesNothing) {
  int first = 0, second = 0;
  shop->ShowShop([&] { ++first; }, false);
  shop->ShowShop([&] { ++second; }, true);
  EXPECT_FALSE(close->gameObject().activeSelf());
  EXPECT_EQ(shell::Prefs().GetInt("OpenShopKey", 0), 1);
  shop->HideShop(false);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(Shop, EachOpeningsCloseActionRunsOnceAndIsThenForgotten) {
  int closes[10] = {};
  for (int i = 0; i < 10; ++i) {
    // The index is captured by value, so each opening keeps its own counter; a leftover action
    // from an earlier round would push that counter to 2.
    shop->ShowShop([&closes, i] { ++closes[i]; }, true);
    Run(0.6f);
    close->onClick.Invoke();
    close->onClick.Invoke();  // a second press of a closed shop does nothing
    Run(0.6f);
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(closes[i], 1) << i;
  EXPECT_FALSE(shop->HasCloseAction());
  shop->HideShop(false);  // the tab leaving a closed shop runs nothing again
  for (int i = 0; i < 10; ++i) EXPECT_EQ(closes[i], 1) << i;
}

// The close action opens the shop again while it is still being closed. The closing must not then
// carry on and hide the newly opened panel.
TEST_F(Shop, ACloseActionThatReopensTheShopLeavesItOpen) {
  int reopened = 0;
  shop->ShowShop(
      [&] {
        ++reopened;
        shop->ShowShop({}, true);
      },
      true);
  Run(0.6f);
  close->onClick.Invoke();
  Run(1.0f);
  EXPECT_EQ(reopened, 1);
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_TRUE(PanelOn());
  EXPECT_FLOAT_EQ(Panel().anchoredPosition().x, 0);
  close->onClick.Invoke();
  Run(1.0f);
  EXPECT_FALSE(PanelOn());
}

TEST_F(Shop, ReopeningDuringTheSlideOutCancelsItsEnd) {
  shop->ShowShop({}, false);
  Run(0.6f);
  shop->HideShop(false);
  // Stops partway through the slide-out. If its ending still fired, it would deactivate the panel
  // that the next call brings back.
  Run(0.2f);
  shop->ShowShop({}, true);
  Run(1.0f);
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_TRUE(PanelOn());
  EXPECT_FLOAT_EQ(Panel().anchoredPosition().x, 0);
  EXPECT_TRUE(close->gameObject().activeSelf());
}

}  // namespace
}  // namespace economy
