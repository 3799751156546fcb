/*
 * Checks the coin manager together with its on-screen counter: the first-launch grant, the single
 * instance, the pool of flying coins and the count towards a new balance. SetUp builds the wallet
 * and a counter with a coin template, but no manager. Each test calls Make for that, and calling
 * it again on the same wallet plays a later launch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/CoinCounter.h"
#include "economy/CoinMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/PublisherSdk.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace economy {
namespace {

using shell::ResourceType;

class Coins : public ::testing::Test {
 protected:
  void SetUp() override {
    world.System<engine::Prefs>();
    platform::PublisherSdk::Install(
        std::make_unique<platform::PublisherSdk>(platform::PublisherSdkSettings{}));
    wallet = &world.CreateObject("ResourcesMgr").AddComponent<shell::ResourcesMgr>();
    wallet->Init();
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Label& text = shell::SceneKit::Text(world, "CoinCounter", canvas.transform(), "0", {400, 1200});
    counter = &text.gameObject().AddComponent<CoinCounter>();
    counter->coinsText = &text;
    engine::Image& fly = shell::SceneKit::Picture(world, "FlyCoin", text.transform(), {80, 80});
    shell::SceneKit::Picture(world, "Face", fly.transform(), {60, 60});
    shell::SceneKit::Picture(world, "Shine", fly.transform(), {20, 20});
    // The template stays switched off; the coins that fly are copies of it.
    fly.gameObject().SetActive(false);
    counter->flyCoin = &fly;
  }
  void TearDown() override { platform::PublisherSdk::Install(nullptr); }

  // The counter is assigned before Init. The reference returned may belong to a manager that has
  // just asked for its own destruction, as the second one does when another is active.
  CoinMgr& Make() {
    auto& coins = world.CreateObject("CoinMgr").AddComponent<CoinMgr>();
    coins.CoinCounter = counter;
    coins.Init();
    return coins;
  }
  std::size_t Grants() const {
    return platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction").size();
  }
  // Counts the pool's coins in use, so it returns to 0 once every coin has landed.
  std::size_t Flying(const CoinMgr& coins) const { return coins.Pool()->ActiveObjects().size(); }

  engine::World world;
  engine::World::Scope scope{world};
  shell::ResourcesMgr* wallet = nullptr;
  CoinCounter* counter = nullptr;
};

TEST_F(Coins, TheFirstLaunchGrantsThreeHundredOnce) {
  CoinMgr& first = Make();
  EXPECT_EQ(shell::Secure().Get("CoinsCount").value(), "300");
  EXPECT_FALSE(shell::Prefs().HasKey("CoinsCount"));  // the grant goes to the secure store only
  EXPECT_EQ(wallet->Get(ResourceType::Coins), 300);
  EXPECT_EQ(counter->coinsText->text(), "300");
  ASSERT_EQ(Grants(), 1u);
  const std::string record =
      platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction")[0].dump();
  EXPECT_NE(record.find("coins_on_first_launch"), std::string::npos);
  wallet->Spend(ResourceType::Coins, 120);
  engine::Destroy(first.gameObject());
  // The step lets the requested destruction take place. Without it the first manager could still
  // be the active one, and the next Make would only produce a duplicate.
  world.Step(1.0f / 60);
  Make();  // a later launch
  // 300 - 120 = 180: the second launch keeps what was left and adds no grant or record.
  EXPECT_EQ(wallet->Get(ResourceType::Coins), 180);
  EXPECT_EQ(Grants(), 1u);
}

TEST_F(Coins, ASecondManagerRemovesItself) {
  CoinMgr& first = Make();
  CoinMgr& second = Make();
  EXPECT_EQ(CoinMgr::Agent, &first);
  // Destruction is only requested at this point, so the second object can still be read.
  EXPECT_TRUE(second.gameObject().IsDestroyRequested());
}

TEST_F(Coins, TenCoinsWaitUnderTheCounter) {
  CoinMgr& coins = Make();
  ASSERT_NE(coins.Pool(), nullptr);
  EXPECT_EQ(coins.Pool()->FreeCount(), 10u);
  int under = 0;
  // Goes through inactive children as well, and relies on the copies keeping the template's name.
  for (int i = 0; i < counter->transform().childCount(); ++i)
    under += counter->transform().GetChild(i).gameObject().name() == "FlyCoin" ? 1 : 0;
  EXPECT_EQ(under, 11);  // the template and its ten copies
}

TEST_F(Coins, APayoutFliesAtMostTenCoinsToTheCounter) {
  CoinMgr& coins = Make();
  const struct {
    int count;
    engine::Vector2 from;
    std::size_t flying;
  } cases[] = {
      {1000, {600, 800}, 10}, {3, {600, 800}, 3}, {5, {0, 0}, 0}, {0, {600, 800}, 0}, {-2, {600, 800}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    coins.MoveCoinsOnUI(c.count, c.from);
    EXPECT_EQ(Flying(coins), c.flying);
    // The cases share one pool, so every coin has to be back before the next case counts.
    world.RunFor(2.5f, 60);  // burst, flight, landing
    EXPECT_EQ(Flying(coins), 0u);
  }
}

TEST_F(Coins, TheCounterCountsToEachNewBalance) {
  Make();
  EXPECT_TRUE(wallet->Set(ResourceType::Coins, 1000).ok());
  // Stops in the middle of the count from 300 to 1000. The checks rule out both ends and leave the
  // exact number open, so they do not depend on the curve of the count.
  world.RunFor(0.15f, 60);
  const std::string halfway = counter->coinsText->text();
  EXPECT_NE(halfway, "300");
  EXPECT_NE(halfway, "1000");
  EXPECT_TRUE(wallet->Set(ResourceType::Coins, 50).ok());  // a second change starts from the number shown
  world.RunFor(0.4f, 60);
  EXPECT_EQ(counter->coinsText->text(), "50");
}

TEST_F(Coins, AChangeShowsAHiddenCounter) {
  CoinMgr& coins = Make();
  coins.ShowCoinCounter(false);
  EXPECT_FALSE(counter->gameObject().activeSelf());
  // Only the wallet is touched here; the counter comes back because of the balance change, with no
  // call to ShowCoinCounter.
  EXPECT_TRUE(wallet->Add(ResourceType::Coins, 5).ok());
  EXPECT_TRUE(counter->gameObject().activeSelf());
}

}  // namespace
}  // namespace economy
