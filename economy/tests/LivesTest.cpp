/*
 * Checks how lives are lost, restored over time, made unlimited and bought, using a manual wall
 * clock that the tests move by hand. Tests that begin from saved state write the preferences
 * before calling Make, whose Init picks them up; they then alternate Advance with calls on the
 * manager. Results are read both from the manager and from the saved time strings, so a test
 * notices when the two disagree. One life returns every 15 minutes up to a maximum of 5. A second
 * fixture adds a wallet, a shop and analytics for the purchases.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/lives/LivesMgr.h"
#include "economy/store/ShopMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "engine/text/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "platform/PublisherSdk.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace economy {
namespace {

class Lives : public ::testing::Test {
 protected:
  // The clock goes in before any manager exists, so every time a test saves or compares comes from
  // the same fixed start. Asking for the Prefs system here creates it before a test seeds values.
  void SetUp() override {
    engine::WallClock::Set(clock);
    world.System<engine::Prefs>();
  }
  // The clock is installed process-wide, so it has to be taken out again or later tests would run
  // on it.
  void TearDown() override { engine::WallClock::Set(nullptr); }

  // Kept out of SetUp so that a test can seed saved lives and times before Init sees them.
  LivesMgr& Make() {
    auto& mgr = world.CreateObject("LivesMgr").AddComponent<LivesMgr>();
    mgr.Init();
    return mgr;
  }
  void Advance(double minutes) { clock->Advance(engine::TimeSpan::FromMinutes(minutes)); }
  std::string Clock() const { return shell::Prefs().GetString(LivesMgr::RestoreStartTimeKey); }
  engine::DateTime Now() const { return engine::DateTime::UtcNow(); }

  // Members are destroyed in reverse order: the scope ends first, then the world with its objects,
  // and the clock last.
  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(
      engine::DateTime(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc).Ticks());
  engine::World world;
  engine::World::Scope scope{world};
};

// Starting at 5, losses at minutes 0 and 5 leave 3. Minute 15 gives one back (4) and minute 30
// another (5), both counted from the first loss.
TEST_F(Lives, ALossFromFullStartsTheClockAndALifeComesBackAfterTheInterval) {
  LivesMgr& lives = Make();
  EXPECT_EQ(lives.GetLives(), 5);
  lives.LoseLife();
  EXPECT_EQ(lives.GetLives(), 4);
  EXPECT_EQ(Clock(), "2026-03-01T12:00:00.0000000Z");
  Advance(5);
  lives.LoseLife();
  EXPECT_EQ(Clock(), "2026-03-01T12:00:00.0000000Z");  // not restarted by later losses
  Advance(10);
  lives.UpdateLivesBasedOnTime();
  EXPECT_EQ(lives.GetLives(), 4);
  Advance(15);
  lives.UpdateLivesBasedOnTime();
  EXPECT_EQ(lives.GetLives(), 5);
  // With full lives there is nothing to wait for, so the saved start time is cleared.
  EXPECT_EQ(Clock(), "");
}

// 40 minutes hold two whole intervals of 15 with 10 left over: 2 + 2 = 4 lives, and the saved
// start moves to 10 minutes ago so the remainder still counts.
TEST_F(Lives, ReturningAfterFortyMinutesGivesTwoBackAndKeepsTheRest) {
  EXPECT_TRUE(shell::Prefs().SetInt(LivesMgr::LivesKey, 2).ok());
  EXPECT_TRUE(shell::Prefs()
                  .SetString(LivesMgr::RestoreStartTimeKey, LivesMgr::FormatTime(Now().AddMinutes(-40)))
                  .ok());
  LivesMgr& lives = Make();
  EXPECT_EQ(lives.GetLives(), 4);
  EXPECT_EQ(Clock(), LivesMgr::FormatTime(Now().AddMinutes(-10)));
  // 10 minutes kept plus 5 more complete the interval, so the manager's own check can restore the
  // fifth life without a direct call.
  Advance(5);
  world.RunFor(31, 10);  // the 30-second check
  EXPECT_EQ(lives.GetLives(), 5);
}

TEST_F(Lives, NothingIsLostWithoutLivesOrDuringAnUnlimitedPeriod) {
  EXPECT_TRUE(shell::Prefs().SetInt(LivesMgr::LivesKey, 0).ok());
  LivesMgr& lives = Make();
  lives.LoseLife();
  EXPECT_EQ(lives.GetLives(), 0);
  // Goes back above zero, so that the next refused loss is due to the unlimited period and not to
  // having no lives.
  lives.SetLives(3);
  EXPECT_TRUE(shell::Prefs()
                  .SetString(LivesMgr::EndFreeLiveTimeKey, LivesMgr::FormatTime(Now().AddMinutes(60)))
                  .ok());
  lives.LoseLife();
  EXPECT_EQ(lives.GetLives(), 3);
  // One minute past the end. The query itself closes the period: it refills the lives and deletes
  // the saved end, which the next checks rely on.
  Advance(61);
  EXPECT_FALSE(lives.IsFreeHeartTime());
  EXPECT_EQ(lives.GetLives(), 5);  // the period ends with full lives
  EXPECT_FALSE(shell::Prefs().HasKey(LivesMgr::EndFreeLiveTimeKey));
}

// Damaged text must neither cost the player lives nor grant any: 3 stay 3, and a full 15-minute
// wait begins.
TEST_F(Lives, UnreadableTimesAreDroppedTheClockRestartsAndTheLivesStay) {
  EXPECT_TRUE(shell::Prefs().SetInt(LivesMgr::LivesKey, 3).ok());
  EXPECT_TRUE(shell::Prefs().SetString(LivesMgr::RestoreStartTimeKey, "yesterday-ish").ok());
  EXPECT_TRUE(shell::Prefs().SetString(LivesMgr::EndFreeLiveTimeKey, "soon").ok());
  LivesMgr& lives = Make();
  EXPECT_FALSE(shell::Prefs().HasKey(LivesMgr::EndFreeLiveTimeKey));
  EXPECT_EQ(lives.GetLives(), 3);
  EXPECT_EQ(Clock(), LivesMgr::FormatTime(Now()));  // counting again from now
  EXPECT_DOUBLE_EQ(*lives.TimeUntilNextLife(), 15.0);
  Advance(15);
  lives.UpdateLivesBasedOnTime();
  EXPECT_EQ(lives.GetLives(), 4);
}

// Differs from a period that runs out normally, which refills to 5. Here 5 - 2 = 3 must remain, or
// a corrupt value would hand out free lives.
TEST_F(Lives, AnUnreadableEndOfAnUnlimitedPeriodEndsItWithoutRefilling) {
  LivesMgr& lives = Make();
  lives.LoseLife();
  lives.LoseLife();
  EXPECT_TRUE(shell::Prefs().SetString(LivesMgr::EndFreeLiveTimeKey, "soon").ok());
  EXPECT_FALSE(lives.IsFreeHeartTime());
  EXPECT_EQ(lives.GetLives(), 3);
  EXPECT_FALSE(shell::Prefs().HasKey(LivesMgr::EndFreeLiveTimeKey));
}

// A start 90 minutes ahead would make the elapsed time negative, so it is replaced by the current
// time and the lives are left alone.
TEST_F(Lives, AClockInTheFutureRestartsFromNow) {
  EXPECT_TRUE(shell::Prefs().SetInt(LivesMgr::LivesKey, 3).ok());
  EXPECT_TRUE(shell::Prefs()
                  .SetString(LivesMgr::RestoreStartTimeKey, LivesMgr::FormatTime(Now().AddMinutes(90)))
                  .ok());
  LivesMgr& lives = Make();
  EXPECT_EQ(lives.GetLives(), 3);
  EXPECT_EQ(Clock(), LivesMgr::FormatTime(Now()));
}

TEST_F(Lives, WritesClampAndAnnounce) {
  LivesMgr& lives = Make();
  int changes = 0;
  const auto token = LivesMgr::OnLivesChanged.Subscribe([&] { ++changes; });
  // 9 is clamped to 5, which equals the current count, so no event is raised.
  lives.SetLives(9);
  EXPECT_EQ(changes, 0);  // already at the maximum
  // -3 is clamped to 0; going from 5 to 0 is one write and raises one event.
  lives.SetLives(-3);
  EXPECT_EQ(lives.GetLives(), 0);
  EXPECT_EQ(changes, 1);
  // The event is static and outlives this test, while the callback refers to the local counter, so
  // it must be removed before returning.
  LivesMgr::OnLivesChanged.Unsubscribe(token);
}

// The wait is 15 minutes less the time elapsed: 15 - 6.5 = 8.5. An empty result stands for no
// countdown to show, whether lives are full, one is due or the start lies ahead.
TEST_F(Lives, TheWaitForTheNextLifeFollowsTheClock) {
  LivesMgr& lives = Make();
  EXPECT_FALSE(lives.TimeUntilNextLife());  // full
  lives.LoseLife();
  EXPECT_DOUBLE_EQ(*lives.TimeUntilNextLife(), 15.0);
  Advance(6.5);
  EXPECT_DOUBLE_EQ(*lives.TimeUntilNextLife(), 8.5);
  Advance(8.5);
  EXPECT_FALSE(lives.TimeUntilNextLife());             // due: the next check gives it back
  // The start was 15 minutes ago; after going back 60 it lies 45 minutes in the future.
  clock->Advance(engine::TimeSpan::FromMinutes(-60));  // the device's time went back
  EXPECT_FALSE(lives.TimeUntilNextLife());
  lives.UpdateLivesBasedOnTime();
  EXPECT_EQ(Clock(), LivesMgr::FormatTime(Now()));  // counting again from now
  EXPECT_DOUBLE_EQ(*lives.TimeUntilNextLife(), 15.0);
}

// Corrupts the saved start while the manager is already running, once before asking for the wait
// and once before the timed update. Each time the count stays at 3 and a new interval begins.
TEST_F(Lives, AClockThatBecomesUnreadableRestartsFromNowAndKeepsTheLives) {
  LivesMgr& lives = Make();
  lives.LoseLife();
  lives.LoseLife();
  Advance(10);
  EXPECT_TRUE(shell::Prefs().SetString(LivesMgr::RestoreStartTimeKey, "31/31/31 99:99").ok());
  EXPECT_FALSE(lives.TimeUntilNextLife());
  EXPECT_EQ(lives.GetLives(), 3);
  EXPECT_EQ(Clock(), LivesMgr::FormatTime(Now()));
  EXPECT_DOUBLE_EQ(*lives.TimeUntilNextLife(), 15.0);
  // Moves on so that a restart from now can be told apart from the start saved a moment earlier.
  Advance(5);
  EXPECT_TRUE(shell::Prefs().SetString(LivesMgr::RestoreStartTimeKey, "never").ok());
  lives.UpdateLivesBasedOnTime();
  EXPECT_EQ(lives.GetLives(), 3);
  EXPECT_EQ(Clock(), LivesMgr::FormatTime(Now()));
  Advance(15);
  lives.UpdateLivesBasedOnTime();
  EXPECT_EQ(lives.GetLives(), 4);
}

TEST_F(Lives, AnUnlimitedPeriodFillsTheLivesAndASecondOneAddsToIt) {
  LivesMgr& lives = Make();
  lives.LoseLife();
  lives.LoseLife();
  lives.StartFreeHeartTime(60);
  EXPECT_EQ(lives.GetLives(), 5);
  EXPECT_EQ(Clock(), "");
  EXPECT_TRUE(lives.IsFreeHeartTime());
  Advance(10);
  lives.StartFreeHeartTime(30);  // bought while the first still runs
  // After 10 of 60 minutes, 50 remain; adding 30 puts the end 80 minutes from now.
  EXPECT_EQ(shell::Prefs().GetString(LivesMgr::EndFreeLiveTimeKey),
            LivesMgr::FormatTime(Now().AddMinutes(80)));
  // 79 of the 80 minutes leave the period running; 2 more pass its end by one minute.
  Advance(79);
  EXPECT_TRUE(lives.IsFreeHeartTime());
  Advance(2);
  EXPECT_FALSE(lives.IsFreeHeartTime());
  // After the end, a new period starts from now.
  lives.StartFreeHeartTime(15);
  EXPECT_EQ(shell::Prefs().GetString(LivesMgr::EndFreeLiveTimeKey),
            LivesMgr::FormatTime(Now().AddMinutes(15)));
}

// Buying lives, with a wallet, a shop and the publisher's analytics.
class BuyingLives : public Lives {
 protected:
  // The base set-up runs first so that the clock and preferences are ready before the wallet and
  // shop are initialised. The shop gets its panel and button before Init.
  void SetUp() override {
    Lives::SetUp();
    platform::PublisherSdk::Install(
        std::make_unique<platform::PublisherSdk>(platform::PublisherSdkSettings{}));
    wallet = &world.CreateObject("ResourcesMgr").AddComponent<shell::ResourcesMgr>();
    wallet->Init();
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = shell::SceneKit::Panel(world, "Shop", canvas.transform());
    closeButton = &shell::SceneKit::Button(world, "Close", panel.transform(), "X");
    shop = &world.CreateObject("ShopMgr").AddComponent<ShopMgr>();
    shop->shopPanel = static_cast<engine::RectTransform*>(&panel.transform());
    shop->closeButton = &closeButton->gameObject();
    shop->Init();
  }
  // Undoes the set-up in reverse: the process-wide SDK instance is removed first, then the clock.
  void TearDown() override {
    platform::PublisherSdk::Install(nullptr);
    Lives::TearDown();
  }
  int Coins() const { return wallet->Get(shell::ResourceType::Coins); }
  int ShopOpenings() const { return shell::Prefs().GetInt("OpenShopKey", 0); }

  // Plain pointers to objects created in the world, valid only as long as the world keeps them.
  shell::ResourcesMgr* wallet = nullptr;
  ShopMgr* shop = nullptr;
  engine::Button* closeButton = nullptr;
};

// Three missing lives cost 3 x 15 = 45, so 100 coins become 55. The analytics record must carry
// the total, not the price of one life.
TEST_F(BuyingLives, MissingLivesCostFifteenCoinsEach) {
  LivesMgr& lives = Make();
  EXPECT_TRUE(wallet->Set(shell::ResourceType::Coins, 100).ok());
  for (int i = 0; i < 3; ++i) lives.LoseLife();
  EXPECT_TRUE(lives.BuyLives());
  EXPECT_EQ(Coins(), 55);
  EXPECT_EQ(lives.GetLives(), 5);
  EXPECT_EQ(Clock(), "");
  const auto records = platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction");
  // Stops the test here on a wrong count, since the next line reads the first record.
  ASSERT_EQ(records.size(), 1u);
  const std::string record = records[0].dump();
  for (const char* part : {"\"buy_lives\"", "\"Coin\"", "45"})
    EXPECT_NE(record.find(part), std::string::npos) << part;
  EXPECT_FALSE(lives.BuyLives());  // full: nothing to buy
  EXPECT_EQ(Coins(), 55);
  EXPECT_FALSE(shop->IsOpen());
}

// Two lives cost 30 and only 10 coins are there. The refused purchase leaves a retry for when the
// shop closes, and that retry must not open the shop again, or the player could never leave it.
TEST_F(BuyingLives, TooFewCoinsOpenTheShopOnceAndClosingItTriesOnceMore) {
  LivesMgr& lives = Make();
  EXPECT_TRUE(wallet->Set(shell::ResourceType::Coins, 10).ok());
  lives.LoseLife();
  lives.LoseLife();  // 30 coins
  EXPECT_FALSE(lives.BuyLives());
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_TRUE(closeButton->gameObject().activeSelf());
  EXPECT_EQ(ShopOpenings(), 1);
  closeButton->onClick.Invoke();  // still short: the purchase fails, the shop stays shut
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_EQ(ShopOpenings(), 1);
  EXPECT_EQ(lives.GetLives(), 3);
  EXPECT_EQ(Coins(), 10);
  // Gives the slide-out time to finish, since the panel stays active until then.
  world.RunFor(1.0f, 60);
  EXPECT_FALSE(shop->shopPanel->gameObject().activeSelf());
}

// The purchase is refused at 0 coins but completes on closing: 100 - 15 = 85, without a second
// call to BuyLives.
TEST_F(BuyingLives, CoinsBoughtInTheShopPayForTheLivesWhenItCloses) {
  LivesMgr& lives = Make();
  EXPECT_TRUE(wallet->Set(shell::ResourceType::Coins, 0).ok());
  lives.LoseLife();
  EXPECT_FALSE(lives.BuyLives());
  EXPECT_TRUE(wallet->Add(shell::ResourceType::Coins, 100).ok());  // a coin pack
  closeButton->onClick.Invoke();
  EXPECT_EQ(lives.GetLives(), 5);
  EXPECT_EQ(Coins(), 85);
  EXPECT_FALSE(shop->IsOpen());
}

}  // namespace
}  // namespace economy
