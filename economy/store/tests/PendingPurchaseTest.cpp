#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/store/tests/StoreFixture.h"
#include "platform/PurchaseScript.h"

namespace economy::testing {
namespace {

using platform::PurchaseScript;

// The store's verdicts handed straight to the service, so that each rule
// shows on its own; the stand-in is told to stay silent.
class Pending : public Store {
 protected:
  void SetUp() override {
    Store::SetUp();
    OpenStore();
  }
  // A purchase whose answers are noted under `name`.
  void Buy(const std::string& productId, const std::string& name) {
    StoreStandIn().Script(PurchaseScript::NoAnswer);
    service->PurchaseIAP([this, name](bool ok) { heard.push_back(name + (ok ? " yes" : " no")); }, productId);
    Run(0.1f);
  }
  static shell::ProductReceivedInfo Product(const std::string& id, const std::string& transaction = "T0") {
    return {id, "", transaction};
  }
  void Complete(const std::string& id, const std::string& transaction) {
    EXPECT_TRUE(service->OnPurchaseComplete(Product(id, transaction), {}));
  }
  void Fail(const std::optional<shell::ProductReceivedInfo>& product) {
    service->OnPurchaseFailure(shell::PurchaseFailureReason::UserCancelled, product, "cancelled");
  }

  std::vector<std::string> heard;
};

TEST_F(Pending, OneVerdictSettlesOnePurchase) {
  Buy(Pack1, "first");
  Buy(Pack1, "second");  // the first, never answered, gives way
  EXPECT_EQ(heard, std::vector<std::string>{"first no"});
  Complete(Pack1, "T1");
  EXPECT_EQ(heard, (std::vector<std::string>{"first no", "second yes"}));
  EXPECT_EQ(service->PendingCount(), 0u);
  Complete(Pack1, "T2");  // a second payment: granted by the product's button, not by a stale caller
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(Coins(), 600);
}

TEST_F(Pending, AVerdictForOneProductLeavesTheOthersWaiting) {
  Buy(Pack1, "A");
  Buy(Pack3, "B");
  Complete(Pack3, "T1");
  EXPECT_EQ(heard, std::vector<std::string>{"B yes"});
  EXPECT_TRUE(service->IsPending(Pack1));
  Fail(Product(Pack1));
  EXPECT_EQ(heard, (std::vector<std::string>{"B yes", "A no"}));
  EXPECT_EQ(service->PendingCount(), 0u);
}

TEST_F(Pending, ACompletionNobodyWaitsForGrantsTheProductOnce) {
  Complete(Pack3, "T1");  // bought before a restart
  Run(0.1f);
  EXPECT_EQ(Coins(), 3100);
  EXPECT_EQ(Records().size(), 1u);
  Complete(Pack3, "T1");  // and delivered again
  EXPECT_EQ(Coins(), 3100);
  Complete("com.example.unknown", "T2");  // nothing sells it: logged, nothing granted
  service->OnPurchaseComplete(std::nullopt, {});
  EXPECT_EQ(Coins(), 3100);
}

// One payment is granted once, however often the store reports it and
// whether the game ran on in between or started again.
TEST_F(Store, OnePaymentReportedTwiceIsGrantedOnce) {
  OpenStore();
  StoreStandIn().Script(PurchaseScript::Approve);
  service->PurchaseIAP(Button(Pack1).purchaseCallback, Pack1);
  Run(0.2f);
  EXPECT_EQ(Coins(), 600);
  const auto reports = platform::PublisherSdk::Instance().Analytics().EventsNamed("purchase_complete");
  ASSERT_EQ(reports.size(), 1u);
  const shell::ProductReceivedInfo paid{Pack1, "", reports[0]["transactionId"].get<std::string>()};
  ASSERT_FALSE(paid.transactionId.empty());

  EXPECT_TRUE(service->OnPurchaseComplete(paid, {}));  // the same verdict delivered again
  Run(0.1f);
  EXPECT_EQ(Coins(), 600);

  // After a restart: a new service, the saved values kept.
  engine::Destroy(service->gameObject());
  Run(0.1f);
  service = &world.CreateObject("PurchaseService").AddComponent<PurchaseService>();
  OpenStore();
  EXPECT_TRUE(service->OnPurchaseComplete(paid, {}));
  Run(0.1f);
  EXPECT_EQ(Coins(), 600);
  EXPECT_EQ(Records().size(), 1u);

  // A second payment for the product is granted: it has its own id.
  StoreStandIn().Script(PurchaseScript::Approve);
  Button(Pack1).Btn()->onClick.Invoke();
  Run(0.2f);
  EXPECT_EQ(Coins(), 1100);
}

TEST_F(Pending, ACompletionWithoutATransactionIdGrantsNothing) {
  Buy(Pack1, "A");
  Complete(Pack1, "");
  EXPECT_EQ(heard, std::vector<std::string>{"A no"});
  Complete(Pack3, "");
  EXPECT_EQ(Coins(), 100);
}

TEST_F(Pending, EveryFailureHidesTheOverlay) {
  Buy(Pack1, "A");
  ASSERT_TRUE(OverlayShown());
  Fail(std::nullopt);  // names no product: settles nothing
  Run(0.6f);
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(service->IsPending(Pack1));
}

TEST_F(Store, AStoreThatCannotBeUsedAnswersFalse) {
  std::vector<bool> heard;
  // Not registered with the store: it stays silent.
  service->placeholder = shop->placeholder;
  service->PurchaseIAP([&](bool ok) { heard.push_back(ok); }, Pack1);
  Run(3.0f);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(OverlayShown());
  Run(2.1f);
  EXPECT_EQ(heard, std::vector<bool>{false});
  Run(0.6f);
  EXPECT_FALSE(OverlayShown());

  StoreStandIn().ScriptInitialization(false);
  service->Init();
  Run(1.0f);
  EXPECT_TRUE(service->IsIAPInitialized());
  EXPECT_FALSE(service->CanHandleIAP());
  service->PurchaseIAP([&](bool ok) { heard.push_back(ok); }, Pack1);
  Run(0.1f);
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
  EXPECT_EQ(Coins(), 100);
}

TEST_F(Store, APurchaseAskedForBeforeTheStoreIsReadyWaitsForIt) {
  std::vector<bool> heard;
  service->Init();
  StoreStandIn().Script(PurchaseScript::Approve);
  service->PurchaseIAP([&](bool ok) { heard.push_back(ok); }, Pack1);  // 0.5 s before the store is ready
  Run(1.0f);
  EXPECT_EQ(heard, std::vector<bool>{true});
}

}  // namespace
}  // namespace economy::testing
