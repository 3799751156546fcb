#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/store/tests/StoreFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/LogLevel.h"
#include "engine/storage/PrefsStore.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Label.h"
#include "platform/PurchaseScript.h"

namespace economy::testing {
namespace {

using platform::PurchaseScript;

// The whole way of a coin pack: the button, the waiting overlay, the store's
// confirmation, its verdict, the wallet and the records.
TEST_F(Store, ACoinPackIsGrantedOnlyWhenTheStoreApproves) {
  OpenStore();
  EXPECT_EQ(Button(Pack1).price->text(), "$0.99");
  enum class Answer { Buy, Cancel, Decline, Silence };
  const struct {
    Answer answer;
    int coinsAdded;
    std::size_t records;
    bool overlayAfter;
  } cases[] = {
      {Answer::Buy, 500, 1, false},
      {Answer::Cancel, 0, 0, false},
      {Answer::Decline, 0, 0, false},
      {Answer::Silence, 0, 0, true},  // the store never answers: still waiting
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    if (c.answer == Answer::Decline) StoreStandIn().Script(PurchaseScript::Decline);
    if (c.answer == Answer::Silence) StoreStandIn().Script(PurchaseScript::NoAnswer);
    const int before = Coins();
    const std::size_t recordsBefore = Records().size();
    Button(Pack1).Btn()->onClick.Invoke();
    EXPECT_TRUE(OverlayShown());
    Run(0.2f);
    if (c.answer == Answer::Buy || c.answer == Answer::Cancel) {
      ASSERT_TRUE(StoreStandIn().Confirmation().has_value());  // the store's panel asks the player
      EXPECT_EQ(StoreStandIn().Confirmation()->productId, Pack1);
      EXPECT_EQ(Coins(), before);
      c.answer == Answer::Buy ? StoreStandIn().PressBuy() : StoreStandIn().PressCancel();
    }
    Run(1.0f);
    EXPECT_EQ(Coins(), before + c.coinsAdded);
    ASSERT_EQ(Records().size(), recordsBefore + c.records);
    EXPECT_EQ(OverlayShown(), c.overlayAfter);
    EXPECT_EQ(service->IsPending(Pack1), c.answer == Answer::Silence);
  }
  const nlohmann::json record = Records().front();
  EXPECT_EQ(record["item"]["itemName"], "Coin");
  EXPECT_EQ(record["item"]["itemType"], "soft_currency");
  EXPECT_EQ(record["nbUnits"], 500);
  EXPECT_EQ(record["transactionType"], "In");
  EXPECT_EQ(record["level"], "1");
  EXPECT_EQ(record["unitCost"], 0);
  EXPECT_EQ(record["currencyUsed"], "hard_currency");
  EXPECT_EQ(record["balance"], 600);
  EXPECT_EQ(record["placement"], "shop_coin_pack_1");
  EXPECT_EQ(shell::Prefs().GetInt("IsPayerUser", 0), 1);

  // Asking again for the unanswered product replaces the dead purchase.
  Button(Pack1).Btn()->onClick.Invoke();
  Run(0.2f);
  StoreStandIn().PressBuy();
  Run(1.0f);
  EXPECT_EQ(Coins(), 1100);
  EXPECT_FALSE(service->IsPending(Pack1));
  EXPECT_FALSE(OverlayShown());
}

TEST_F(Store, APackGrantsEachKindAndReportsItInOrder) {
  OpenStore();
  StoreStandIn().Script(PurchaseScript::Approve);
  Button(BigPack).Btn()->onClick.Invoke();
  Run(1.0f);
  EXPECT_EQ(Coins(), 8100);
  for (const char* id : {"Block", "Move", "Hint", "Shuffle"}) EXPECT_EQ(Boosters(id), 5) << id;
  EXPECT_TRUE(lives->IsFreeHeartTime());
  const auto records = Records();
  ASSERT_EQ(records.size(), 5u);
  const char* order[] = {"Coin", "BoosterBlock", "BoosterAdditionalMove", "BoosterHint", "BoosterShuffle"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(records[i]["item"]["itemName"], order[i]);
    EXPECT_EQ(records[i]["placement"], "shop_great_pack");
  }
  EXPECT_EQ(records[1]["item"]["itemType"], "consumable");
  EXPECT_EQ(records[1]["balance"], 5);
  EXPECT_FALSE(shell::Prefs().HasKey(std::string("first_") + BigPack));  // the bonus switch is off
}

TEST_F(Store, TheFirstPurchaseBonusDoublesTheCoinsOncePerProduct) {
  root->IsBonusOnFirstPurchaseEnabled = true;
  OpenStore();
  IAPButton& pack = Button(Pack1);
  ASSERT_TRUE(pack.bonusPanel->activeSelf());
  EXPECT_EQ(pack.bonusText->text(), "+$500");
  EXPECT_TRUE(Button(Pack3).bonusPanel->activeSelf());
  StoreStandIn().Script(PurchaseScript::Approve);
  pack.Btn()->onClick.Invoke();
  Run(1.0f);
  EXPECT_EQ(Coins(), 1100);
  EXPECT_FALSE(pack.bonusPanel->activeSelf());
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0]["nbUnits"], 500);  // the pack's count, not the doubled one
  EXPECT_EQ(Records()[0]["balance"], 1100);
  EXPECT_EQ(shell::Prefs().GetInt(std::string("first_") + Pack1, 0), 1);

  StoreStandIn().Script(PurchaseScript::Approve);
  pack.Btn()->onClick.Invoke();
  Run(1.0f);
  EXPECT_EQ(Coins(), 1600);
  EXPECT_TRUE(Button(Pack3).bonusPanel->activeSelf());  // each product has its own first purchase
}

// The bonus is spent with the coins it doubled: once they are granted, the
// flag is on disk too, so a crash cannot give the bonus again.
TEST_F(Store, TheFirstPurchaseFlagIsSavedWithTheGrant) {
  const TempFolder folder;
  auto opened = engine::PrefsStore::Open(folder.path() / "prefs.db");
  ASSERT_TRUE(opened.ok());
  engine::Prefs::Current().Use(std::move(opened).value(), nullptr);
  root->IsBonusOnFirstPurchaseEnabled = true;
  OpenStore();
  Button(Pack1).purchaseCallback(true);  // the grant on its own, without the purchase service's save
  ASSERT_EQ(Coins(), 1100);
  auto onDisk = engine::PrefsStore::Open(folder.path() / "prefs.db");
  ASSERT_TRUE(onDisk.ok());
  EXPECT_EQ(onDisk.value()->GetInt(std::string("first_") + Pack1, 0), 1);
}

// Paid coins the wallet refuses are named in the log, and the bonus they
// would have doubled stays owed.
TEST_F(Store, PaidCoinsTheWalletRefusesAreReportedAndKeepTheBonusOwed) {
  root->IsBonusOnFirstPurchaseEnabled = true;
  OpenStore();
  engine::LogCapture log;
  engine::Prefs::Current().Secure().SimulateFailure(true);
  Button(Pack1).purchaseCallback(true);
  engine::Prefs::Current().Secure().SimulateFailure(false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Paid 1000 Coins of " + Pack1 + " not granted"));
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(shell::Prefs().HasKey(std::string("first_") + Pack1));
  EXPECT_TRUE(Button(Pack1).bonusPanel->activeSelf());
}

TEST_F(Store, WithTheBonusOffTheBadgeNeverShows) {
  OpenStore();
  for (const auto& button : shop->buttons) EXPECT_FALSE(button->bonusPanel->activeSelf());
}

}  // namespace
}  // namespace economy::testing
