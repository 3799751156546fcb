/*
 * Follows the paid revive offer from opening to closing: the warnings it shows, its timing, the
 * payment and its analytics event, the detour through the shop, and the life that a skip or a
 * timeout costs. Tests set level, streaks, coins and price first, call Show, then step time and
 * read the offer's fills, alphas and positions directly. The timeline they rely on is a fade until
 * 0.5 s, the panel's rise until 1 s and an 8 s countdown until 9 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/results/RetryLvlMgr.h"
#include "match/results/tests/ResultsFixture.h"
#include "shell/analytics/AnalyticsHelper.h"

namespace match {
namespace {

class ReviveOffer : public testing::ResultsScene {
 protected:
  void SetUp() override {
    ResultsScene::SetUp();
    // Set before Build, which already takes the price over into the offer.
    root->GameSettings.RevivePrice = 120;
    offer = &RetryLvlMgr::Build(world, *canvas);
    // The coins-used total is static, so it has to be cleared for each test.
    shell::AnalyticsHelper::Reset();
    AtLevel(5);
  }

  bool Open() const { return offer->IsOpened(); }
  bool Shown() const { return offer->gameObject().activeSelf(); }
  float Countdown() const { return offer->fillAmount->fillAmount(); }
  float PanelY() const { return offer->panelRect->anchoredPosition().y; }
  // Row 1 is the booster warning and row 2 the gold one; row 0 shows in every case tested.
  bool Warning(std::size_t row) const { return offer->loseItems[row]->gameObject().activeSelf(); }
  // Runs until the offer has closed, at most `seconds`; the time it took.
  float RunUntilClosed(float seconds) {
    float t = 0;
    // Time is counted in whole frames of 1/60 s, hence the tolerances of two or three frames at
    // the callers. An offer that never closes gives about `seconds`.
    for (; t < seconds && Open(); t += 1 / Fps) Step();
    return t;
  }

  RetryLvlMgr* offer = nullptr;
};

TEST_F(ReviveOffer, ItIsBuiltHiddenWithThePriceOfTheScene) {
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Open());
  EXPECT_EQ(offer->retryPrice, 120);
  root->GameSettings.RevivePrice = 90;
  // Init picks up the changed price and Show then writes it on the button.
  offer->Init();
  offer->Show();
  EXPECT_EQ(offer->retryPriceText->text(), "90");
}

TEST_F(ReviveOffer, TheWarningsSayWhatTheLossWillCost) {
  struct Case {
    int level, goldStreak, boosterStreak;
    bool goldWarning;
    std::string goldText;
    bool boosterWarning;
    float fill, blockAlpha;
  };
  // Each threshold has a case on either side: gold needs level 11 and a streak of 2, boosters
  // level 21 and a streak of 5. The fill is the streak out of ten, capped at 1: 5 gives 0.5 and 12
  // gives 1.
  const std::vector<Case> cases = {
      {10, 3, 0, false, "", false, 0, 0},  // the gold warning starts at level 11
      {11, 2, 0, true, "X2", false, 0, 0},       {11, 1, 0, false, "", false, 0, 0},
      {20, 0, 10, false, "", false, 0, 0},  // the booster warning starts at level 21
      {21, 0, 4, false, "", false, 0, 0},        {21, 0, 5, false, "", true, 0.5f, 0.1f},
      {21, 3, 12, true, "X3", true, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", gold " + std::to_string(c.goldStreak) +
                 ", boosters " + std::to_string(c.boosterStreak));
    AtLevel(c.level);
    gold->SetStreak(c.goldStreak);
    boosters->SetStreak(c.boosterStreak);
    offer->Show();
    EXPECT_TRUE(Warning(0));
    EXPECT_EQ(Warning(2), c.goldWarning);
    // Texts and fills are compared only for a row that shows, since a hidden row has nothing to
    // promise.
    if (c.goldWarning) {
      EXPECT_EQ(offer->goldStreakTxt->text(), c.goldText);
    }
    EXPECT_EQ(Warning(1), c.boosterWarning);
    if (c.boosterWarning) {
      EXPECT_FLOAT_EQ(offer->boosterStreak->fillAmount(), c.fill);
      EXPECT_FLOAT_EQ(offer->moveCanvas->alpha(), 1.0f);
      EXPECT_FLOAT_EQ(offer->blockCanvas->alpha(), c.blockAlpha);
    }
    // This way of closing fits into 0.6 s, unlike the 2.5 s after a lost life, and has to be over
    // before the next case calls Show.
    offer->Hide(false);
    Run(0.6f);
    ASSERT_FALSE(Open());
  }
}

TEST_F(ReviveOffer, ItFadesInAndRunsOutNineSecondsAfterOpeningCostingALife) {
  offer->Show();
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Open());
  EXPECT_FLOAT_EQ(offer->thisCanvasGroup->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(PanelY(), -3000.0f);
  Run(0.45f);
  EXPECT_NEAR(offer->thisCanvasGroup->alpha(), 1.0f, 0.1f);
  EXPECT_FLOAT_EQ(PanelY(), -3000.0f);  // the panel waits for the fade
  Run(0.05f);
  // 1.05 s in all: the panel starts at 0.5 s, once the fade is done, and arrives at about 1 s.
  Run(0.55f);
  EXPECT_NEAR(PanelY(), 0.0f, 1e-3f);
  EXPECT_NEAR(Countdown(), 1.0f, 0.01f);  // the countdown starts a second after opening
  Run(4.0f);                              // 5.05 s: a little over half of the 8 s gone
  EXPECT_NEAR(Countdown(), 1.0f - 4.05f / 8.0f, 0.01f);
  Run(3.9f);  // 8.95 s
  EXPECT_TRUE(Open());
  EXPECT_EQ(lives->GetLives(), 5);
  // Steps single frames, at most 10 (about 0.17 s), from 8.95 s across the 9 s mark. Stopping on
  // the frame that takes the life lets the closing time below be measured from there.
  for (int frame = 0; frame < 10 && lives->GetLives() == 5; ++frame) Step();
  EXPECT_EQ(lives->GetLives(), 4);
  EXPECT_TRUE(Open());  // the warnings fade, then the panel goes: 2.5 s
  EXPECT_NEAR(RunUntilClosed(3), 2.5f, 0.04f);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(offer->RetryActivated);
  EXPECT_EQ(lives->GetLives(), 4);
}

TEST_F(ReviveOffer, PayingContinuesTheMatchAndReportsTheCoins) {
  AtLevel(14);
  SetCoins(500);
  offer->Show();
  // The panel begins at -3000 and is in place after about a second, so the button can be pressed
  // by now.
  Run(2);
  ASSERT_TRUE(Press("PLAY ON"));
  EXPECT_EQ(Coins(), 380);
  EXPECT_TRUE(offer->RetryActivated);
  EXPECT_EQ(shell::AnalyticsHelper::GetCoinsUsed(), 120);
  const auto events = Sdk().Analytics().EventsNamed("item_transaction");
  ASSERT_EQ(events.size(), 1u);
  const auto& paid = events.front();
  EXPECT_EQ(paid["item"]["itemName"], "Coin");
  // The unit is a single coin, so a price of 120 is 120 units at a cost of 1, and the balance is
  // the one after paying: 500 - 120 = 380.
  EXPECT_EQ(paid["nbUnits"], 120);
  EXPECT_EQ(paid["transactionType"], "Out");
  EXPECT_EQ(paid["level"], "14");
  EXPECT_EQ(paid["unitCost"], 1);
  EXPECT_EQ(paid["balance"], 380);
  EXPECT_EQ(paid["placement"], "play_on");
  EXPECT_EQ(paid["currencyUsed"], "coins");

  EXPECT_NEAR(RunUntilClosed(1), 0.5f, 0.05f);  // a plain slide away
  // Runs well beyond the 9 s at which a countdown still alive would have taken a life.
  Run(12);
  EXPECT_EQ(lives->GetLives(), 5);  // the countdown died with the payment
  EXPECT_TRUE(offer->RetryActivated);
  EXPECT_EQ(Coins(), 380);
}

TEST_F(ReviveOffer, PayingShortOfCoinsOpensTheShopAndItsCloseRestartsAFullCountdown) {
  SetCoins(50);
  offer->Show();
  Run(3);
  ASSERT_TRUE(Press("PLAY ON"));
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_EQ(Coins(), 50);
  EXPECT_FALSE(offer->RetryActivated);
  const float stopped = Countdown();
  // Far longer than the whole countdown, so one that had merely slowed or gone on unseen would end
  // here.
  Run(20);  // no countdown while the player is in the shop
  EXPECT_TRUE(Open());
  EXPECT_FLOAT_EQ(Countdown(), stopped);
  EXPECT_EQ(lives->GetLives(), 5);

  shopClose->onClick.Invoke();
  EXPECT_FLOAT_EQ(Countdown(), 1.0f);
  Run(4.0f);
  EXPECT_NEAR(Countdown(), 0.5f, 0.01f);  // from full at once, no delay this time
  // 7.9 s after the shop closed; the life goes at 8 s, between this run and the next, and not at 9
  // s as after opening.
  Run(3.9f);
  EXPECT_EQ(lives->GetLives(), 5);
  Run(0.2f);
  EXPECT_EQ(lives->GetLives(), 4);
}

TEST_F(ReviveOffer, CoinsBoughtInTheShopPayForTheRevive) {
  SetCoins(50);
  offer->Show();
  Run(2);
  ASSERT_TRUE(Press("PLAY ON"));
  // Stands for a purchase; 200 - 120 leaves the 80 checked below.
  SetCoins(200);
  shopClose->onClick.Invoke();
  Run(0.6f);
  ASSERT_TRUE(Press("PLAY ON"));
  EXPECT_EQ(Coins(), 80);
  EXPECT_TRUE(offer->RetryActivated);
  RunUntilClosed(1);
  EXPECT_FALSE(Open());
  EXPECT_EQ(lives->GetLives(), 5);
}

TEST_F(ReviveOffer, SkipCostsOneLifeAtOnceAndStopsTheCountdown) {
  // Level 21 with these two streaks turns on both streak warnings, so the close has each of them
  // to play out.
  AtLevel(21);
  gold->SetStreak(3);
  boosters->SetStreak(6);
  offer->Show();
  Run(3);
  ASSERT_TRUE(Press("NO THANKS"));
  EXPECT_EQ(lives->GetLives(), 4);
  const float stopped = Countdown();
  EXPECT_NEAR(RunUntilClosed(3), 2.5f, 0.05f);
  EXPECT_FLOAT_EQ(Countdown(), stopped);
  EXPECT_FLOAT_EQ(offer->boosterStreak->fillAmount(), 0.0f);
  // The close plays the loss on the rows themselves: the booster bar drains to 0 and the gold text
  // drops from X3 to X1.
  EXPECT_EQ(offer->goldStreakTxt->text(), "X1");
  for (const auto& row : offer->loseItems) {  // ready for the next offer
    EXPECT_FLOAT_EQ(row->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(row->transform().localScale().x, 1.0f);
  }
  // Passes the moment at which the countdown would have run out, so a second life taken by it
  // would show.
  Run(10);
  EXPECT_EQ(lives->GetLives(), 4);
  EXPECT_FALSE(offer->RetryActivated);
}

TEST_F(ReviveOffer, ASecondShowStartsClean) {
  SetCoins(1000);
  AtLevel(21);
  boosters->SetStreak(7);
  offer->Show();
  Run(2);
  ASSERT_TRUE(Press("PLAY ON"));
  RunUntilClosed(1);
  ASSERT_TRUE(offer->RetryActivated);

  // Below the booster level but above the gold one: row 1, shown by the first offer, must go off
  // while row 2 comes on.
  AtLevel(12);
  gold->SetStreak(2);
  root->GameSettings.RevivePrice = 150;
  offer->Init();
  offer->Show();
  EXPECT_FALSE(offer->RetryActivated);
  EXPECT_EQ(offer->retryPriceText->text(), "150");
  EXPECT_FALSE(Warning(1));
  EXPECT_TRUE(Warning(2));
  EXPECT_EQ(offer->goldStreakTxt->text(), "X2");
  EXPECT_FLOAT_EQ(Countdown(), 1.0f);
  Run(2);
  ASSERT_TRUE(Press("PLAY ON"));
  EXPECT_EQ(Coins(), 1000 - 120 - 150);  // one payment per press: the handlers were not added twice
  RunUntilClosed(1);
  offer->Show();
  // Just past the 1 s before the countdown plus its 8 s. Both earlier offers were paid for, so
  // this is the first life lost.
  Run(9.1f);
  EXPECT_EQ(lives->GetLives(), 4);  // the countdown runs again on the third offer
}

}  // namespace
}  // namespace match
