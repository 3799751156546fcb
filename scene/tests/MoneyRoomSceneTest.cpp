#include <gtest/gtest.h>

#include <memory>

#include "economy/CoinCounter.h"
#include "economy/CoinMgr.h"
#include "economy/lives/LivesMgr.h"
#include "economy/lives/LivesPanelUI.h"
#include "economy/moneyroom/ActionButtonsV2.h"
#include "economy/moneyroom/LeaderboardMgr.h"
#include "economy/moneyroom/LeaderboardRow.h"
#include "economy/moneyroom/MoneyRoomMgr.h"
#include "economy/store/ShopMgr.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "engine/text/WallClock.h"
#include "engine/ui/Label.h"
#include "match/GameMgr.h"
#include "match/ScoreMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "scene/GameSystemRoot.h"
#include "scene/NavBarManager.h"
#include "scene/NavBarView.h"
#include "scene/tests/GameWorldFixture.h"

namespace scene {
namespace {

constexpr const char* PlayButton = "Canvas/MoneyRoom/UI/ActionButtons/StartButton";

class MoneyRoomScene : public testing::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    engine::WallClock::Set(clock);
  }
  void TearDown() override {
    GameWorldFixture::TearDown();
    engine::WallClock::Set(nullptr);
  }

  economy::MoneyRoomMgr& Room() const { return *scene.root->MoneyRoomMgr; }
  std::string Counter() const { return Room().netWorthOutput->text(); }
  economy::LivesMgr& Lives() const { return *economy::LivesMgr::Agent; }
  std::string LivesShown() const {
    return world->Find("Canvas/MoneyRoom/UI/LivesCounter/Label")->GetComponent<engine::Label>()->text();
  }
  bool BarBlocked() const { return !NavBarManager::Instance()->View->InputBlockers.Empty(); }

  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(
      engine::DateTime(2026, 6, 1, 18, 0, 0, 0, engine::DateTimeKind::Utc).Ticks());
};

TEST_F(MoneyRoomScene, AFreshInstallShowsNothingWonAndThreeHundredCoins) {
  BootToMoneyRoom();
  EXPECT_TRUE(Room().IsBuilt());
  EXPECT_EQ(Counter(), "0$");
  EXPECT_EQ(Room().Grid().usedCells(), 0);
  EXPECT_EQ(economy::CoinMgr::Agent->CoinCounter->coinsText->text(), "300");
  EXPECT_EQ(Room().LeaderboardMgr->mainRow->place(), 297'000'000);
  EXPECT_EQ(LivesShown(), "5");
  // The box stands in the world behind the screen, the camera on it.
  EXPECT_TRUE(Room().roomSpace->activeInHierarchy());
  EXPECT_TRUE(Room().moneyBox->gameObject().activeInHierarchy());
  engine::World::Scope scope(*world);
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::main()->backgroundColor(), Room().cameraBackgroundColor);
}

TEST_F(MoneyRoomScene, AWonMatchAddsToTheNetWorthAndTheRoomCountsUpToIt) {
  BootToMoneyRoom();
  Click(PlayButton);
  ASSERT_NE(dynamic_cast<match::TwoPlayersGameMgr*>(match::GameMgr::Agent), nullptr);
  EXPECT_FALSE(Room().roomSpace->activeInHierarchy());  // the match has the screen
  // What the end of a won match does: the winnings go to the net worth, then the room.
  match::ScoreMgr::Agent->AddScore(12'500);
  scene.root->FinishGame();
  Step();
  EXPECT_TRUE(InMoneyRoom());
  EXPECT_TRUE(Room().IsUpdating());
  EXPECT_TRUE(BarBlocked());
  ASSERT_TRUE(RunUntil([&] { return !Room().IsUpdating(); }, 20));
  EXPECT_EQ(Counter(), "12,500$");
  // 4,000 fills the first level's eight packs of 500; then packs of 1,000.
  EXPECT_EQ(Room().Grid().level(), 1);
  EXPECT_EQ(Room().Grid().usedCells(), 8 + 8);
  EXPECT_EQ(Room().LeaderboardMgr->mainRow->place(), 246'044'118);
  Step();
  EXPECT_FALSE(BarBlocked());
  EXPECT_TRUE(NavBarManager::Instance()->navBarRoot->gameObject().activeSelf());
  EXPECT_TRUE(Room().actionButtonsV2->gameObject().activeSelf());
}

TEST_F(MoneyRoomScene, OutOfLivesTheStartButtonOpensTheLivesPanelAndAQuarterHourBringsOneBack) {
  BootToMoneyRoom();
  for (int i = 0; i < 5; ++i) Lives().LoseLife();
  EXPECT_EQ(LivesShown(), "0");
  Click(PlayButton);
  EXPECT_EQ(match::GameMgr::Agent, nullptr);
  ASSERT_NE(Lives().OpenPanel(), nullptr);
  EXPECT_TRUE(world->Find("Canvas/LivesPanel/Hearts/Timer")->activeInHierarchy());
  EXPECT_EQ(world->Find("Canvas/LivesPanel/Hearts/Timer/TimerText")->GetComponent<engine::Label>()->text(),
            "15:00");
  clock->Advance(engine::TimeSpan::FromMinutes(15));
  world->RunFor(1.5f, Fps);
  EXPECT_EQ(Lives().GetLives(), 1);
  EXPECT_EQ(LivesShown(), "1");
  Click("Canvas/LivesPanel/Hearts/CloseButton");
  Step();
  EXPECT_EQ(Lives().OpenPanel(), nullptr);
  Click(PlayButton);
  EXPECT_NE(match::GameMgr::Agent, nullptr);
}

TEST_F(MoneyRoomScene, TheLifeComesBackOnTheRoomsOwnCheckToo) {
  BootToMoneyRoom();
  Lives().LoseLife();
  clock->Advance(engine::TimeSpan::FromMinutes(15));
  world->RunFor(31, 10);  // the check every 30 seconds
  EXPECT_EQ(Lives().GetLives(), 5);
  EXPECT_EQ(LivesShown(), "5");
}

TEST_F(MoneyRoomScene, TheCountersButtonsOpenTheirPanels) {
  BootToMoneyRoom();
  Click("Canvas/MoneyRoom/UI/LivesCounter");
  ASSERT_NE(Lives().OpenPanel(), nullptr);
  world->RunFor(0.4f, Fps);  // the panel pops in
  Click("Canvas/LivesPanel/Hearts/CloseButton");
  Step();
  Click("Canvas/MoneyRoom/UI/CoinCounter/CoinButton");
  economy::ShopMgr& shop = *economy::ShopMgr::Agent;
  EXPECT_TRUE(shop.IsOpen());
  world->RunFor(0.6f, Fps);
  Click("Canvas/Shop/CloseButton");
  EXPECT_FALSE(shop.IsOpen());
}

}  // namespace
}  // namespace scene
