/*
 * Drives the store service by hand through Tick and checks which answers its listener gets, in
 * which order, and how prices are looked up in the catalogue. Verdicts turns the callbacks into
 * lines of text, so a whole run can be compared with one list. Purchases are settled either by a
 * script set beforehand or by pressing buy or cancel on the confirmation. No real time has to
 * pass: the tests count frames of 1/60 second.
 */
#include "engine/core/Resources.h"
#include "platform/StoreService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// pack.b has a price only in en-US, pack.a also in French, which the fallback test uses.
StoreCatalogue TwoProducts() {
  return StoreCatalogue({{"pack.a", "Consumable", {{"en-US", "$0.99"}, {"fr-FR", "1,09 €"}}},
                         {"pack.b", "Consumable", {{"en-US", "$4.99"}}}});
}

// The store's answers as text, in arrival order.
struct Verdicts {
  std::vector<std::string> lines;
  std::vector<std::string> transactions;  // of the purchases, in order
  // The callbacks hold a pointer to this object, so it must stay in place for as long as the store
  // may call them.
  StoreListener Listener() {
    return {
        [this](bool ok, const std::string&) { lines.push_back(ok ? "init ok" : "init failed"); },
        [this](const std::string& id, const std::string& transaction) {
          lines.push_back("bought " + id);
          transactions.push_back(transaction);
        },
        [this](PurchaseFailureReason reason, const std::optional<std::string>& id, const std::string&) {
          lines.push_back("failed " + std::to_string(static_cast<int>(reason)) + " " + id.value_or("<none>"));
        }};
  }
};

class StoreFlow : public ::testing::Test {
 protected:
  StoreFlow() : store(TwoProducts(), "en-US", 0.5f) {
    store.SetListener(verdicts.Listener());
    // 40 frames are about 0.67 seconds, past the 0.5 second opening delay, so the store is open;
    // the "init ok" line is then dropped to leave the tests an empty list.
    Frames(40);
    verdicts.lines.clear();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) store.Tick(1.0f / 60.0f);
  }

  Verdicts verdicts;
  StoreService store;
};

TEST_F(StoreFlow, ScriptedVerdicts) {
  struct Case {
    PurchaseScript script;
    std::vector<std::string> expected;
  };
  const int cancelled = static_cast<int>(PurchaseFailureReason::UserCancelled);
  const int declined = static_cast<int>(PurchaseFailureReason::PaymentDeclined);
  const int unknown = static_cast<int>(PurchaseFailureReason::Unknown);
  const std::vector<Case> cases{
      {PurchaseScript::Approve, {"bought pack.a"}},
      {PurchaseScript::Decline, {"failed " + std::to_string(declined) + " pack.a"}},
      {PurchaseScript::Cancel, {"failed " + std::to_string(cancelled) + " pack.a"}},
      {PurchaseScript::MissingProductInfo, {"failed " + std::to_string(unknown) + " <none>"}},
      {PurchaseScript::NoAnswer, {}},
  };
  for (const auto& c : cases) {
    verdicts.lines.clear();
    store.Script(c.script);
    store.Purchase("pack.a");
    // 600 frames are ten seconds, long enough to show that NoAnswer stays silent.
    Frames(600);
    EXPECT_EQ(verdicts.lines, c.expected) << static_cast<int>(c.script);
    EXPECT_FALSE(store.Confirmation().has_value());
  }
}

TEST_F(StoreFlow, ConfirmationWaitsForBuyOrCancel) {
  store.Purchase("pack.a");
  Frames(120);
  ASSERT_TRUE(store.Confirmation().has_value());
  EXPECT_EQ(store.Confirmation()->priceText, "$0.99");
  EXPECT_TRUE(verdicts.lines.empty());
  store.PressBuy();
  // The second press finds nothing left to buy and must not add a second verdict.
  store.PressBuy();
  Frames(1);
  EXPECT_EQ(verdicts.lines, std::vector<std::string>{"bought pack.a"});

  verdicts.lines.clear();
  store.Purchase("pack.b");
  store.PressCancel();
  Frames(1);
  EXPECT_EQ(verdicts.lines.size(), 1u);
  // A result of 0 from rfind at position 0 means the line starts with "failed"; the reason is left
  // open.
  EXPECT_EQ(verdicts.lines[0].rfind("failed", 0), 0u);
}

TEST_F(StoreFlow, SameProductTwiceGetsOneVerdictOtherProductsQueue) {
  store.Purchase("pack.a");
  store.Purchase("pack.a");
  store.Purchase("pack.b");
  EXPECT_EQ(store.Confirmation()->productId, "pack.a");
  store.PressBuy();
  Frames(1);
  // The repeated pack.a adds no confirmation of its own: after one press pack.b is next.
  EXPECT_EQ(store.Confirmation()->productId, "pack.b");
  store.PressBuy();
  Frames(1);
  EXPECT_EQ(verdicts.lines, (std::vector<std::string>{"bought pack.a", "bought pack.b"}));
}

