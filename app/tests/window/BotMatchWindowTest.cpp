// A whole match against the bot in the game's window: a fresh data folder, the character
// choice, PLAY, a sign in the first-move game, the tutorial's line drawn with the mouse,
// the bot's answer, the W development key at the player's next turn, the result, a won ring
// put on the hand and the way back to the money room. Screenshots are checked by what they show.
//
// Times are game time on the script's fixed step, so the bot's turn and the screens
// between come at the same moments on every run. Window pixels count from the top left.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/image/PngFile.h"
#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"

namespace app {
namespace {

using namespace app::testing;

// The first-move game's banner: a dusky violet card.
bool Dusky(const PixelImage::Pixel& p) { return p.r < 90 && p.b > p.r + 25 && p.b > p.g + 30; }
// Dark text on the room's sky.
bool Inky(const PixelImage::Pixel& p) { return p.r < 90 && p.g < 90 && p.b < 130; }

class BotMatchWindow : public GameRunFixture {
 protected:
  BotMatchWindow() : GameRunFixture("zelvanor-match-") {}
};

TEST_F(BotMatchWindow, AMatchWonWithTheWKeyFillsTheRoomsBoxAndRaisesTheNetWorth) {
  const std::string f = folder.string() + "/";
  // A click-object that finds nothing makes the exit code 1: every screen named below
  // was there when its button was pressed.
  ASSERT_EQ(Play("3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n"
                 "6.5 screenshot " +
                 f +
                 "room-before.png\n"
                 "6.6 click-object ActionButtons/StartButton\n"
                 "9.0 screenshot " +
                 f +
                 "search.png\n"
                 // The search takes 5.4 s; then the hands pump until a sign is picked.
                 "12.9 screenshot " +
                 f +
                 "first-move.png\n"
                 "13.0 click-object NewRPSContainer/Paper\n"
                 // The player moves first at level 1: the tutorial's line, from the glowing
                 // dot on the left edge to the bottom corner, drawn over a few frames.
                 "20.0 press 98 648\n"
                 "20.05 move 140 673\n"
                 "20.1 move 190 700\n"
                 "20.15 move 230 725\n"
                 "20.2 move 270 749\n"
                 "20.25 release 270 749\n"
                 // The bot has answered with a line of its own.
                 "26.0 screenshot " +
                 f +
                 "board.png\n"
                 "30.5 key W\n"
                 "36.0 click-object NewItemsTutorial/CloseButton\n"
                 "47.0 screenshot " +
                 f +
                 "result.png\n"
                 "48.1 click-object WinScreen/FinishButton\n"
                 // The win completed new-item parts: the hand screen holds the player until a
                 // won ring is on the hand. The first stand's ring goes onto the index finger.
                 "50.0 press 127 771\n"
                 "50.1 move 129 720\n"
                 "50.2 move 133 650\n"
                 "50.3 move 136 593\n"
                 "50.9 release 136 593\n"
                 "52.0 click-object HandCustomization/ExitButton\n"
                 "62.0 screenshot " +
                 f + "room-after.png\n"),
            0)
      << Log();

  // The first-move game: its banner over the table, the three signs along the
  // bottom, no money room behind.
  const PixelImage firstMove = Shot("first-move.png");
  EXPECT_GT(Share(firstMove, 270, 172, 180, 25, Dusky), 0.6f);
  for (int sign : {96, 270, 444}) EXPECT_GT(Share(firstMove, sign, 1030, 40, 15, Bluish), 0.6f) << sign;
  EXPECT_LT(Share(firstMove, 270, 720, 100, 30, Greenish), 0.05f);  // no PLAY

  // The new-items column stands at the left edge from the match's start, its five parts'
  // yellow strips under the match's own screens: the search screen covers them whole.
  const PixelImage search = Shot("search.png");
  for (int strip : {456, 538, 620, 703, 784}) {
    EXPECT_GT(Share(firstMove, 35, strip, 18, 1, Yellowish), 0.8f) << strip;
    EXPECT_LT(Share(search, 35, strip, 18, 1, Yellowish), 0.05f) << "the column over the search, " << strip;
  }

  // Mid-match: the blue lattice, the player's green line along the tutorial's path.
  const PixelImage board = Shot("board.png");
  EXPECT_GT(Share(board, 270, 580, 120, 80, Bluish), 0.4f);
  EXPECT_GT(Share(board, 184, 698, 3, 3, Greenish), 0.3f);

  // The win: the player's grown green stack and the win screen's CONTINUE.
  const PixelImage result = Shot("result.png");
  EXPECT_GT(Share(result, 100, 680, 90, 25, Greenish), 0.15f);
  EXPECT_GT(Share(result, 270, 868, 100, 5, Orangeish), 0.6f);  // below its caption

  // Back in the room: the navigation bar again, the box holding notes where it stood
  // empty, the net worth's text grown from "0$" to five digits.
  const PixelImage before = Shot("room-before.png");
  const PixelImage after = Shot("room-after.png");
  EXPECT_GT(Share(after, 139, 1138, 15, 6, Purplish), 0.9f);
  EXPECT_GT(Share(before, 270, 630, 40, 40, Whiteish), 0.8f);
  EXPECT_LT(Share(before, 270, 630, 40, 40, Greenish), 0.05f);
  EXPECT_GT(Share(after, 250, 630, 30, 40, Greenish), 0.3f);
  EXPECT_LT(Share(before, 190, 137, 14, 14, Inky), 0.02f);
  EXPECT_GT(Share(after, 190, 137, 14, 14, Inky), 0.1f);
  EXPECT_GT(Share(after, 440, 63, 20, 8, Inky), 0.1f);  // the coins are counted again
}

TEST_F(BotMatchWindow, ASlapTurnsTheCameraOntoTheBotAndBack) {
  const std::string f = folder.string() + "/";
  // The debug menu's "Slap the bot" (its button at 270, 1011) during the player's first turn.
  ASSERT_EQ(Play("3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n"
                 "6.6 click-object ActionButtons/StartButton\n"
                 "13.0 click-object NewRPSContainer/Paper\n"
                 "19.0 key F1\n"
                 "19.2 click-object Game Progress\n"
                 "19.5 click 270 1011\n"
                 "19.6 key F1\n"
                 "20.2 screenshot " +
                 f +
                 "slap.png\n"
                 "21.2 screenshot " +
                 f + "after.png\n"),
            0)
      << Log();
  // Mid-slap the camera looks at the bot across the table: its blue body fills the
  // middle of the screen; afterwards the camera is back above the board, whose middle
  // node (a white dot) stands where the bot's body stood apart.
  const PixelImage slap = Shot("slap.png");
  const PixelImage after = Shot("after.png");
  EXPECT_GT(Share(slap, 270, 715, 25, 25, Bluish), 0.6f);
  EXPECT_LT(Share(slap, 270, 551, 6, 6, Whiteish), 0.1f);
  EXPECT_GT(Share(after, 270, 551, 6, 6, Whiteish), 0.6f);
}

}  // namespace
}  // namespace app
