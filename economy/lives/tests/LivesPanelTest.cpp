#include <gtest/gtest.h>

#include <memory>

#include "economy/lives/LifeCounterButtonUI.h"
#include "economy/lives/LivesMgr.h"
#include "economy/lives/LivesPanelUI.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/ExpectNear.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "engine/text/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/PublisherSdk.h"
#include "shell/SceneKit.h"
#include "shell/wallet/ResourcesMgr.h"

namespace economy {
namespace {

class LivesPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::Set(clock);
    world.System<engine::Prefs>();
    platform::PublisherSdk::Install(
        std::make_unique<platform::PublisherSdk>(platform::PublisherSdkSettings{}));
    wallet = &world.CreateObject("ResourcesMgr").AddComponent<shell::ResourcesMgr>();
    wallet->Init();
    engine::GameObject& canvasObject = world.CreateUIObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvas = &canvasObject.transform();
    lives = &world.CreateObject("LivesMgr").AddComponent<LivesMgr>();
    lives->livesPanelPrefab = &LivesPanelUI::BuildTemplate(world, *canvas);
    lives->Init();
  }
  void TearDown() override {
    engine::WallClock::Set(nullptr);
    platform::PublisherSdk::Install(nullptr);
  }
  // Wall-clock and game time move together.
  void Pass(double seconds) {
    clock->Advance(engine::TimeSpan::FromSeconds(seconds));
    world.RunFor(static_cast<float>(seconds), 60);
  }
  LivesPanelUI& Open() {
    lives->ShowLivesPanel();
    return *lives->OpenPanel();
  }
  static int HeartsShown(const LivesPanelUI& panel) {
    int shown = 0;
    for (const auto& heart : panel.lifeIcons) shown += heart->enabled() ? 1 : 0;
    return shown;
  }

  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(
      engine::DateTime(2026, 5, 2, 9, 30, 0, 0, engine::DateTimeKind::Utc).Ticks());
  engine::World world;
  engine::World::Scope scope{world};
  shell::ResourcesMgr* wallet = nullptr;
  engine::Transform* canvas = nullptr;
  LivesMgr* lives = nullptr;
};

TEST_F(LivesPanel, ItIsMadeFromTheTemplateOnTheCanvasAndPopsIn) {
  LivesPanelUI& panel = Open();
  EXPECT_NE(&panel, lives->livesPanelPrefab.Get());
  EXPECT_FALSE(lives->livesPanelPrefab->gameObject().activeSelf());
  EXPECT_EQ(panel.transform().parent(), canvas);
  EXPECT_TRUE(panel.gameObject().activeInHierarchy());
  engine::ExpectNear(panel.heartsPanelRoot->localScale(), {0, 0, 0});
  world.RunFor(0.35f, 60);
  engine::ExpectNear(panel.heartsPanelRoot->localScale(), {1, 1, 1});
}

TEST_F(LivesPanel, AtFullLivesThereIsNothingToBuyOrWaitFor) {
  LivesPanelUI& panel = Open();
  EXPECT_EQ(HeartsShown(panel), 5);
  EXPECT_FALSE(panel.timerObj->activeSelf());
  EXPECT_FALSE(panel.buyButton->gameObject().activeSelf());
  EXPECT_FALSE(panel.heartAmountText->gameObject().activeInHierarchy()) << panel.heartAmountText->text();
}

TEST_F(LivesPanel, AfterALossTheTimerCountsDownFromFifteenMinutes) {
  lives->LoseLife();
  lives->LoseLife();
  LivesPanelUI& panel = Open();
  EXPECT_EQ(HeartsShown(panel), 3);
  EXPECT_EQ(panel.heartAmountText->text(), "+2");
  EXPECT_TRUE(panel.heartAmountText->gameObject().activeInHierarchy());
  EXPECT_EQ(panel.buyAmountText->text(), "30");
  EXPECT_TRUE(panel.buyButton->gameObject().activeSelf());
  EXPECT_EQ(panel.timerText->text(), "15:00");
  Pass(1.0);
  EXPECT_EQ(panel.timerText->text(), "14:59");
  Pass(9 * 60.0);
  EXPECT_EQ(panel.timerText->text(), "05:59");
}

