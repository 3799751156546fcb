#include <gtest/gtest.h>

#include <memory>

#include "economy/piggybank/PiggyBankManager.h"
#include "economy/piggybank/PiggyBankUI.h"
#include "economy/store/PurchaseService.h"
#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/text/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "platform/PublisherSdk.h"
#include "shell/NavBarEvents.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace economy {
namespace {

constexpr std::int64_t Hour = engine::TimeSpan::TicksPerHour;

// The bank and its panel on a canvas with a wallet and the store stand-in,
// under a wall clock that moves only when told.
class PiggyBank : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::Set(clock);
    world.System<engine::Prefs>();
    platform::PublisherSdkSettings settings;
    settings.storeCatalogue = engine::Resources::Root() / "store.json";
    platform::PublisherSdk::Install(std::make_unique<platform::PublisherSdk>(settings));
    wallet = &world.CreateObject("ResourcesMgr").AddComponent<shell::ResourcesMgr>();
    wallet->Init();
    EXPECT_TRUE(wallet->Set(shell::ResourceType::Coins, 100).ok());
    store = &world.CreateObject("PurchaseService").AddComponent<PurchaseService>();
    store->Init();
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    parent = &canvas.transform();
    shell::NavBarEvents::BlockInput.Subscribe([this](const std::string&) { ++blocks; }, this);
    shell::NavBarEvents::UnblockInput.Subscribe([this](const std::string&) { --blocks; }, this);
  }
  void TearDown() override {
    shell::NavBarEvents::BlockInput.UnsubscribeOwner(this);
    shell::NavBarEvents::UnblockInput.UnsubscribeOwner(this);
    platform::PublisherSdk::Install(nullptr);
    engine::WallClock::Set(nullptr);
  }
  PiggyBankManager& Open() {
    bank = &PiggyBankManager::Build(world, *parent);
    bank->Init();
    return *bank;
  }
  void Run(float seconds) { world.RunFor(seconds, 60); }
  PiggyBankUI& Panel() const { return *bank->activeUI; }

  std::shared_ptr<engine::ManualWallClock> clock =
      std::make_shared<engine::ManualWallClock>(engine::DateTime(2024, 3, 1, 12).Ticks());
  engine::World world;
  engine::World::Scope scope{world};
  shell::ResourcesMgr* wallet = nullptr;
  PurchaseService* store = nullptr;
  engine::Transform* parent = nullptr;
  PiggyBankManager* bank = nullptr;
  int blocks = 0;
};

TEST_F(PiggyBank, ItFillsUpToTheMaximumAndIsClaimableFromHalfway) {
  Open();
  int full = 0;
  bank->onPiggyBankFull.Subscribe([&] { ++full; });
  bank->AddCoins(499);
  EXPECT_FALSE(bank->CanClaim());
  EXPECT_FALSE(Panel().claimButton->interactable());
  bank->AddCoins(1);
  EXPECT_TRUE(Panel().claimButton->interactable());
  EXPECT_EQ(Panel().coinsText->text(), "500/1000");
  bank->AddCoins(490);
  bank->AddCoins(80);
  EXPECT_EQ(bank->GetCurrentCoins(), 1000);
  EXPECT_TRUE(bank->IsFull());
  bank->AddCoins(80);
  EXPECT_EQ(bank->GetCurrentCoins(), 1000);
  EXPECT_EQ(full, 1);
  EXPECT_EQ(shell::Prefs().GetInt(PiggyBankManager::CoinsKey, 0), 1000);
}

