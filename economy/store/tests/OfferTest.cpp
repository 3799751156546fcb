/*
 * Takes one coin offer through showing, a cancelled purchase and an approved one, on a scene built
 * by hand on top of the Store fixture. The same buy button is pressed twice, which shows that a
 * cancelled purchase leaves the offer open for another try.
 */
#include <gtest/gtest.h>

#include "economy/store/OfferMgr.h"
#include "economy/store/tests/StoreFixture.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Culture.h"
#include "engine/ui/Label.h"
#include "platform/PurchaseScript.h"

namespace economy::testing {
namespace {

TEST_F(Store, AnOfferShowsItsPricesAndGrantsItsBundleOnlyWhenBought) {
  // The culture is shared state outside the fixture, so it is kept here and put back at the end.
  const engine::Culture before = engine::Culture::Current();
  engine::Culture::SetCurrent(engine::Culture::Invariant());  // a point before the cents
  OpenStore();
  engine::GameObject& screen = world.CreateUIObject("Offers");
  auto& offers = screen.AddComponent<OfferMgr>();
  engine::GameObject& panel = shell::SceneKit::Panel(world, "CoinOffer", screen.transform(), {900, 1200});
  auto& offer = panel.AddComponent<Offer>();
  offer.OfferId = Pack3;  // $4.99
  offer.DiscountPercent = 50;
  offer.CoinsCount = 2000;
  offer.HintCount = 3;
  offer.purchaseBtn = &shell::SceneKit::Button(world, "Buy", panel.transform(), "BUY");
  offer.closeBtn = &shell::SceneKit::Button(world, "Close", panel.transform(), "X");
  offer.priceText = &shell::SceneKit::Text(world, "Price", panel.transform(), "");
  offer.priceBeforeDiscountText = &shell::SceneKit::Text(world, "Before", panel.transform(), "");
  offers.CoinOffer = &offer;
  offers.Init();

  offers.ShowOffer(OfferType::Coin);
  EXPECT_EQ(offer.priceText->text(), "$4.99");
  // At 50 percent off, 4.99 / 0.5 gives 9.98, yet $9.99 is expected: the old price is not the bare
  // quotient.
  EXPECT_EQ(offer.priceBeforeDiscountText->text(), "$9.99");
  Run(1.0f);
  EXPECT_FLOAT_EQ(offer.closeBtn->transform().localScale().x, 0);  // not yet closable
  Run(1.5f);
  // The close button is still at scale 0 after 1 second and at full size by 2.5 seconds.
  EXPECT_FLOAT_EQ(offer.closeBtn->transform().localScale().x, 1);

  StoreStandIn().Script(platform::PurchaseScript::Cancel);
  offer.purchaseBtn->onClick.Invoke();
  Run(1.0f);
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(panel.activeSelf());

  StoreStandIn().Script(platform::PurchaseScript::Approve);
  offer.purchaseBtn->onClick.Invoke();
  Run(1.0f);
  // The wallet's 100 starting coins plus the offer's 2000.
  EXPECT_EQ(Coins(), 2100);
  EXPECT_EQ(Boosters("Hint"), 3);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(screen.activeSelf());  // the blocking screen lifts with it
  EXPECT_TRUE(Records().empty());     // offers send no records
  engine::Culture::SetCurrent(before);
}

}  // namespace
}  // namespace economy::testing
