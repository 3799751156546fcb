#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/ScoreMgr.h"
#include "progression/meta/MetaBuildButton.h"
#include "progression/meta/MetaMgr.h"
#include "progression/meta/MetaScreen.h"
#include "progression/rules/MetaPendingRewards.h"
#include "scene/tests/BotMatchFixture.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace scene {
namespace {

using progression::MetaLevel::MetaMgr;
using progression::MetaLevel::MetaPendingRewards;
using progression::MetaLevel::MetaScreen;

class MetaScene : public testing::BotMatchFixture {
 protected:
  static constexpr const char* MetaButton = "Canvas/MoneyRoom/UI/MetaButton";
  static constexpr const char* BuildButton = "MetaScreen/Meta/MetaCanvas/BuildButton";
  static constexpr const char* BackButton = "MetaScreen/Meta/MetaCanvas/BackButton";

  MetaMgr& Meta() const { return *MetaScreen::Agent->mgr; }
  bool BuildShown() const { return Meta().BuildButton->gameObject().activeInHierarchy(); }
  int Coins() const { return shell::ResourcesMgr::Agent->Get(shell::ResourceType::Coins); }
  std::int64_t NetWorth() const { return match::ScoreMgr::Agent->GetTotal(); }
};

TEST_F(MetaScene, AWonMatchPaysForTheLevelBuiltStepByStep) {
  BootAtLevel(2);
  const std::int64_t before = NetWorth();
  PlayMatchEndedBy(engine::KeyCode::W);
  const std::int64_t won = NetWorth() - before;
  ASSERT_GT(won, 0);
  const int coins = Coins();

  Click(MetaButton);
  ASSERT_TRUE(MetaScreen::Agent->IsOpen());
  EXPECT_FALSE(InMoneyRoom());
  ASSERT_TRUE(BuildShown());
  EXPECT_EQ(Meta().currentMoney, static_cast<float>(won));
  EXPECT_EQ(Meta().BuildButton->moneyAmount->text(), std::to_string(won));

  // The first level: an island, a cottage and three small props, 360 in all.
  ASSERT_EQ(Meta().LevelAt(0)->GetTotalCost(), 360);
  Click(BuildButton);
  std::vector<float> progress{Meta().levelProgress};
  for (int i = 0; i < 12 && !Meta().isLevelCompleted && Meta().currentMoney > 0; ++i) {
    world->RunFor(Meta().spawnInterval, Fps);
    progress.push_back(Meta().levelProgress);
  }
  // Every step adds a hundred whatever it spent, until the level is full.
  for (std::size_t i = 0; i < progress.size(); ++i)
    EXPECT_NEAR(progress[i], std::min(1.0f, 100.0f * static_cast<float>(i + 1) / 360.0f), 1e-4f) << i;
  ASSERT_TRUE(Meta().isLevelCompleted) << "a win of " << won << " fills the first level";
  EXPECT_EQ(NetWorth(), before + won);  // building spends the meta's own budget

  ASSERT_TRUE(RunUntil([&] { return Meta().currentLevelIndex == 1; }, 5));
  EXPECT_EQ(shell::Prefs().GetInt(MetaMgr::LevelIndexKey), 1);
  EXPECT_EQ(Coins(), coins + 25);
  const auto pending = MetaPendingRewards::Parse(shell::Prefs().GetString(MetaPendingRewards::Key));
  ASSERT_TRUE(pending.ok());
  ASSERT_EQ(pending.value().entries.size(), 1u);  // the ring waits for the hand to take it
  EXPECT_EQ(pending.value().entries[0].rings, (std::vector<progression::Level::MetaRing>{{1, 4}}));
  // The screen scrolls on to the second level, empty.
  ASSERT_TRUE(RunUntil([&] { return Meta().scrollIndex == 1 && !Meta().isScrolling; }, 6));
  EXPECT_EQ(Meta().FillOf(1, 0), 0);
  EXPECT_FALSE(BuildShown());

  Click(BackButton);
  EXPECT_FALSE(MetaScreen::Agent->IsOpen());
  EXPECT_TRUE(InMoneyRoom());

  // After a restart the meta stands on the second level, its first one done.
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  Click(MetaButton);
  EXPECT_EQ(Meta().currentLevelIndex, 1);
  EXPECT_EQ(Coins(), coins + 25);
  EXPECT_FALSE(BuildShown());
}

TEST_F(MetaScene, ALostMatchOffersNothingToBuildWith) {
  BootAtLevel(2);
  PlayMatchEndedBy(engine::KeyCode::F);
  Click(MetaButton);
  ASSERT_TRUE(MetaScreen::Agent->IsOpen());
  EXPECT_FALSE(BuildShown());
  EXPECT_EQ(Meta().currentMoney, 0);
}

}  // namespace
}  // namespace scene