TEST_F(LivesPanel, WhenTheTimerRunsOutTheLifeComesBack) {
  lives->LoseLife();
  LivesPanelUI& panel = Open();
  Pass(15 * 60.0 + 1);
  EXPECT_EQ(lives->GetLives(), 5);
  EXPECT_EQ(HeartsShown(panel), 5);
  EXPECT_FALSE(panel.timerObj->activeSelf());
}

TEST_F(LivesPanel, TheBuyButtonFillsTheHearts) {
  EXPECT_TRUE(wallet->Set(shell::ResourceType::Coins, 60).ok());
  lives->LoseLife();
  LivesPanelUI& panel = Open();
  panel.buyButton->onClick.Invoke();
  EXPECT_EQ(lives->GetLives(), 5);
  EXPECT_EQ(wallet->Get(shell::ResourceType::Coins), 45);
  EXPECT_EQ(HeartsShown(panel), 5);
  EXPECT_FALSE(panel.buyButton->gameObject().activeSelf());
}

TEST_F(LivesPanel, ClosingDestroysThePanelAndTheNextOpeningMakesANewOne) {
  const engine::Ref<LivesPanelUI> first(&Open());
  first->closeBtn->onClick.Invoke();
  world.Step(1.0f / 60);
  EXPECT_FALSE(first);
  LivesPanelUI& second = Open();
  EXPECT_TRUE(second.gameObject().activeInHierarchy());
  EXPECT_EQ(world.FindObjectsOfType<LivesPanelUI>().size(), 1u);  // the template is off
}

class LivesCounter : public LivesPanel {
 protected:
  void SetUp() override {
    LivesPanel::SetUp();
    // Off while its fields are set, as a built screen is: it wakes when shown.
    engine::GameObject& holder = shell::SceneKit::Hidden(world.CreateUIObject("Holder", canvas));
    engine::Button& button = shell::SceneKit::Button(world, "LivesCounter", holder.transform(), "5");
    engine::Label& badge = shell::SceneKit::Text(world, "Infinite", button.transform(), "∞");
    badge.gameObject().SetActive(false);
    counter = &button.gameObject().AddComponent<LifeCounterButtonUI>();
    counter->buyLivesBtn = &button;
    counter->lifeCountText = button.GetComponentInChildren<engine::Label>(true);
    counter->infiniteLives = &badge.gameObject();
    holder.SetActive(true);
  }
  LifeCounterButtonUI* counter = nullptr;
};

TEST_F(LivesCounter, ItShowsTheCountAndFollowsEveryChange) {
  EXPECT_EQ(counter->lifeCountText->text(), "5");
  lives->LoseLife();
  EXPECT_EQ(counter->lifeCountText->text(), "4");
  counter->buyLivesBtn->onClick.Invoke();
  ASSERT_NE(lives->OpenPanel(), nullptr);
}

TEST_F(LivesCounter, DuringAnUnlimitedPeriodItShowsTheBadgeAndOpensNothing) {
  lives->StartFreeHeartTime(60);
  EXPECT_TRUE(counter->infiniteLives->activeSelf());
  EXPECT_FALSE(counter->lifeCountText->gameObject().activeSelf());
  counter->OnLifeButtonClicked();
  EXPECT_EQ(lives->OpenPanel(), nullptr);
  clock->Advance(engine::TimeSpan::FromMinutes(61));
  counter->UpdateUI();
  EXPECT_FALSE(counter->infiniteLives->activeSelf());
  EXPECT_EQ(counter->lifeCountText->text(), "5");
}

}  // namespace
}  // namespace economy
