// The live events in the game's window, by mouse from the money room: the daily tasks'
// window opening on the day's first run from the second launch and paying its claim, the
// challenge list, and a race started with its five rows. Screenshots and the drawn texts
// are checked by what they show.
//
// Times are game time on the script's fixed step. Window pixels count from the top left;
// the canvas's 1242 units span the 540 pixels of the window.

#include <gtest/gtest.h>

#include <string>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"
#include "app/tests/window/TextsFile.h"
#include "engine/storage/PrefsStore.h"

namespace app {
namespace {

using namespace app::testing;

class LiveEventsWindow : public GameRunFixture {
 protected:
  LiveEventsWindow() : GameRunFixture("zelvanor-live-events-") {}

  int Count(const std::vector<ShownText>& texts, const std::string& prefix) const {
    int n = 0;
    for (const ShownText& t : texts) n += t.text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  bool Shows(const std::vector<ShownText>& texts, const std::string& text) const {
    for (const ShownText& t : texts)
      if (t.text == text) return true;
    return false;
  }
};

TEST_F(LiveEventsWindow, TheDaysTaskIsClaimedByMouseOnTheSecondLaunch) {
  const std::string f = folder.string() + "/";
  ASSERT_EQ(Play("3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n"
                 "7.0 quit\n"),
            0)
      << Log();
  {
    // The day's piece revealed on the first run (as the loadout board reports one).
    auto store = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(store.ok()) << store.error().message;
    ASSERT_TRUE(store.value()->SetInt("DailyRewardProgress", 1).ok());
    ASSERT_TRUE(store.value()->Save().ok());
  }
  ASSERT_EQ(Play("5.0 screenshot " + f + "daily.png\n" + "5.0 texts " + f +
                 "daily.txt\n"
                 "5.2 click-object DailyRewardMainWindow/Panel/ButtonsRoot/GetRewardButton\n"
                 "8.0 screenshot " +
                 f + "claimed.png\n" + "8.0 texts " + f +
                 "claimed.txt\n"
                 "8.1 quit\n"),
            0)
      << Log();
  const auto daily = ReadTexts(f + "daily.txt");
  EXPECT_TRUE(Shows(daily, "DAILY TASKS"));
  EXPECT_TRUE(Shows(daily, "Collect 1 chess"));
  EXPECT_TRUE(Shows(daily, "50"));  // the plain claim
  EXPECT_TRUE(Shows(daily, "75"));  // with the video
  for (const ShownText& t : daily) EXPECT_TRUE(t.InkInsideBox()) << t.path << " " << t.text;
  const PixelImage window = Shot("daily.png");
  EXPECT_GT(Share(window, 170, 842, 60, 3, Greenish), 0.6f);   // the claim button, under its caption
  EXPECT_GT(Share(window, 370, 842, 60, 3, Orangeish), 0.6f);  // the video's
  // Claimed: the window is gone and the coins counted.
  const auto claimed = ReadTexts(f + "claimed.txt");
  EXPECT_FALSE(Shows(claimed, "DAILY TASKS"));
  EXPECT_TRUE(Shows(claimed, "350"));
  EXPECT_GT(Share(Shot("claimed.png"), 270, 720, 100, 20, Greenish), 0.6f);  // PLAY again
}

TEST_F(LiveEventsWindow, TheChallengesAndTheRaceOpenFromTheMoneyRoomAndCloseBackToIt) {
  const std::string f = folder.string() + "/";
  ASSERT_EQ(Play("3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n"
                 "7.0 click-object LiveEventButtons/ChallengesButton\n"
                 "8.0 screenshot " +
                 f + "challenges.png\n" + "8.0 texts " + f +
                 "challenges.txt\n"
                 "8.1 click-object ChallengesMenu/CloseButton\n"
                 "8.6 click-object LiveEventButtons/RaceButton\n"
                 "9.6 screenshot " +
                 f + "start.png\n" + "9.6 texts " + f +
                 "start.txt\n"
                 "9.7 click-object RaceScreen/RaceStartScreen/StartRaceButton\n"
                 "17.0 screenshot " +
                 f + "race.png\n" + "17.0 texts " + f +
                 "race.txt\n"
                 "17.1 click-object RaceScreen/CloseButton\n"
                 "18.0 screenshot " +
                 f + "room.png\n" + "18.1 quit\n"),
            0)
      << Log();
  const auto challenges = ReadTexts(f + "challenges.txt");
  EXPECT_TRUE(Shows(challenges, "CHALLENGES"));
  EXPECT_EQ(Count(challenges, "pass level "), 10);  // a fresh player: every challenge locked
  for (const ShownText& t : challenges) EXPECT_TRUE(t.InkInsideBox()) << t.path << " " << t.text;
  const auto start = ReadTexts(f + "start.txt");
  EXPECT_TRUE(Shows(start, "START RACE"));
  const auto race = ReadTexts(f + "race.txt");
  EXPECT_TRUE(Shows(race, "YOU"));
  EXPECT_EQ(Count(race, "User"), 4);
  EXPECT_FALSE(Shows(race, "START RACE"));
  for (const ShownText& t : race) EXPECT_TRUE(t.InkInsideBox()) << t.path << " " << t.text;
  // The player's row is the cream one on top.
  const auto cream = [](const PixelImage::Pixel& p) {
    return p.r > 230 && p.g > 200 && p.b > 110 && p.b < 190;
  };
  EXPECT_GT(Share(Shot("race.png"), 420, 360, 30, 5, cream), 0.6f);
  EXPECT_GT(Share(Shot("room.png"), 270, 720, 100, 20, Greenish), 0.6f);
}

}  // namespace
}  // namespace app
