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
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <thread>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"
#include "app/tests/window/PlaythroughEvents.h"
#include "app/tests/window/TextsFile.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SecureStore.h"

namespace app {
namespace {

using namespace app::testing;

// Starts the game over `dir` (its data folder, script and log there) on the script and
// returns its process id (the shell execs the game, so a signal to that id reaches the
// game itself).
pid_t StartIn(const std::filesystem::path& dir, const std::string& script, const std::string& extra) {
  std::ofstream(dir / "script.txt") << script;
  return Spawn("exec env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string(ZELVANOR_EXE) +
               " --data-dir " + (dir / "data").string() + " --script " + (dir / "script.txt").string() +
               (extra.empty() ? "" : " " + extra) + " > " + (dir / "log.txt").string() + " 2>&1");
}

// Every event of the group among the analytics lines of a game's data folder, each one
// missing a failure (named after `who` where a test runs more than one game).
void ExpectSentFrom(const std::filesystem::path& data, const std::vector<ExpectedEvent>& group,
                    const std::string& who = "") {
  const auto events = ReadAnalytics((data / "analytics.jsonl").string());
  for (const std::string& missing : MissingEvents(events, group)) ADD_FAILURE() << who << missing;
}

// A first run's character choice (the man) and its start, and a first run that ends there.
const std::string kCharacterChoice =
    "3.3 click-object ManButton\n5.1 click-object CharacterSelection/StartButton\n";
const std::string kFirstRun = kCharacterChoice + "6.0 quit\n";

// The keys every item transaction carries.
const std::vector<std::string> kTransactionKeys = {"item/itemName",   "item/itemType", "nbUnits",
                                                   "transactionType", "level",         "unitCost",
                                                   "balance",         "currencyUsed",  "placement"};

// The analytics each chapter's flow sends, by group (the private online match lists its
// own with its chapter; the advert records' signals are not analytics lines).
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
const std::vector<std::string> kFinishKeys = {"level",
                                              "status",
                                              "score",
                                              "softCurrencyUsed",
                                              "egpsUsed",
                                              "nbInGameBoostersUsed",
                                              "movesUsed",
                                              "movesLeft",
                                              "objectivesLeft",
                                              "eventContextProperties/booster_block",
                                              "eventContextProperties/booster_shuffle",
                                              "eventContextProperties/booster_hint",
                                              "eventContextProperties/booster_additional_move",
                                              "eventContextProperties/coin_balance",
                                              "eventContextProperties/is_payer_user",
                                              "eventContextProperties/nb_shop_open",
                                              "eventContextProperties/max_win_streak"};
std::vector<std::string> With(std::vector<std::string> keys, const std::string& more) {
  keys.push_back(more);
  return keys;
}
const std::vector<ExpectedEvent> kMatchStartEvents = {
    // a bot match's start
    {"game_started",
     "",
     {"level", "eventContextProperties/number_of_objectives", "eventContextProperties/level_moves"}},
};
const std::vector<ExpectedEvent> kWonMatchEvents = {
    // a won match's finish (with the loadout's "cards") and its winnings
    {"game_finished", "", With(kFinishKeys, "eventContextProperties/cards")},
    {"item_transaction", "level_win", kTransactionKeys},
};
const std::vector<ExpectedEvent> kReturningDayEvents = {
    // the daily task's claim
    {"item_transaction", "daily_task_completed", kTransactionKeys},
    // the in-match booster, the chip game's multiplied winnings
    {"item_transaction", "booster_additional_move_used", kTransactionKeys},
    {"item_transaction", "multiply_reward", kTransactionKeys},
    // the won ring landed on the hand pays its coin
    {"item_transaction", "ring_merge", kTransactionKeys},
};

const std::vector<ExpectedEvent> kLostMatchEvents = {
    // a lost match's finish (no "cards")
    {"game_finished", "", kFinishKeys},
    // a booster bought with coins mid-match: the coins out and the booster in
    {"item_transaction", "in_game", kTransactionKeys},
    // the revive bought with coins, the lives bought back in the lives panel
    {"item_transaction", "play_on", kTransactionKeys},
    {"item_transaction", "buy_lives", kTransactionKeys},
};
const std::vector<ExpectedEvent> kLavaEvents = {
    // the lava challenge's prize
    {"item_transaction", "complete_lava_challenge", kTransactionKeys},
};

const std::vector<ExpectedEvent> kGiftBoxEvents = {
    // a mystery box paid from the free cash (the tutorial's box is free and sends none)
    {"item_transaction", "buy_chest_small", kTransactionKeys},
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
  void ExpectSent(const std::vector<ExpectedEvent>& group) { ExpectSentFrom(folder / "data", group); }
  // Starts the game on the script and returns its process id.
  pid_t Start(const std::string& script) { return StartIn(folder, script, ""); }
  // Waits (up to the test's own time limit) for a file the running game writes.
  static bool WaitFor(const std::filesystem::path& file, pid_t pid) {
    for (int i = 0; i < 6000; ++i) {
      if (std::filesystem::exists(file)) return true;
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  std::map<std::string, std::string> SavedValues(const std::vector<std::string>& keys) {
    std::map<std::string, std::string> values;
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    EXPECT_TRUE(prefs.ok());
    if (!prefs.ok()) return values;
    for (const std::string& key : keys) {
      if (!prefs.value()->HasKey(key)) {
        values[key] = "(none)";
      } else {
        // A text reads as itself, a number as the integer or the float it holds.
        const std::string text = prefs.value()->GetString(key, "");
        const float number = prefs.value()->GetFloat(key, 0.0f);
        values[key] = !text.empty()    ? text
                      : number != 0.0f ? std::to_string(number)
                                       : std::to_string(prefs.value()->GetInt(key, 0));
      }
    }
    return values;
  }
  std::map<std::string, std::string> SecureValues(const std::vector<std::string>& keys) {
    std::map<std::string, std::string> values;
    auto secure = engine::SecureStore::Open(folder / "data");
    EXPECT_TRUE(secure.ok());
    if (!secure.ok()) return values;
    for (const std::string& key : keys) {
      auto value = secure.value()->Get(key);
      values[key] = value.ok() ? value.value() : "(none)";
    }
    return values;
  }
  void SaveInts(const std::vector<std::pair<const char*, int>>& values) {
    std::filesystem::create_directories(folder / "data");
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    for (const auto& [key, value] : values) ASSERT_TRUE(prefs.value()->SetInt(key, value).ok());
    ASSERT_TRUE(prefs.value()->Save().ok());
  }
};

// Both money counters of a bot match are drawn whole inside the window.
void ExpectCountersOnScreen(const std::vector<ShownText>& texts) {
  for (const char* counter : {"MainPlayer/MainPlayerCounter", "BotPlayer/BotPlayerCounter"}) {
    const ShownText* shown = FindText(texts, counter);
    ASSERT_NE(shown, nullptr) << counter;
    EXPECT_TRUE(shown->InkInside(0, 0, 540, 1170))
        << counter << " '" << shown->text << "' at " << shown->ink[0] << ".." << shown->ink[2];
  }
}

// A screenshot and the texts of the same frame.
std::string Capture(double t, const std::string& f, const std::string& name) {
  return std::to_string(t) + " screenshot " + f + name + ".png\n" + std::to_string(t) + " texts " + f + name +
         ".txt\n";
}

TEST_F(Playthrough, AFirstRunThroughTheChoiceTheShopTheSettingsTheDebugMenuAndTheProfile) {
  const std::string s = f();
  // A click-object that finds nothing makes the exit code 1: every screen named below
  // was there when its button was pressed.
  ASSERT_EQ(Play(Capture(1.0, s, "loading") + Capture(3.2, s, "choice") + kCharacterChoice +
                 Capture(6.5, s, "room") +
                 // The shop, a coin pack, and the store's confirmation approved.
                 "6.6 click-object NavBar/NavBarRoot/Shop\n"
                 "7.5 click-object Shop/com.morvadelquist.glimbora.product_1\n" +
                 Capture(8.5, s, "confirm") + "8.6 click-object PurchasePanel/BuyButton\n" +
                 Capture(10.0, s, "bought") +
                 "10.1 click-object NavBar/NavBarRoot/MainMenu\n"
                 // The settings and the language menu: Russian, then English again.
                 "11.0 click-object MoneyRoom/SettingsButton\n"
                 "12.0 click-object LanguageMenu\n" +
                 Capture(12.5, s, "languages") + "12.6 click-object LanguageMenu/Item 11\n" +
                 Capture(13.5, s, "russian") +
                 "13.6 click-object LanguageMenu\n"
                 "14.1 click-object LanguageMenu/Item 0\n" +
                 Capture(15.0, s, "english") +
                 "15.1 click-object SettingsMenu/Root/CloseButton\n"
                 // The debug menu and its game progress page.
                 "16.0 key F1\n" +
                 Capture(16.8, s, "debug") + "16.9 click-object Game Progress\n" +
                 Capture(17.8, s, "progress") + "17.9 key F1\n" + Capture(19.0, s, "back") +
                 // The profile: a name typed, an avatar and a frame picked, saved.
                 "19.1 click-object ProfileButton\n"
                 "19.8 click-object NameMenu/NameInput\n"
                 "19.9 type Rook99\n"
                 "20.1 click-object NameMenu/SaveButton\n"
                 "20.7 click-object Avatars/AvatarToggle2\n"
                 "20.9 click-object Frames/FrameToggle3\n" +
                 Capture(21.3, s, "profile") + "21.5 click-object ProfileScreen/SaveButton\n" +
                 Capture(22.6, s, "profiled") + "22.7 quit\n"),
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
  for (const char* item : {"Game Progress", "World Map", "Network Test"})
    EXPECT_TRUE(Shows(debug, item)) << item;
  EXPECT_GT(Share(Shot("debug.png"), 270, 85, 150, 8, Bluish), 0.6f);
  EXPECT_FALSE(Shows(Texts("progress.txt"), "World Map"));
  // F1 again: the room as it was.
  EXPECT_EQ(TextOf(Texts("back.txt"), "StartButton/Label"), "PLAY");
  EXPECT_EQ(FindText(Texts("back.txt"), "DebugMenu/CloseButton/Label"), nullptr);

  // The profile card with the typed name; back in the room the button wears the frame.
  const auto profile = Texts("profile.txt");
  EXPECT_EQ(TextOf(profile, "Card/Name"), "Rook99");
  EXPECT_EQ(TextOf(profile, "Card/LevelValue"), "1");
  EXPECT_GT(Share(Shot("profile.png"), 270, 480, 200, 8, Whiteish), 0.8f);
  EXPECT_GT(Share(Shot("profiled.png"), 66, 437, 30, 3, Greenish), 0.4f);

  // What the flow saved: the payer flag and the shop's opening count, the language back
  // to English.
  const auto saved = SavedValues({"IsPayerUser", "OpenShopKey", "Language"});
  EXPECT_EQ(saved.at("IsPayerUser"), "1");
  EXPECT_EQ(saved.at("OpenShopKey"), "1");
  EXPECT_EQ(saved.at("Language"), "EN");
  ExpectSent(kStartUpEvents);
  ExpectSent(kStoreEvents);
}

// The saved values a kill must not lose: level, net worth, coins (the preferences' copy), the
// loadout, the win, booster and gold streaks, the race, the daily tasks, the lives and the
// online rating with its pending loss.
const std::vector<std::string> kSavedKeys = {"PlayerLevel",
                                             "TotalNetWorthPref_lowBits",
                                             "TotalNetWorthPref_highBits",
                                             "CoinsCount",
                                             "ChessPos",
                                             "CurrentWinStreak",
                                             "MaxTotalWinStreak",
                                             "streak",
                                             "GoldStreak",
                                             "RaceActive",
                                             "RaceTarget",
                                             "score_0",
                                             "participant_0",
                                             "DailyRewardDoneDays",
                                             "DailyRewardTaskStatus",
                                             "DailyRewardProgress",
                                             "Lives",
                                             "RatingProgress",
                                             "PlayerElo",
                                             "PendingLoss"};

// The coins and the rings on the hand live in the secure store.
const std::vector<std::string> kSecureKeys = {
    "CoinsCount", "PlaceholderPref_Index_Proximal_MetalPref", "PlaceholderPref_Index_Proximal_GemPref",
    "PlaceholderPref_Middle_Proximal_MetalPref", "PlaceholderPref_Middle_Proximal_GemPref"};

TEST_F(Playthrough, AReturningPlayersDayAndAKillBetweenTwoStepsThatLosesNothingSaved) {
  const std::string s = f();
  // A first run, then a returning player at level 3 with a task of the day done and an
  // online match left unfinished (its pending rating loss), whose loadout was reordered.
  ASSERT_EQ(Play(kFirstRun), 0) << Log();
  SaveInts({{"PlayerLevel", 3},
            {"NewItemsTutorial", 1},
            {"CollectionTutorial", 1},
            {"DailyRewardProgress", 1},
            {"RatingProgress", 7},
            {"PlayerElo", 1250},
            {"PendingLoss", 1},
            {"PendingLossOpponentElo", 1200}});
  {
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    ASSERT_TRUE(prefs.value()->SetString("ChessPos", "100000000000002").ok());
    ASSERT_TRUE(prefs.value()->Save().ok());
  }
  // The daily tasks claimed, the race started, a match won with the +1 move booster and
  // its winnings multiplied in the chip game, the interstitial after it closed; then the
  // game idles in the room until it is killed.
  const pid_t game = Start(Capture(5.0, s, "daily") +
                           "5.2 click-object DailyRewardMainWindow/Panel/ButtonsRoot/GetRewardButton\n"
                           "8.6 click-object LiveEventButtons/RaceButton\n"
                           "9.6 click-object RaceScreen/RaceStartScreen/StartRaceButton\n" +
                           Capture(17.0, s, "race") +
                           "17.1 click-object RaceScreen/CloseButton\n"
                           "18.5 click-object ActionButtons/StartButton\n"
                           "25.3 click-object NewRPSContainer/Paper\n"
                           "27.3 click-object NewRPSContainer/Paper\n" +
                           "29.5 click-object MoveBooster\n" + Capture(30.5, s, "boosters") +
                           "31.8 key W\n"
                           "33.8 key W\n"
                           "35.8 key W\n" +
                           Capture(37.0, s, "takeover") + Capture(39.2, s, "offer") +
                           "39.3 click-object RVGetRicherBtn/ActionButton\n" + Capture(43.0, s, "dealt") +
                           Capture(46.0, s, "chips") + "48.4 click 270 620\n" + Capture(55.3, s, "won") +
                           "55.4 click-object WinScreen/FinishButton\n"
                           "60.1 click-object AdvertisementPanel/CloseButton\n" +
                           // The win's two rings wait on their stands; the first goes onto the index finger.
                           Capture(63.5, s, "hand") +
                           "64.0 press 127 771\n"
                           "64.1 move 129 720\n"
                           "64.2 move 133 650\n"
                           "64.3 move 136 593\n"
                           "64.9 release 136 593\n" +
                           Capture(65.4, s, "landed") + "66.0 click-object HandCustomization/ExitButton\n" +
                           Capture(76.0, s, "before") + "600 quit\n");
  ASSERT_GT(game, 0);
  const bool reached = WaitFor(folder / "before.txt", game);
  // Between two steps: the room stands idle, and the game dies without a word.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ::kill(game, SIGKILL);
  int status = 0;
  ::waitpid(game, &status, 0);
  ASSERT_TRUE(reached) << Log();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  const auto killed = SavedValues(kSavedKeys);
  const auto killedSecure = SecureValues(kSecureKeys);

  // The day's screens: the daily tasks, the race's rows, the booster bar, the post-win
  // offer, the chip game and the win.
  const auto daily = Texts("daily.txt");
  EXPECT_TRUE(Shows(daily, "DAILY TASKS"));
  EXPECT_TRUE(Shows(daily, "Collect 1 chess"));
  EXPECT_GT(Share(Shot("daily.png"), 170, 842, 60, 3, Greenish), 0.6f);
  const auto race = Texts("race.txt");
  EXPECT_TRUE(Shows(race, "YOU"));
  EXPECT_FALSE(Shows(race, "START RACE"));
  // The free +1 move spent: the button now asks its price.
  EXPECT_EQ(TextOf(Texts("boosters.txt"), "MoveBooster/Unlocked/Caption"), "+1 MOVE");
  EXPECT_EQ(TextOf(Texts("boosters.txt"), "MoveBooster/Unlocked/Price/PriceText"), "75");
  EXPECT_GT(Share(Shot("boosters.png"), 270, 580, 120, 80, Bluish), 0.4f);  // the lattice
  // The take-over under the finish's closer camera: both counters beside their stacks.
  ExpectCountersOnScreen(Texts("takeover.txt"));
  EXPECT_EQ(TextOf(Texts("offer.txt"), "RVGetRicherBtn/ActionButton/Title"), "GET RICHER");
  EXPECT_GT(Share(Shot("offer.png"), 270, 880, 120, 10, Greenish), 0.6f);
  const auto chip = [](const PixelImage::Pixel& p) { return p.r > 200 && p.g > 190 && p.r > p.b + 60; };
  EXPECT_GT(Share(Shot("chips.png"), 270, 620, 120, 10, chip), 0.1f);
  // The three chips dealt in a row over the table, above the player's counter with its
  // five-digit winnings: no chip in the counter's letters' box.
  const auto dealtTexts = Texts("dealt.txt");
  const ShownText* counter = FindText(dealtTexts, "MainPlayer/MainPlayerCounter");
  ASSERT_NE(counter, nullptr);
  const PixelImage dealt = Shot("dealt.png");
  EXPECT_GT(Share(dealt, 270, 612, 100, 10, chip), 0.5f);
  const int cx = static_cast<int>((counter->ink[0] + counter->ink[2]) / 2);
  const int cy = static_cast<int>((counter->ink[1] + counter->ink[3]) / 2);
  EXPECT_LT(Share(dealt, cx, cy, static_cast<int>((counter->ink[2] - counter->ink[0]) / 2),
                  static_cast<int>((counter->ink[3] - counter->ink[1]) / 2), chip),
            0.01f)
      << "a chip over the counter '" << counter->text << "'";
  const auto won = Texts("won.txt");
  EXPECT_EQ(TextOf(won, "WinScreen/Title"), "YOU WIN!");
  EXPECT_EQ(TextOf(won, "WinScreen/FinishButton/Label"), "CONTINUE");
  // The hand: the won rings on their stands, then one on the index finger paying its coin.
  EXPECT_TRUE(Shows(Texts("hand.txt"), "Drag a ring onto a finger"));
  const auto bronze = [](const PixelImage::Pixel& p) {
    return p.r > 110 && p.r > p.g + 35 && p.g > p.b + 15;
  };
  EXPECT_GT(Share(Shot("hand.png"), 127, 771, 22, 22, bronze), 0.05f);
  bool named = false;  // the landed ring's name ("BRONZE ... RING")
  for (const ShownText& t : Texts("landed.txt"))
    named = named || (t.text.size() > 5 && t.text.compare(t.text.size() - 5, 5, " RING") == 0);
  EXPECT_TRUE(named);
  EXPECT_GT(Share(Shot("landed.png"), 154, 458, 16, 12, bronze), 0.05f);
  const auto before = Texts("before.txt");
  EXPECT_EQ(TextOf(before, "StartButton/Label"), "PLAY");

  // What the flow saved before the kill is there: level 4 after the win, its winnings,
  // the streaks, the race under way, the day's task done, the pending loss applied once.
  EXPECT_EQ(killed.at("PlayerLevel"), "4") << "level";
  const std::string netWorth = TextOf(before, "UI/NetWorth");  // "30027$"
  ASSERT_GT(netWorth.size(), 1u);
  std::string digits;
  for (char c : netWorth)
    if (c >= '0' && c <= '9') digits += c;
  EXPECT_EQ(killed.at("TotalNetWorthPref_lowBits"), digits)
      << "net worth as shown: " << netWorth << " saved: " << killed.at("TotalNetWorthPref_lowBits");
  EXPECT_EQ(killed.at("CurrentWinStreak"), "1");
  EXPECT_EQ(killed.at("RaceActive"), "1");
  EXPECT_EQ(killed.at("DailyRewardDoneDays"), "[0]");
  EXPECT_EQ(killed.at("ChessPos"), "100000000000002");
  EXPECT_EQ(killed.at("PendingLoss"), "0");
  EXPECT_EQ(killed.at("RatingProgress"), "6");
  EXPECT_EQ(killedSecure.at("CoinsCount"), TextOf(before, "UI/CoinCounter"));
  EXPECT_NE(killedSecure.at("PlaceholderPref_Index_Proximal_MetalPref"), "(none)") << "the landed ring";

  // Started again on the same folder: the room shows what it showed, and nothing saved
  // moved (the pending loss is not applied a second time).
  ASSERT_EQ(Play(Capture(4.0, s, "after") + "4.1 quit\n"), 0) << Log();
  const auto after = Texts("after.txt");
  for (const char* shown : {"UI/NetWorth", "UI/CoinCounter", "UI/LivesCounter/Label"})
    EXPECT_EQ(TextOf(after, shown), TextOf(before, shown)) << shown;
  const auto restarted = SavedValues(kSavedKeys);
  for (const std::string& key : kSavedKeys) EXPECT_EQ(restarted.at(key), killed.at(key)) << key;
  const auto restartedSecure = SecureValues(kSecureKeys);
  for (const std::string& key : kSecureKeys) EXPECT_EQ(restartedSecure.at(key), killedSecure.at(key)) << key;

  ExpectSent(kStartUpEvents);
  ExpectSent(kMatchStartEvents);
  ExpectSent(kWonMatchEvents);
  ExpectSent(kReturningDayEvents);
}

TEST_F(Playthrough, ALostMatchWithItsReviveOfferTheLivesPanelAndTheLavaChallenge) {
  const std::string s = f();
  ASSERT_EQ(Play(kFirstRun), 0) << Log();
  SaveInts({{"PlayerLevel", 4}, {"NewItemsTutorial", 1}, {"CollectionTutorial", 1}});
  MarkDailyRewardsShownToday();
  // A match lost with the F development key: the revive offer bought once with coins, then
  // declined; the lose screen, the interstitial after it, and the lives panel in the room,
  // where the lost life is bought back.
  ASSERT_EQ(Play("3.2 click-object ActionButtons/StartButton\n"
                 "10.0 click-object NewRPSContainer/Paper\n"
                 "12.0 click-object NewRPSContainer/Paper\n"
                 "16.5 key F\n" +
                 Capture(19.5, s, "revive") + "20.0 click-object ReviveOffer/Panel/PayButton\n" +
                 Capture(23.0, s, "revived") +
                 "23.2 click-object MoveBooster\n"
                 "24.0 key F\n"
                 "29.0 click-object ReviveOffer/Panel/SkipButton\n" +
                 Capture(34.0, s, "lost") +
                 "34.1 click-object LoseScreen/FinishButton\n"
                 "39.1 click-object AdvertisementPanel/CloseButton\n" +
                 Capture(42.0, s, "room") + "42.1 click-object MoneyRoom/UI/LivesCounter\n" +
                 Capture(43.0, s, "lives") + "43.1 click-object LivesPanel/Hearts/BuyButton\n" +
                 Capture(44.5, s, "refilled") + "44.6 quit\n"),
            0)
      << Log();

  const auto revive = Texts("revive.txt");
  EXPECT_EQ(TextOf(revive, "ReviveOffer/Panel/Title"), "PLAY ON?");
  ExpectCountersOnScreen(revive);
  // The life it will cost, the one warning row without pictures, in the panel's middle.
  const ShownText* life = FindText(revive, "ReviveOffer/Panel/LoseLife/Text");
  ASSERT_NE(life, nullptr);
  EXPECT_NEAR((life->ink[0] + life->ink[2]) / 2, 270.0f, 8.0f) << "the life warning off the middle";
  EXPECT_EQ(TextOf(revive, "ReviveOffer/Panel/PayButton/Price"), "100");
  EXPECT_GT(Share(Shot("revive.png"), 270, 500, 150, 30, Purplish), 0.6f);
  // The offer's left edge lies over the new-items column, which stays under it.
  EXPECT_GT(Share(Shot("revive.png"), 58, 600, 3, 170, Purplish), 0.9f) << "the column over the offer";
  // Revived: the offer gone, the board back with its booster bar.
  const auto revived = Texts("revived.txt");
  EXPECT_EQ(FindText(revived, "ReviveOffer/Panel/Title"), nullptr);
  EXPECT_EQ(TextOf(revived, "MoveBooster/Unlocked/Caption"), "+1 MOVE");
  const auto lost = Texts("lost.txt");
  EXPECT_EQ(TextOf(lost, "LoseScreen/Title"), "YOU LOSE");
  EXPECT_EQ(TextOf(lost, "LoseScreen/RetryButton/Label"), "RETRY");
  EXPECT_EQ(TextOf(lost, "LoseScreen/FinishButton/Label"), "EXIT");
  // The floor behind the lose screen reaches the top edge: no strip of sky above it.
  const PixelImage lostShot = Shot("lost.png");
  for (const int x : {8, 532}) EXPECT_EQ(TopOfSurface(lostShot, x, 200), 0) << "x " << x;
  // The room: 100 coins paid for the revive and 75 for the booster, a life lost; the lives
  // panel buys it back for 15.
  const auto room = Texts("room.txt");
  EXPECT_EQ(TextOf(room, "UI/CoinCounter"), "125");
  EXPECT_EQ(TextOf(room, "UI/LivesCounter/Label"), "4");
  const auto lives = Texts("lives.txt");
  EXPECT_EQ(TextOf(lives, "LivesPanel/Hearts/Title"), "LIVES");
  EXPECT_GT(Share(Shot("lives.png"), 270, 700, 150, 20, Purplish), 0.3f);  // its violet card
  EXPECT_LT(Share(Shot("room.png"), 270, 700, 150, 20, Purplish), 0.05f);
  const auto refilled = Texts("refilled.txt");
  EXPECT_EQ(TextOf(refilled, "UI/LivesCounter/Label"), "5");
  EXPECT_EQ(TextOf(refilled, "UI/CoinCounter"), "110");
  ExpectSent(kMatchStartEvents);
  ExpectSent(kLostMatchEvents);

  // The lava challenge from level 20: its entry, the gathering, seven levels, the prize.
  SaveInts({{"PlayerLevel", 20}});
  ASSERT_EQ(Play("3.1 click-object LavaChallengeButton\n"
                 "3.9 click-object LavaPreview/StartButton\n" +
                 Capture(8.5, s, "gathering") +
                 "8.6 click-object LavaStartScreen/ContinueButton\n"
                 "10.0 click-object WinRoundButton\n"
                 "12.0 click-object WinRoundButton\n"
                 "14.0 click-object WinRoundButton\n" +
                 Capture(16.0, s, "tower") +
                 "16.2 click-object WinRoundButton\n"
                 "18.2 click-object WinRoundButton\n"
                 "20.2 click-object WinRoundButton\n"
                 "22.2 click-object WinRoundButton\n" +
                 Capture(28.5, s, "prize") + "28.7 click-object LavaFinalScreen/CloseButton\n" +
                 Capture(31.5, s, "home") + "31.7 quit\n"),
            0)
      << Log();
  const auto night = [](const PixelImage::Pixel& p) { return p.r < 60 && p.g < 30 && p.b < 40; };
  const auto lava = [](const PixelImage::Pixel& p) { return p.r > 200 && p.g > 60 && p.g < 130 && p.b < 60; };
  EXPECT_GT(Share(Shot("gathering.png"), 270, 500, 200, 30, night), 0.8f);
  EXPECT_GT(Share(Shot("tower.png"), 270, 1120, 250, 20, lava), 0.6f);
  EXPECT_EQ(TextOf(Texts("tower.txt"), "TopRibbon/LevelsValue"), "3/7");
  EXPECT_EQ(TextOf(Texts("prize.txt"), "Chest/Reward"), "166");
  const std::string coins = TextOf(Texts("home.txt"), "UI/CoinCounter");
  const std::string coinsBefore = TextOf(Texts("refilled.txt"), "UI/CoinCounter");
  ASSERT_FALSE(coinsBefore.empty());
  ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(coinsBefore[0]))) << coinsBefore;
  EXPECT_EQ(coins, std::to_string(std::stoi(coinsBefore) + 166));
  ExpectSent(kLavaEvents);
}

TEST_F(Playthrough, TheLoadoutBoardsGiftBoxTheMetaAndTheGlobeFromAFreshInstall) {
  const std::string s = f();
  // The Up development key's 10,000 net worth (pressed twice) unlocks the loadout board: the tutorial box
  // opened and its cards collected, the knight puzzle collected, the knight dragged by
  // mouse onto the near left slot, a mystery box bought and opened; then the meta's level
  // and the globe, and home.
  ASSERT_EQ(Play(kCharacterChoice +
                 "6.5 key Up\n"
                 "6.6 key Up\n"
                 "14.0 click-object NavBar/NavBarRoot/MainMenu\n"
                 "14.5 click-object NavBar/NavBarRoot/Cards\n" +
                 Capture(16.0, s, "board") +
                 "16.2 click-object ChessUpgrade/BuyBoxButton\n"
                 "17.6 click-object TutorialBox/BuyButton\n"
                 "19.0 click-object OpenBoxMenu/OpenButton\n" +
                 Capture(23.5, s, "cards") +
                 "23.6 click-object OpenBoxMenu/CollectButton\n"
                 "27.0 click-object ChessUpgrade/CollectionButton\n" +
                 Capture(30.5, s, "puzzle") +
                 "30.6 click-object KnightPuzzle/CollectButton\n"
                 "33.5 click-object EnhancedTutorial/CloseButton\n"
                 "35.5 click-object NewItemScreen/CollectButton\n"
                 "39.0 press 462 500\n"
                 "39.05 move 400 550\n"
                 "39.1 move 300 600\n"
                 "39.15 move 150 650\n"
                 "39.2 move 56 675\n"
                 "39.25 release 56 675\n" +
                 Capture(40.5, s, "swapped") +
                 // A mystery box bought at its full price from the free cash and opened.
                 "41.0 click-object ChessUpgrade/BuyBoxButton\n" + Capture(42.0, s, "boxes") +
                 "42.4 click-object GiftBox1/BuyButton\n"
                 "43.3 click-object SelectBuyTypeMenu/BuyButton\n"
                 "44.8 click-object OpenBoxMenu/OpenButton\n" +
                 Capture(49.0, s, "mystery") +
                 "49.1 click-object OpenBoxMenu/CollectButton\n"
                 "52.0 click-object NavBar/NavBarRoot/MainMenu\n"
                 "53.4 click-object MoneyRoom/UI/MetaButton\n" +
                 Capture(54.4, s, "meta") +
                 "54.5 click-object MetaCanvas/BackButton\n"
                 "55.9 click-object MoneyRoom/UI/GlobeButton\n" +
                 Capture(57.4, s, "globe") + "57.5 click 486 1116\n" + Capture(58.9, s, "globe-next") +
                 "59.0 click-object GlobeBack/BackButton\n" + Capture(60.4, s, "home") + "60.5 quit\n"),
            0)
      << Log();

  const auto brownish = [](const PixelImage::Pixel& p) {
    return p.r > 50 && p.r < 170 && p.r > p.g + 8 && p.g > p.b && p.r > p.b + 20;
  };
  const auto cream = [](const PixelImage::Pixel& p) {
    return p.r > 200 && p.g > 185 && p.b > 140 && p.r > p.b + 15;
  };
  const auto night = [](const PixelImage::Pixel& p) { return p.r < 30 && p.g < 30 && p.b < 60; };
  // The board: fifteen blue pieces on the wooden board.
  const PixelImage board = Shot("board.png");
  EXPECT_GT(Share(board, 270, 760, 200, 6, brownish), 0.6f);
  for (int x : {70, 270, 465}) EXPECT_GT(Share(board, x, 490, 10, 10, Bluish), 0.5f) << x;
  // The gift box opened: its nine cards in two rows.
  const PixelImage cards = Shot("cards.png");
  for (int x : {53, 161, 270, 379, 487}) EXPECT_GT(Share(cards, x, 632, 30, 6, cream), 0.5f) << x;
  for (int x : {107, 216, 324, 433}) EXPECT_GT(Share(cards, x, 762, 30, 6, cream), 0.5f) << x;
  // The knight swapped by mouse: the near left slot holds it, the collection button is back.
  const PixelImage swapped = Shot("swapped.png");
  EXPECT_GT(Share(swapped, 140, 940, 60, 15, Purplish), 0.5f);
  // The meta's level and the globe with its first landmark.
  EXPECT_EQ(TextOf(Texts("meta.txt"), "MetaCanvas/Title"), "Build the level");
  const PixelImage globe = Shot("globe.png");
  EXPECT_GT(Share(globe, 270, 150, 150, 40, night), 0.9f);
  EXPECT_GT(Share(globe, 270, 720, 60, 40, Bluish), 0.8f);
  EXPECT_TRUE(Shows(Texts("globe.txt"), "Eiffel Tower"));
  EXPECT_FALSE(Shows(Texts("globe-next.txt"), "Eiffel Tower"));
  // Home with the net worth the key gave.
  // The boxes' menu shows the free cash and the mystery box's price; opened, its three new cards.
  const auto boxes = Texts("boxes.txt");
  EXPECT_EQ(TextOf(boxes, "BoxesPanel/Money"), "$20,000");
  EXPECT_EQ(TextOf(boxes, "GiftBox1/BuyButton/Price"), "$10,000");
  int newCards = 0;
  for (const ShownText& t : Texts("mystery.txt")) newCards += t.PathEndsWith("/NewText") ? 1 : 0;
  EXPECT_EQ(newCards, 3);
  EXPECT_TRUE(Shows(Texts("mystery.txt"), "COLLECT"));
  // Home: the net worth the two key presses gave (boxes are paid from the free cash).
  EXPECT_EQ(TextOf(Texts("home.txt"), "UI/NetWorth"), "20,000$");
  ExpectSent(kStartUpEvents);
  ExpectSent(kGiftBoxEvents);
}

// A second game beside the fixture's: its own data folder, script and log.
struct SideGame {
  std::filesystem::path dir;
  pid_t pid = -1;
  std::filesystem::path Data() const { return dir / "data"; }
  std::string f() const { return dir.string() + "/"; }
  std::vector<ShownText> Texts(const char* name) const { return ReadTexts(f() + name); }
  std::string Log() const {
    std::ifstream in(dir / "log.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

pid_t StartGame(SideGame& game, const std::string& script, const std::string& server) {
  std::filesystem::create_directories(game.dir);
  return StartIn(game.dir, script, "--server " + server);
}

int Finish(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A player past the online button's lock, the board's tutorials and the day's tasks window.
void SeedOnlinePlayer(const std::filesystem::path& data) {
  auto prefs = engine::PrefsStore::Open(data / "prefs.db");
  ASSERT_TRUE(prefs.ok());
  for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
           {"PlayerLevel", 6}, {"NewItemsTutorial", 1}, {"CollectionTutorial", 1}})
    ASSERT_TRUE(prefs.value()->SetInt(key, value).ok());
  ASSERT_TRUE(prefs.value()->SetString("DailyRewardLastShownDate", Today()).ok());
  ASSERT_TRUE(prefs.value()->Save().ok());
}

// The first-move game's sign, pressed again and again until the match is on (either
// panel is the one shown; a press on a panel not shown is reported and costs nothing).
std::string PressSign(const char* sign, double from, double to) {
  std::string script;
  for (double t = from; t < to; t += 1.0)
    script += std::to_string(t) + " click-object NewRPSContainer/" + sign + "\n" + std::to_string(t + 0.5) +
              " click-object RPSContainer/" + sign + "\n";
  return script;
}

// The private online match between two game processes through the services server: one
// game makes a 1k room on the friend tab (the online tab's development button gives both
// players the money) and shows its code, the other types it and accepts
// the stake; both play the first-move game by clicks and see the same match; the friend's
// game gives up with the F key and shows its loss, then the host's wins with the W key.
TEST_F(Playthrough, APrivateOnlineMatchBetweenTwoGamesByJoinCode) {
  const std::string address = StartServer();
  ASSERT_FALSE(address.empty()) << "the server did not start";

  // Both players' first runs (the character choice), then past the level lock.
  SideGame host{folder / "host"};
  SideGame joiner{folder / "joiner"};
  const pid_t hostFirst = StartGame(host, kFirstRun, address);
  const pid_t joinerFirst = StartGame(joiner, kFirstRun, address);
  ASSERT_EQ(Finish(hostFirst), 0) << host.Log();
  ASSERT_EQ(Finish(joinerFirst), 0) << joiner.Log();
  SeedOnlinePlayer(host.Data());
  SeedOnlinePlayer(joiner.Data());

  // The host makes the room and shows its code; it waits on the first-move game, then
  // (long after the friend has given up) wins with W.
  host.pid = StartGame(host,
                       "5 click-object StartOnlineButton\n"
                       "5.6 click-object AddMoney\n"
                       "6 click-object MatchmakingUI/FriendTab\n"
                       "7 click-object MainMenu/BetK1\n" +
                           Capture(11, host.f(), "code") + PressSign("Rock", 14, 60) +
                           Capture(60.2, host.f(), "match") + "100 key W\n" + Capture(130, host.f(), "end") +
                           "131 quit\n",
                       address);
  ASSERT_GT(host.pid, 0);
  ASSERT_TRUE(WaitFor(host.dir / "code.txt", host.pid)) << host.Log();
  const auto hostCode = host.Texts("code.txt");
  const std::string code = TextOf(hostCode, "CreateRelayPanel/RelayCode");
  std::string drawn;
  for (const ShownText& t : hostCode) drawn += t.path + " " + t.text + "\n";
  ASSERT_EQ(code.size(), 6u) << "the room's code: " << code << "\n" << drawn << host.Log();
  EXPECT_TRUE(Shows(hostCode, "Your room code"));

  // The friend types the code in lower case, joins, accepts the stake and plays; the F key
  // gives its match up.
  std::string typed = code;
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  joiner.pid = StartGame(joiner,
                         "5 click-object StartOnlineButton\n"
                         "5.6 click-object AddMoney\n"
                         "6 click-object MatchmakingUI/FriendTab\n"
                         "7 click-object MainMenu/JoinRelay\n"
                         "7.5 click-object JoinRelayPanel/LobbyIdInput\n"
                         "8 type " +
                             typed +
                             "\n"
                             "8.5 click-object JoinRelayPanel/JoinRelayBtn\n" +
                             Capture(10.5, joiner.f(), "offer") +
                             "11 click-object AcceptBetMenu/Accept\n"
                             "12 click-object AcceptBetMenu/Accept\n" +
                             PressSign("Scissors", 14, 50) + Capture(50.2, joiner.f(), "match") +
                             "55 key F\n" + Capture(85, joiner.f(), "end") + "86 quit\n",
                         address);
  ASSERT_GT(joiner.pid, 0);
  Finish(joiner.pid);  // the presses on panels not shown make the exit code 1
  Finish(host.pid);

  const auto offer = joiner.Texts("offer.txt");
  EXPECT_TRUE(Shows(offer, "Do you accept bet $1,000?")) << joiner.Log();
  // Both in the match: the same board under each, the opponent's card named.
  int centerLabels = 0;
  for (const SideGame* side : {&host, &joiner}) {
    const auto match = side->Texts("match.txt");
    EXPECT_FALSE(match.empty()) << side->Log();
    const PixelImage shot = PngFile::Read((side->dir / "match.png").string()).value_or(PixelImage(1, 1));
    EXPECT_GT(shot.width, 1);
    // The centers' labels (the extra move's word shows from the deal, a hidden center's
    // question mark) read at their center's size: on a board seven triangles across, no
    // wider than a tenth of the window. A side still dealing at the capture shows none yet.
    for (const ShownText& t : match) {
      if (!t.inScene || !t.inked || t.path.find("/Centers/") == std::string::npos) continue;
      ++centerLabels;
      EXPECT_LT(t.ink[2] - t.ink[0], static_cast<float>(shot.width) / 10.0f)
          << t.path << " \"" << t.text << "\"";
    }
  }
  EXPECT_GT(centerLabels, 0) << "no center label drawn on either side";
  const auto hostEnd = host.Texts("end.txt");
  const auto joinerEnd = joiner.Texts("end.txt");
  EXPECT_TRUE(Shows(hostEnd, "YOU WIN!")) << host.Log();
  EXPECT_TRUE(Shows(joinerEnd, "YOU LOSE")) << joiner.Log();
  // The custom events of a private match: the host's room and its start (only the host
  // starts a match), and each side's finish.
  const std::vector<ExpectedEvent> hostEvents = {
      {"private_start_room", "", {"service"}},
      {"private_start_game", "", {"service"}},
      {"private_finish_game", "", {"service"}},
  };
  const std::vector<ExpectedEvent> joinerEvents = {
      {"private_finish_game", "", {"service"}},
  };
  ExpectSentFrom(host.Data(), hostEvents, "host: ");
  ExpectSentFrom(joiner.Data(), joinerEvents, "joiner: ");
}

}  // namespace
}  // namespace app
