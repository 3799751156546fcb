/*
 * Tests the booster buttons of a match: when they unlock, what a use costs, what it records and
 * how the button looks meanwhile. A use goes from TryActivateBooster through the current match
 * manager to the wallet, the analytics events and ApplyBooster on a fake bot match. The match is
 * found through the static Agent, so a test that expects a booster to be applied starts a match
 * before activating. Level, streak and price settings are put in place before a button's Init,
 * which works out its state from them. The last tests cover the layout: what the first-use shade
 * covers and how a row is spaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/store/ShopMgr.h"
#include "engine/core/LogCapture.h"
#include "engine/core/LogLevel.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "match/GameMgr.h"
#include "progression/boosters/BoosterButton.h"
#include "progression/boosters/IBoosterTarget.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/analytics/AnalyticsHelper.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression {
namespace {

using shell::BoosterType;
using shell::ResourceType;

// The bot match as the buttons see it: it only records what it was asked to apply.
class FakeBotMatch : public match::GameMgr, public IBoosterTarget {
 public:
  // Registering as Agent is what makes this the current match; buttons reach their booster target
  // through it.
  void Init() override { Agent = this; }
  void TryRun() override {}
  engine::Routine FinishCoroutine() override { co_return; }
  void ApplyBooster(BoosterType type) override { applied.push_back(type); }
  std::vector<BoosterType> applied;
};

// A manager that takes no boosters, as the online match.
class OtherMatch : public match::GameMgr {
 public:
  // Takes the Agent slot like the bot match but does not implement IBoosterTarget, so a button
  // finds a manager that it cannot hand a booster to.
  void Init() override { Agent = this; }
  void TryRun() override {}
  engine::Routine FinishCoroutine() override { co_return; }
};

class Boosters : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    wallet = &Make<shell::ResourcesMgr>("ResourcesMgr");
    shop = &Make<economy::ShopMgr>("ShopMgr");
    streak = &Make<BoosterStreakMgr>("BoosterStreakMgr");
    canvas = &world.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // This counter is static and outlives a test, so it is zeroed here for the tests that expect
    // exact totals.
    shell::AnalyticsHelper::coinsUsed = 0;
  }

  FakeBotMatch& StartBotMatch() {
    auto& match = world.CreateObject("TwoPlayersGameMgr").AddComponent<FakeBotMatch>();
    // Init is called by hand, since adding the component is not relied on to set Agent.
    match.Init();
    return match;
  }

  // Builds one button and initialises it for the given level. The level is set first because Init
  // decides from it whether the button is locked or free. Price is left at its default in the
  // settings.
  BoosterButton& Button(BoosterType type, int unlockLevel, int level) {
    AtLevel(level);
    BoosterButtonSettings::Button settings;
    settings.type = type;
    settings.unlockLevel = unlockLevel;
    BoosterButton& button = BoosterButton::Build(world, canvas->transform(), settings, 0);
    button.Init();
    return button;
  }

  // Reads the transactions back from the publisher SDK's analytics, in the order in which they
  // were sent.
  static std::vector<nlohmann::json> Records() {
    return platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction");
  }
  int Coins() const { return wallet->Get(ResourceType::Coins); }
  int Owned(const char* key) const { return wallet->Get(ResourceType::Booster, key); }
  // False for an empty or destroyed reference, and also for an object that is active itself but
  // sits under an inactive parent.
  static bool On(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
  }

  shell::ResourcesMgr* wallet = nullptr;
  economy::ShopMgr* shop = nullptr;
  BoosterStreakMgr* streak = nullptr;
  engine::GameObject* canvas = nullptr;
};

TEST_F(Boosters, UnlockAndFreeUseWhenTheMatchIsSetUp) {
  struct Case {
    BoosterType type;
    int unlockLevel;
    int level;
    int streak;
    bool unlocked;
    bool free;
  };
  // Hint opens one level later than the others: with unlock level 6 it is locked at 6 and open at
  // 7, while Shuffle with 9 opens at 9. The others are free at exactly their unlock level (Shuffle
  // at 9, but not at 10). AdditionalMove is also free from a streak of 5, as the rows with 4 and 5
  // show, whereas a streak of 7 does nothing for Shuffle. A lock beats a streak: AdditionalMove at
  // level 2 with streak 9 is not free.
  const Case cases[] = {
      {BoosterType::Hint, 6, 5, 0, false, false},
      {BoosterType::Hint, 6, 6, 0, false, false},
      {BoosterType::Hint, 6, 7, 0, true, false},
      {BoosterType::Shuffle, 9, 8, 0, false, false},
      {BoosterType::Shuffle, 9, 9, 0, true, true},
      {BoosterType::Shuffle, 9, 10, 0, true, false},
      {BoosterType::Shuffle, 9, 30, 7, true, false},
      {BoosterType::AdditionalMove, 3, 3, 0, true, true},
      {BoosterType::AdditionalMove, 3, 25, 4, true, false},
      {BoosterType::AdditionalMove, 3, 25, 5, true, true},
      {BoosterType::AdditionalMove, 3, 2, 9, false, false},
      {BoosterType::Hammer, 12, 12, 0, true, true},
  };
  for (const Case& c : cases) {
    // The streak has to be set before the button is built, because the helper runs Init and the
    // views are filled in there.
    streak->SetStreak(c.streak);
    BoosterButton& button = Button(c.type, c.unlockLevel, c.level);
    const std::string label = std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.level);
    EXPECT_EQ(button.IsUnlocked(), c.unlocked) << label;
    EXPECT_EQ(button.IsFree(), c.free) << label;
    EXPECT_EQ(On(button.unlocked), c.unlocked) << label;
    EXPECT_EQ(On(button.locked), !c.unlocked) << label;
    EXPECT_EQ(On(button.freeObj), c.free) << label;
    // Nothing is owned in this test, so an open button shows either its price or the free mark,
    // and a locked one shows neither.
    EXPECT_EQ(On(button.priceObj), c.unlocked && !c.free) << label;
  }
}

TEST_F(Boosters, PricesComeFromTheMatchSettingsExceptTheHammers) {
  // Changed before any button exists, so the new values must show up in the buttons built below.
  // Shuffle keeps the match setting's 50, while the Hammer's 5 comes from its own button settings.
  root->GameSettings.AdditionalMovePrice = 60;
  root->GameSettings.HintPrice = 12;
  struct Case {
    BoosterType type;
    const char* key;
    int price;
  };
  const Case cases[] = {{BoosterType::AdditionalMove, "Move", 60},
                        {BoosterType::Shuffle, "Shuffle", 50},
                        {BoosterType::Hint, "Hint", 12},
                        {BoosterType::Hammer, "Hammer", 5}};
  for (const Case& c : cases) {
    // Level 20 lies well past unlock level 1, so the four types are open and none is on its free
    // first level.
    BoosterButton& button = Button(c.type, 1, 20);
    EXPECT_EQ(button.thisKey, c.key);
    EXPECT_EQ(button.price, c.price) << c.key;
    EXPECT_EQ(button.priceText->text(), std::to_string(c.price));
  }
}

TEST_F(Boosters, AnOwnedBoosterIsSpentBeforeCoins) {
  // Both means of paying are available, 2 boosters and enough coins for a Shuffle at 50, so the
  // result shows which is taken first.
  EXPECT_TRUE(wallet->Set(ResourceType::Booster, 2, "Shuffle").ok());
  EXPECT_TRUE(wallet->Set(ResourceType::Coins, 120).ok());
  auto& match = StartBotMatch();
  BoosterButton& button = Button(BoosterType::Shuffle, 3, 9);
  EXPECT_TRUE(On(button.ownedObj));
  EXPECT_EQ(button.ownedCountText->text(), "2");
  button.TryActivateBooster();
  EXPECT_EQ(Owned("Shuffle"), 1);
  EXPECT_EQ(button.ownedCountText->text(), "1");
  EXPECT_EQ(Coins(), 120);
  EXPECT_EQ(match.applied, std::vector<BoosterType>{BoosterType::Shuffle});
  const auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["item"]["itemName"], "BoosterShuffle");
  EXPECT_EQ(records[0]["item"]["itemType"], "consumable");
  EXPECT_EQ(records[0]["transactionType"], "Out");
  EXPECT_EQ(records[0]["nbUnits"], 1);
  EXPECT_EQ(records[0]["unitCost"], 0);
  // The balance is the number of boosters left after the use, 2 - 1 = 1. As no coins move, the
  // unit cost is 0 and the currency is "free".
  EXPECT_EQ(records[0]["balance"], 1);
  EXPECT_EQ(records[0]["placement"], "booster_shuffle_used");
  EXPECT_EQ(records[0]["currencyUsed"], "free");
  EXPECT_EQ(records[0]["level"], "9");
}

TEST_F(Boosters, WithoutOneOwnedThePriceIsPaidInCoinsWithThreeRecords) {
  EXPECT_TRUE(wallet->Set(ResourceType::Coins, 120).ok());
  auto& match = StartBotMatch();
  BoosterButton& button = Button(BoosterType::Shuffle, 3, 9);
  EXPECT_TRUE(On(button.priceObj));
  button.TryActivateBooster();
  EXPECT_EQ(Coins(), 70);
  EXPECT_EQ(shell::AnalyticsHelper::coinsUsed, 50);
  EXPECT_EQ(match.applied, std::vector<BoosterType>{BoosterType::Shuffle});
  const auto records = Records();
  // A purchase is written as three steps: coins out, booster in, booster out. The order matters to
  // the checks below, which go by index.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["item"]["itemName"], "Coin");
  EXPECT_EQ(records[0]["item"]["itemType"], "soft_currency");
  EXPECT_EQ(records[0]["nbUnits"], 50);
  EXPECT_EQ(records[0]["transactionType"], "Out");
  // Coins are counted as 50 units at a cost of 1, and the balance is what remains of them, 120 -
  // 50 = 70.
  EXPECT_EQ(records[0]["unitCost"], 1);
  EXPECT_EQ(records[0]["balance"], 70);
  EXPECT_EQ(records[0]["placement"], "in_game");
  EXPECT_EQ(records[0]["currencyUsed"], "coins");
  EXPECT_EQ(records[1]["item"]["itemName"], "BoosterShuffle");
  EXPECT_EQ(records[1]["transactionType"], "In");
  EXPECT_EQ(records[1]["unitCost"], 50);
  // The bought booster goes straight into use, so the owned count on the "In" record is 0 rather
  // than 1.
  EXPECT_EQ(records[1]["balance"], 0);
  EXPECT_EQ(records[1]["placement"], "in_game");
  EXPECT_EQ(records[1]["currencyUsed"], "coins");
  EXPECT_EQ(records[2]["transactionType"], "Out");
  EXPECT_EQ(records[2]["placement"], "booster_shuffle_used");
  EXPECT_EQ(records[2]["currencyUsed"], "free");
  for (const auto& record : records) EXPECT_EQ(record["level"], "9");

  button.TryActivateBooster();  // 70 left: one more
  EXPECT_EQ(Coins(), 20);
  EXPECT_EQ(shell::AnalyticsHelper::coinsUsed, 100);
  EXPECT_EQ(match.applied.size(), 2u);
}

TEST_F(Boosters, ShortOfCoinsTheShopOpensAndNothingIsSpentOrApplied) {
  // 20 coins against a price of 50, with a match running and nothing owned, so the shortage is the
  // sole reason for the refusal.
  EXPECT_TRUE(wallet->Set(ResourceType::Coins, 20).ok());
  auto& match = StartBotMatch();
  BoosterButton& button = Button(BoosterType::Shuffle, 3, 9);
  engine::LogCapture log;
  button.TryActivateBooster();
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_EQ(Coins(), 20);
  EXPECT_TRUE(match.applied.empty());
  EXPECT_TRUE(Records().empty());
  EXPECT_TRUE(log.Contains("Not enough"));
}

TEST_F(Boosters, TheFreeUseIsOnceAMatch) {
  EXPECT_TRUE(wallet->Set(ResourceType::Coins, 100).ok());
  auto& match = StartBotMatch();
  BoosterButton& button = Button(BoosterType::Hammer, 12, 12);
  // At exactly its unlock level, showing the button also raises the shade and the pointing finger.
  button.Show(true);
  EXPECT_TRUE(On(button.fadeImg));
  EXPECT_TRUE(On(button.tutorialFinger));
  button.TryActivateBooster();
  // The first use costs nothing and clears the free state, the shade and the finger, and brings
  // the price back. The second use in the same match then costs 5, which takes 100 to 95.
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(button.IsFree());
  EXPECT_FALSE(On(button.fadeImg));
  EXPECT_FALSE(On(button.tutorialFinger));
  EXPECT_FALSE(On(button.freeObj));
  EXPECT_TRUE(On(button.priceObj));
  auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  // A free first use is told apart by the placement "no", where an owned booster has
  // "booster_..._used". The Hammer is recorded under the item name "BoosterBlock".
  EXPECT_EQ(records[0]["placement"], "no");
  EXPECT_EQ(records[0]["item"]["itemName"], "BoosterBlock");
  button.TryActivateBooster();
  EXPECT_EQ(Coins(), 95);
  EXPECT_EQ(match.applied, (std::vector<BoosterType>{BoosterType::Hammer, BoosterType::Hammer}));
}

TEST_F(Boosters, ALockedButtonOnlyTellsItsUnlockLevel) {
  EXPECT_TRUE(wallet->Set(ResourceType::Booster, 3, "Hint").ok());
  auto& match = StartBotMatch();
  // Level 6 is the edge case for Hint, which is still locked at its own unlock level. The 3 owned
  // boosters show that ownership does not get round the lock.
  BoosterButton& button = Button(BoosterType::Hint, 6, 6);
  button.TryActivateBooster();
  EXPECT_TRUE(button.unlockText->gameObject().activeSelf());
  // The space before the 6 keeps a longer number that ends in 6, such as 16, from matching.
  EXPECT_NE(button.unlockText->text().find(" 6"), std::string::npos) << button.unlockText->text();
  EXPECT_EQ(Owned("Hint"), 3);
  EXPECT_TRUE(match.applied.empty());
  RunFor(0.5f);
  // The message floats upwards, is above 50 after half a second, and has hidden itself by 1.1 s.
  EXPECT_GT(static_cast<engine::RectTransform&>(button.unlockText->transform()).anchoredPosition().y, 50.0f);
  RunFor(0.6f);
  EXPECT_FALSE(button.unlockText->gameObject().activeSelf());
}

TEST_F(Boosters, WithoutABotMatchNothingIsSpent) {
  // One owned Move and 500 coins mean that a use could be paid for, so an unchanged wallet has to
  // come from the missing target.
  EXPECT_TRUE(wallet->Set(ResourceType::Booster, 1, "Move").ok());
  EXPECT_TRUE(wallet->Set(ResourceType::Coins, 500).ok());
  for (bool online : {false, true}) {
    // The first pass has no bot match; the second registers a manager that takes no boosters. Both
    // must end in the same warning, before the wallet, the records or the shop are touched.
    if (online) world.CreateObject("OnlineMgr").AddComponent<OtherMatch>().Init();
    BoosterButton& owned = Button(BoosterType::AdditionalMove, 3, 20);
    BoosterButton& bought = Button(BoosterType::Shuffle, 3, 20);
    BoosterButton& free = Button(BoosterType::Hint, 3, 3 + 1);
    streak->SetStreak(0);
    engine::LogCapture log;
    for (BoosterButton* button : {&owned, &bought, &free}) button->TryActivateBooster();
    EXPECT_EQ(Owned("Move"), 1) << online;
    EXPECT_EQ(Coins(), 500) << online;
    EXPECT_TRUE(Records().empty()) << online;
    EXPECT_FALSE(shop->IsOpen()) << online;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nothing is spent")) << online;
  }
}

TEST_F(Boosters, TheOwnedBadgeFollowsTheWallet) {
  BoosterButton& button = Button(BoosterType::Shuffle, 3, 9);
  EXPECT_TRUE(On(button.priceObj));
  // The badge changes without a step of the world, so it is driven by the wallet's change event
  // and not by polling.
  EXPECT_TRUE(wallet->Add(ResourceType::Booster, 4, "Shuffle").ok());
  EXPECT_TRUE(On(button.ownedObj));
  EXPECT_FALSE(On(button.priceObj));
  EXPECT_EQ(button.ownedCountText->text(), "4");
  EXPECT_TRUE(
      wallet->Add(ResourceType::Booster, 1, "Hint").ok());  // another booster's change is not this one's
  EXPECT_EQ(button.ownedCountText->text(), "4");
  engine::Destroy(button.gameObject());
  // Destroy takes effect at the next step, and the button drops its subscription then. Had it
  // stayed subscribed, the Add below would call into a destroyed button.
  world.Step(0.0f);
  EXPECT_TRUE(wallet->Add(ResourceType::Booster, 1, "Shuffle").ok());  // a destroyed button no longer listens
  EXPECT_EQ(wallet->OnResourceChanged.Count(), 0u);
}

TEST_F(Boosters, ShowingFadesTheButtonInAndMakesItClickable) {
  BoosterButton& button = Button(BoosterType::Shuffle, 3, 9);
  EXPECT_FLOAT_EQ(button.canvasGroup->alpha(), 0.0f);
  button.Show(true);
  // Clicks are switched at once in both directions, while the alpha needs time to follow; 0.6 s is
  // enough for either fade.
  EXPECT_TRUE(button.clickButton->interactable());
  EXPECT_FALSE(On(button.fadeImg)) << "not its unlock level";
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(button.canvasGroup->alpha(), 1.0f);
  button.Show(false);
  EXPECT_FALSE(button.clickButton->interactable());
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(button.canvasGroup->alpha(), 0.0f);
}

TEST_F(Boosters, AClickOnTheButtonActivatesIt) {
  EXPECT_TRUE(wallet->Set(ResourceType::Coins, 80).ok());
  auto& match = StartBotMatch();
  BoosterButton& button = Button(BoosterType::AdditionalMove, 3, 10);
  // Goes through the click event rather than calling the method, which proves that Init connected
  // the two. The move costs 75 here, so 80 coins become 5.
  button.clickButton->onClick.Invoke();
  EXPECT_EQ(Coins(), 5);
  EXPECT_EQ(match.applied, std::vector<BoosterType>{BoosterType::AdditionalMove});
}

// The first use's shade lies over the whole screen, the other buttons and what is built
// after the bar included, but not over the button it points at; the use lifts it.
TEST_F(Boosters, TheFirstUseShadeCoversEverythingButItsButton) {
  StartBotMatch();  // the use needs a match to apply to
  AtLevel(12);
  BoosterButtonSettings::Button hammer, shuffle;
  hammer.type = BoosterType::Hammer, hammer.unlockLevel = 12;
  shuffle.type = BoosterType::Shuffle, shuffle.unlockLevel = 3;
  // Built directly instead of through the helper, because both buttons must exist before the later
  // image, and that image before either Init.
  BoosterButton& other = BoosterButton::Build(world, canvas->transform(), shuffle, -300);
  BoosterButton& highlighted = BoosterButton::Build(world, canvas->transform(), hammer, 0);
  engine::GameObject& later = world.CreateUIObject("Later", &canvas->transform());
  static_cast<engine::RectTransform&>(later.transform()).SetSizeDelta({100, 100});
  static_cast<engine::RectTransform&>(later.transform()).SetAnchoredPosition({300, 0});
  later.AddComponent<engine::Image>();
  for (BoosterButton* button : {&other, &highlighted}) button->Init();
  highlighted.Show(true);
  ASSERT_TRUE(On(highlighted.fadeImg));
  // Gives the object that a pointer at the element's centre would hit first, or null when nothing
  // is there. RaycastAll lists the topmost hit first, so this checks real draw order rather than
  // the hierarchy.
  const auto topAt = [&](const engine::Transform& t) -> const engine::GameObject* {
    const engine::Vector3 p = t.position();
    const auto hits = world.System<engine::UiSystem>().RaycastAll({p.x, p.y});
    return hits.empty() ? nullptr : &hits.front().graphic->gameObject();
  };
  EXPECT_EQ(topAt(highlighted.transform()), &highlighted.gameObject());
  EXPECT_EQ(topAt(other.transform()), highlighted.fadeImg.Get());
  EXPECT_EQ(topAt(later.transform()), highlighted.fadeImg.Get());
  highlighted.TryActivateBooster();
  EXPECT_FALSE(On(highlighted.fadeImg));
  // With the shade gone, the same two points reach the objects that it covered.
  EXPECT_EQ(topAt(other.transform()), &other.gameObject());
  EXPECT_EQ(topAt(later.transform()), &later);
}

TEST_F(Boosters, ARowOfTheShippedBar) {
  const auto settings = BoosterButtonSettings::Load();
  const auto buttons = BoosterButton::BuildRow(world, canvas->transform(), settings);
  ASSERT_EQ(buttons.size(), 4u);
  std::vector<float> x;
  for (const auto& button : buttons)
    x.push_back(static_cast<engine::RectTransform&>(button->transform()).anchoredPosition().x);
  // Buttons stand 240 apart and are centred on the parent: four of them span 3 * 240 = 720, so the
  // first sits at -360.
  EXPECT_EQ(x, (std::vector<float>{-360, -120, 120, 360}));
  EXPECT_EQ(buttons[1]->gameObject().name(), "HintBooster");
  EXPECT_EQ(buttons[1]->UnlockLevel(), 6);
}

}  // namespace
}  // namespace progression
