// What the player can read on the screens that matter, checked by what the frames drew
// (the script's "texts" lists) and by their pixels: the room in a landscape window, a
// match mid-way and its win screen, and the bonus-chip game after the chips are covered.
// Times are game time on the script's fixed step (see BotMatchWindowTest).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"
#include "app/tests/window/TextsFile.h"
#include "engine/storage/PrefsStore.h"

namespace app {
namespace {

using namespace app::testing;

class PlayerViewWindow : public GameRunFixture {
 protected:
  PlayerViewWindow() : GameRunFixture("zelvanor-view-") {}
  std::string f() const { return folder.string() + "/"; }
  std::vector<ShownText> Texts(const char* name) { return ReadTexts(f() + name); }
};

// The number of separate runs of pixels passing the test along row y from x0 to x1.
int Runs(const PixelImage& image, int y, int x0, int x1, const PixelTest& test) {
  int runs = 0;
  bool in = false;
  for (int x = x0; x <= x1; ++x) {
    const bool now = test(image.at(x, y));
    if (now && !in) ++runs;
    in = now;
  }
  return runs;
}

TEST_F(PlayerViewWindow, ALandscapeWindowShowsTheWholeRoomCentredAtFullHeight) {
  ASSERT_EQ(Play("3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n"
                 "6.5 texts " +
                     f() + "room.txt\n6.5 screenshot " + f() + "room.png\n",
                 "--size 1280x720"),
            0)
      << Log();
  // The design's shape at 720 high is 333 wide: the game's screen is x 473 to 806.
  const auto texts = Texts("room.txt");
  ASSERT_FALSE(texts.empty());
  for (const char* label : {"NetWorth", "StartButton/Label", "NavBarRoot/MainMenu/Title",
                            "NavBarRoot/Shop/Title", "SettingsButton/Label"}) {
    const ShownText* t = FindText(texts, label);
    ASSERT_NE(t, nullptr) << label;
    EXPECT_TRUE(t->InkInside(473, 0, 806, 720)) << label;
  }
  for (const ShownText& t : texts) {
    if (!t.inScene && t.inked) {
      EXPECT_TRUE(t.InkInside(473, 0, 806, 720)) << t.path;
    }
  }
  // PLAY and the navigation bar in the middle column; the sides are the backdrop.
  const PixelImage room = Shot("room.png");
  EXPECT_EQ(room.width, 1280);
  EXPECT_GT(Share(room, 640, 443, 50, 12, Greenish), 0.6f);
  EXPECT_GT(Share(room, 528, 690, 30, 15, Purplish), 0.5f);
  EXPECT_LT(Share(room, 200, 690, 150, 25, Purplish), 0.02f);
  EXPECT_LT(Share(room, 1080, 690, 150, 25, Orangeish), 0.02f);
}

TEST_F(PlayerViewWindow, BothCountersStayOnTheScreenMidMatchAndAtTheWin) {
  // The level-1 match of BotMatchWindowTest: the tutorial's line, the bot's, then W.
  ASSERT_EQ(Play("3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n"
                 "6.6 click-object ActionButtons/StartButton\n"
                 "13.0 click-object NewRPSContainer/Paper\n"
                 "20.0 press 98 648\n"
                 "20.05 move 140 673\n"
                 "20.1 move 190 700\n"
                 "20.15 move 230 725\n"
                 "20.2 move 270 749\n"
                 "20.25 release 270 749\n"
                 "26.0 texts " +
                 f() + "board.txt\n26.0 screenshot " + f() +
                 "board.png\n"
                 "30.5 key W\n"
                 "36.0 click-object NewItemsTutorial/CloseButton\n"
                 "47.0 texts " +
                 f() + "result.txt\n47.0 screenshot " + f() + "result.png\n"),
            0)
      << Log();
  for (const char* name : {"board.txt", "result.txt"}) {
    const auto texts = Texts(name);
    for (const char* counter : {"MainPlayerCounter", "BotPlayerCounter"}) {
      const ShownText* t = FindText(texts, counter);
      ASSERT_NE(t, nullptr) << name << " " << counter;
      EXPECT_TRUE(t->InkInside(0, 0, 540, 1170)) << name << " " << counter << " " << t->ink[0];
    }
    for (const ShownText& t : texts) {
      if (!t.inScene) {
        EXPECT_TRUE(t.InkInsideBox()) << name << " " << t.path;
      }
    }
  }
  // The winner's counter shows the whole sum.
  const auto result = Texts("result.txt");
  EXPECT_EQ(FindText(result, "MainPlayerCounter")->text, "10003$");
  // The result is a headline: letters a good part of the screen wide and tall.
  const ShownText* title = FindText(result, "WinScreen/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "YOU WIN!");
  EXPECT_GT(title->ink[2] - title->ink[0], 300.0f);
  EXPECT_GT(title->ink[3] - title->ink[1], 45.0f);
  // Behind the win screen the match's floor runs unbroken to the top edge at both sides: no
  // strip of the camera's clear colour above the floor's end.
  const PixelImage won = Shot("result.png");
  for (const int x : {8, 532}) EXPECT_EQ(TopOfSurface(won, x, 200), 0) << "x " << x;
  // The panel of the tutorial rests above the bot's pieces: their tray is in view.
  const PixelImage board = Shot("board.png");
  EXPECT_GT(Share(board, 270, 336, 80, 8, Orangeish), 0.15f);
}

TEST_F(PlayerViewWindow, TheCoveredChipsHideTheirValuesAndStandApart) {
  {
    // A returning player at level 2, where the win offers the chip game; below 5000 the
    // chips are 3, 4 and 5.
    std::filesystem::create_directories(folder / "data");
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    ASSERT_TRUE(prefs.value()->SetInt("GenderIdPref", 0).ok());
    ASSERT_TRUE(prefs.value()->SetInt("PlayerLevel", 2).ok());
    ASSERT_TRUE(prefs.value()->SetInt("NewItemsTutorial", 1).ok());
    ASSERT_TRUE(prefs.value()->Save().ok());
  }
  ASSERT_EQ(Play("6.6 click-object ActionButtons/StartButton\n"
                 "13.0 click-object NewRPSContainer/Paper\n"
                 "21.0 key W\n"
                 "29.0 texts " +
                 f() + "offer.txt\n29.2 click-object RVGetRicherBtn/ActionButton\n31.5 texts " + f() +
                 "revealed.txt\n37.5 texts " + f() + "covered.txt\n37.5 screenshot " + f() + "covered.png\n"),
            0)
      << Log();
  // The offline offer says nothing about getting a stake back.
  const auto offer = Texts("offer.txt");
  EXPECT_NE(FindText(offer, "RVGetRicherBtn/ActionButton/Title"), nullptr);
  EXPECT_EQ(FindText(offer, "ReturnBet"), nullptr);
  const auto count = [](const std::vector<ShownText>& texts) {
    int values = 0;
    for (const ShownText& t : texts) values += t.PathEndsWith("MultText") ? 1 : 0;
    return values;
  };
  EXPECT_EQ(count(Texts("revealed.txt")), 3);
  const auto covered = Texts("covered.txt");
  EXPECT_EQ(count(covered), 0);
  EXPECT_NE(FindText(covered, "/Hint"), nullptr);  // "PICK A CHIP"
  // Three yellow chips, each on its own along their row.
  const PixelImage shot = Shot("covered.png");
  const auto chip = [](const PixelImage::Pixel& p) { return p.r > 200 && p.g > 190 && p.r > p.b + 60; };
  EXPECT_EQ(Runs(shot, 612, 150, 390, chip), 3);
}

}  // namespace
}  // namespace app