TEST_F(StoreFlow, EveryPaymentHasItsOwnTransactionIdAlsoInAnotherRun) {
  for (int i = 0; i < 3; ++i) {
    store.Script(PurchaseScript::Approve);
    store.Purchase(i == 1 ? "pack.b" : "pack.a");
    Frames(2);
  }
  // A second service stands for the next start of the game; it buys pack.a again, so ids that
  // merely count up from the same start would collide here.
  StoreService nextRun(TwoProducts(), "en-US", 0.5f);
  Verdicts later;
  nextRun.SetListener(later.Listener());
  for (int i = 0; i < 40; ++i) nextRun.Tick(1.0f / 60.0f);
  nextRun.Script(PurchaseScript::Approve);
  nextRun.Purchase("pack.a");
  for (int i = 0; i < 2; ++i) nextRun.Tick(1.0f / 60.0f);

  std::vector<std::string> ids = verdicts.transactions;
  ids.insert(ids.end(), later.transactions.begin(), later.transactions.end());
  ASSERT_EQ(ids.size(), 4u);
  // Compares each id with those before it, six pairs for the four ids.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_FALSE(ids[i].empty());
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
  }
}

TEST_F(StoreFlow, UnknownProductFailsWithItsId) {
  store.Purchase("pack.zzz");
  Frames(1);
  EXPECT_EQ(verdicts.lines,
            std::vector<std::string>{
                "failed " + std::to_string(static_cast<int>(PurchaseFailureReason::ProductUnavailable)) +
                " pack.zzz"});
}

TEST(StoreInit, AnswersAfterTheDelayAndFailureKeepsStoreShut) {
  StoreService store(TwoProducts(), "en-US", 0.5f);
  store.ScriptInitialization(false);
  Verdicts verdicts;
  store.SetListener(verdicts.Listener());
  // 20 frames are about 0.33 seconds, still inside the delay; 20 more pass it.
  for (int i = 0; i < 20; ++i) store.Tick(1.0f / 60.0f);
  EXPECT_TRUE(verdicts.lines.empty());
  for (int i = 0; i < 20; ++i) store.Tick(1.0f / 60.0f);
  EXPECT_EQ(verdicts.lines, std::vector<std::string>{"init failed"});
  store.Purchase("pack.a");
  store.Tick(0.01f);
  // A purchase in a store that failed to open still gets an answer, but no confirmation.
  EXPECT_EQ(verdicts.lines.size(), 2u);
  EXPECT_FALSE(store.Confirmation().has_value());
}

TEST(StoreCatalogueTest, PriceTextFallsBackByLanguageThenDefault) {
  const StoreCatalogue catalogue = TwoProducts();
  EXPECT_EQ(catalogue.PriceText("pack.a", "fr-FR"), "1,09 €");
  // fr-CA has no price of its own and takes the one of fr-FR, the same language; ja-JP finds no
  // match and takes en-US.
  EXPECT_EQ(catalogue.PriceText("pack.a", "fr-CA"), "1,09 €");
  EXPECT_EQ(catalogue.PriceText("pack.a", "ja-JP"), "$0.99");
  EXPECT_EQ(catalogue.PriceText("nothing", "en-US"), "");
}

TEST(StoreCatalogueTest, ShippedCatalogueListsEveryProductInEveryLocale) {
  std::string error;
  const auto catalogue = StoreCatalogue::Load(engine::Resources::Root() / "store.json", &error);
  ASSERT_TRUE(error.empty()) << error;
  std::vector<std::string> ids;
  for (int i = 1; i <= 6; ++i) ids.push_back("com.morvadelquist.glimbora.product_" + std::to_string(i));
  for (const char* id : {"small_pack", "big_pack", "piggybank"})
    ids.push_back(std::string("com.morvadelquist.glimbora.") + id);
  for (const auto& id : ids) {
    const StoreProduct* product = catalogue.Find(id);
    ASSERT_NE(product, nullptr) << id;
    // The first product sets the number of prices the others must have.
    EXPECT_EQ(product->prices.size(), catalogue.Products().front().prices.size()) << id;
    for (const auto& [locale, text] : product->prices) EXPECT_FALSE(text.empty()) << id << " " << locale;
  }
}

TEST(StoreCatalogueTest, UnreadableFileGivesEmptyCatalogueAndReason) {
  std::string error;
  // A failed load does not throw here: it returns no products and writes the reason.
  const auto catalogue = StoreCatalogue::Load("no/such/store.json", &error);
  EXPECT_TRUE(catalogue.Products().empty());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
