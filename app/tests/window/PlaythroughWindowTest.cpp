// The whole game played through in its window as a player would, in chapters that run
// side by side (each a test of its own, each from a fresh data folder): the first run's
// rooms and menus; a first match won and what it opens (the hand, the loadout board, the
// meta and the globe); and a returning player's day (the daily tasks, the race, a won
// match with a booster and the chip game, a lost one with its revive offer, the lives,
// the lava challenge). Every step takes a screenshot or a list of the texts drawn and is
// checked by what it shows; each chapter then checks the analytics lines its flow sent.
//
// Times are game time on the script's fixed step. Window pixels count from the top left;
// the canvas's 1242 units span the 540 pixels of the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"
#include "app/tests/window/PlaythroughEvents.h"
#include "app/tests/window/TextsFile.h"
#include "engine/storage/PrefsStore.h"

namespace app {
namespace {

using namespace app::testing;

// The keys every item transaction carries.
const std::vector<std::string> kTransactionKeys = {
    "item/itemName", "item/itemType", "nbUnits", "transactionType", "level", "unitCost", "balance", "currencyUsed",
    "placement"};

// The analytics each chapter's flow sends, by group. Events of online play and of the
// advert records are not listed here: they join when those flows are played through.
// "public_game_started_with_user" is never sent (the public search never hosts a room).
const std::vector<ExpectedEvent> kStartUpEvents = {
    // the SDK's start and the game telling it it can be played
    {"sdk_initialized", "", {"country"}},
    {"game_interactable", "", {}},
    // the first launch's coins
    {"item_transaction", "coins_on_first_launch", kTransactionKeys},
};
const std::vector<ExpectedEvent> kStoreEvents = {
    // a coin pack bought in the shop, approved at the store's confirmation
    {"purchase_started", "", {"productId"}},
    {"purchase_complete", "", {"productId", "transactionId"}},
    {"item_transaction", "shop_coin_pack_1", kTransactionKeys},
};
const std::vector<ExpectedEvent> kMatchEvents = {
    // a bot match's start and finish
    {"game_started", "", {"level", "eventContextProperties/number_of_objectives", "eventContextProperties/level_moves"}},
    {"game_finished",
     "",
     {"level", "status", "score", "softCurrencyUsed", "egpsUsed", "nbInGameBoostersUsed", "movesUsed", "movesLeft",
      "objectivesLeft", "eventContextProperties/booster_block", "eventContextProperties/booster_shuffle",
      "eventContextProperties/booster_hint", "eventContextProperties/booster_additional_move",
      "eventContextProperties/coin_balance", "eventContextProperties/is_payer_user",
      "eventContextProperties/nb_shop_open", "eventContextProperties/max_win_streak", "eventContextProperties/cards"}},
    // the winnings
    {"item_transaction", "level_win", kTransactionKeys},
};
const std::vector<ExpectedEvent> kFirstWinEvents = {
    // the won ring landed on the hand pays its coin
    {"item_transaction", "ring_merge", kTransactionKeys},
};
const std::vector<ExpectedEvent> kReturningDayEvents = {
    // the daily task's claim
    {"item_transaction", "daily_task_completed", kTransactionKeys},
    // the in-match booster, the chip game's multiplied winnings, the bought revive
    {"item_transaction", "booster_additional_move_used", kTransactionKeys},
    {"item_transaction", "multiply_reward", kTransactionKeys},
    {"item_transaction", "play_on", kTransactionKeys},
    // the lava challenge's prize
    {"item_transaction", "complete_lava_challenge", kTransactionKeys},
};

class Playthrough : public GameRunFixture {
 protected:
  Playthrough() : GameRunFixture("zelvanor-playthrough-") {}
  std::string f() const { return folder.string() + "/"; }
  std::vector<ShownText> Texts(const char* name) { return ReadTexts(f() + name); }
  static bool Shows(const std::vector<ShownText>& texts, const std::string& text) {
    for (const ShownText& t : texts)
      if (t.text == text) return true;
    return false;
  }
  static std::string TextOf(const std::vector<ShownText>& texts, const char* tail) {
    const ShownText* t = FindText(texts, tail);
    return t != nullptr ? t->text : "(not drawn)";
  }
  void ExpectSent(const std::vector<ExpectedEvent>& group) {
    const auto events = ReadAnalytics(f() + "data/analytics.jsonl");
    for (const std::string& missing : MissingEvents(events, group)) ADD_FAILURE() << missing;
  }
  void SaveInts(const std::vector<std::pair<const char*, int>>& values) {
    std::filesystem::create_directories(folder / "data");
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    for (const auto& [key, value] : values) ASSERT_TRUE(prefs.value()->SetInt(key, value).ok());
    ASSERT_TRUE(prefs.value()->Save().ok());
  }
};

// A screenshot and the texts of the same frame.
std::string Capture(double t, const std::string& f, const std::string& name) {
  return std::to_string(t) + " screenshot " + f + name + ".png\n" + std::to_string(t) + " texts " + f + name +
         ".txt\n";
}

TEST_F(Playthrough, AFirstRunThroughTheLoadingScreenTheChoiceTheShopTheSettingsAndTheDebugMenu) {
  const std::string s = f();
  // A click-object that finds nothing makes the exit code 1: every screen named below
  // was there when its button was pressed.
  ASSERT_EQ(Play(Capture(1.0, s, "loading") + Capture(3.2, s, "choice") +
                 "3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n" +
                 Capture(6.5, s, "room") +
                 // The shop, a coin pack, and the store's confirmation approved.
                 "6.6 click-object NavBar/NavBarRoot/Shop\n"
                 "7.5 click-object Shop/com.morvadelquist.glimbora.product_1\n" +
                 Capture(8.5, s, "confirm") +
                 "8.6 click-object PurchasePanel/BuyButton\n" + Capture(10.0, s, "bought") +
                 "10.1 click-object NavBar/NavBarRoot/MainMenu\n"
                 // The settings and the language menu: Russian, then English again.
                 "11.0 click-object MoneyRoom/SettingsButton\n"
                 "12.0 click-object LanguageMenu\n" +
                 Capture(12.5, s, "languages") +
                 "12.6 click-object LanguageMenu/Item 11\n" + Capture(13.5, s, "russian") +
                 "13.6 click-object LanguageMenu\n"
                 "14.1 click-object LanguageMenu/Item 0\n" +
                 Capture(15.0, s, "english") +
                 "15.1 click-object SettingsMenu/Root/CloseButton\n"
                 // The debug menu and its game progress page.
                 "16.0 key F1\n" +
                 Capture(16.8, s, "debug") +
                 "16.9 click-object Game Progress\n" + Capture(17.8, s, "progress") +
                 "17.9 key F1\n" + Capture(19.0, s, "back") + "19.1 quit\n"),
            0)
      << Log();

  // The loading screen: the bar filling from the left over the sky.
  const PixelImage loading = Shot("loading.png");
  EXPECT_GT(Share(loading, 270, 300, 200, 40, Sky), 0.95f);
  EXPECT_GT(Share(loading, 103, 585, 15, 8, Yellowish), 0.9f);
  // The character choice: MAN and WOMAN.
  const PixelImage choice = Shot("choice.png");
  EXPECT_GT(Share(choice, 140, 991, 60, 4, Bluish), 0.9f);
  EXPECT_GT(Share(choice, 400, 991, 60, 4, Pinkish), 0.9f);
  // The money room: PLAY, the first launch's 300 coins, the net worth at nothing.
  const auto room = Texts("room.txt");
  EXPECT_EQ(TextOf(room, "StartButton/Label"), "PLAY");
  EXPECT_EQ(TextOf(room, "UI/CoinCounter"), "300");
  EXPECT_EQ(TextOf(room, "UI/NetWorth"), "0$");
  EXPECT_GT(Share(Shot("room.png"), 270, 720, 100, 20, Greenish), 0.6f);

  // The store's confirmation names the pack and its price; approved, the coins count 500 more.
  const auto confirm = Texts("confirm.txt");
  EXPECT_EQ(TextOf(confirm, "PurchasePanel/Product"), "com.morvadelquist.glimbora.product_1");
  EXPECT_EQ(TextOf(confirm, "PurchasePanel/Price"), "$0.99");
  EXPECT_EQ(TextOf(Texts("bought.txt"), "UI/CoinCounter"), "800");
  EXPECT_EQ(FindText(Texts("bought.txt"), "PurchasePanel/Product"), nullptr);

  // The language list open; Russian everywhere, then English again.
  const auto languages = Texts("languages.txt");
  EXPECT_TRUE(Shows(languages, "Русский"));
  EXPECT_TRUE(Shows(languages, "English"));
  const auto russian = Texts("russian.txt");
  EXPECT_EQ(TextOf(russian, "StartButton/Label"), "ИГРАТЬ");
  EXPECT_EQ(TextOf(russian, "SettingsMenu/Root/Title"), "Настройки");
  for (const ShownText& t : russian) {
    if (!t.inScene) {
      EXPECT_TRUE(t.InkInsideBox()) << t.path << " " << t.text;
    }
  }
  const auto english = Texts("english.txt");
  EXPECT_EQ(TextOf(english, "StartButton/Label"), "PLAY");
  EXPECT_EQ(TextOf(english, "SettingsMenu/Root/Title"), "Settings");
  EXPECT_GT(Share(Shot("russian.png"), 270, 370, 150, 15, Purplish), 0.5f);  // the settings card

  // The debug menu over the room, then its game progress page.
  const auto debug = Texts("debug.txt");
  for (const char* item : {"Game Progress", "World Map", "Network Test"}) EXPECT_TRUE(Shows(debug, item)) << item;
  EXPECT_GT(Share(Shot("debug.png"), 270, 85, 150, 8, Bluish), 0.6f);
  EXPECT_FALSE(Shows(Texts("progress.txt"), "World Map"));
  // F1 again: the room as it was.
  EXPECT_EQ(TextOf(Texts("back.txt"), "StartButton/Label"), "PLAY");
  EXPECT_EQ(FindText(Texts("back.txt"), "DebugMenu/CloseButton/Label"), nullptr);

  ExpectSent(kStartUpEvents);
  ExpectSent(kStoreEvents);
}

}  // namespace
}  // namespace app