TEST_F(PiggyBank, APeriodThatEndedWhileAwayEmptiesTheBank) {
  Open();
  bank->AddCoins(700);
  EXPECT_NEAR(bank->GetTimeRemaining(), 72.0, 1e-6);
  Run(1.5f);
  EXPECT_EQ(Panel().timerText->text(), "Time remaining: 3d 0h");
  engine::Destroy(bank->gameObject());
  engine::Destroy(Panel().gameObject());
  Run(0.1f);

  clock->Advance(engine::TimeSpan(73 * Hour));  // closed for longer than the period
  Open();
  EXPECT_EQ(bank->GetCurrentCoins(), 700);
  Run(1.1f);
  EXPECT_EQ(bank->GetCurrentCoins(), 0);
  EXPECT_NEAR(bank->GetTimeRemaining(), 72.0, 1e-6);
}

TEST_F(PiggyBank, AnUnreadableSavedEndStartsANewPeriod) {
  for (const char* saved : {"0", "garbage", "-5", "99999999999999999999999"}) {
    SCOPED_TRACE(saved);
    EXPECT_TRUE(shell::Prefs().SetString(PiggyBankManager::ExpirationTimeKey, saved).ok());
    PiggyBankManager& opened = Open();
    EXPECT_NEAR(opened.GetTimeRemaining(), 72.0, 1e-6);
    engine::Destroy(opened.gameObject());
    engine::Destroy(Panel().gameObject());
    Run(0.1f);
  }
}

TEST_F(PiggyBank, TheClaimPaysWhatTheBankHeld) {
  Run(1.0f);  // the store answers it is ready
  Open();
  bank->AddCoins(640);
  bank->ShowPiggyBankUI();
  EXPECT_EQ(blocks, 1);
  Panel().claimButton->onClick.Invoke();
  ASSERT_TRUE(Panel().IsConfirmationShown());
  EXPECT_EQ(Panel().iapCoinsText->text(), "Claim 640 coins");

  platform::PublisherSdk::Instance().Store().Script(platform::PurchaseScript::Cancel);
  Panel().confirmIAPButton->onClick.Invoke();
  Run(1.0f);
  EXPECT_EQ(bank->GetCurrentCoins(), 640);  // nothing changes on a cancelled purchase
  EXPECT_TRUE(Panel().IsConfirmationShown());

  platform::PublisherSdk::Instance().Store().Script(platform::PurchaseScript::Approve);
  Panel().confirmIAPButton->onClick.Invoke();
  Run(1.0f);
  EXPECT_EQ(wallet->Get(shell::ResourceType::Coins), 740);
  EXPECT_EQ(bank->GetCurrentCoins(), 0);
  EXPECT_EQ(Panel().coinsText->text(), "0/1000");
  EXPECT_FALSE(Panel().gameObject().activeSelf());
  EXPECT_EQ(blocks, 0);  // the navigation bar is free again
  const auto records = platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["nbUnits"], 640);
  EXPECT_EQ(records[0]["balance"], 740);
  EXPECT_EQ(records[0]["placement"], "open_piggy_bank");
}

TEST_F(PiggyBank, TheClaimPaysWhatTheBankHeldWhenThePurchaseStarted) {
  Run(1.0f);  // the store answers it is ready
  Open();
  bank->AddCoins(800);
  bank->ShowPiggyBankUI();
  Panel().claimButton->onClick.Invoke();
  Panel().confirmIAPButton->onClick.Invoke();  // the store's confirmation waits for the player
  Run(0.2f);
  ASSERT_TRUE(platform::PublisherSdk::Instance().Store().Confirmation());

  clock->Advance(engine::TimeSpan(73 * Hour));  // the period ends while the player decides
  Run(1.1f);
  EXPECT_EQ(bank->GetCurrentCoins(), 0);

  platform::PublisherSdk::Instance().Store().PressBuy();
  Run(0.2f);
  EXPECT_EQ(wallet->Get(shell::ResourceType::Coins), 900);
  EXPECT_EQ(bank->GetCurrentCoins(), 0);
  const auto records = platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["nbUnits"], 800);
  EXPECT_FALSE(shell::Prefs().HasKey(PiggyBankManager::ClaimKey));  // paid once
}

}  // namespace
}  // namespace economy
