// The loadout board in the game's window, from a fresh install: the Up key's 10,000
// in the money room, the Pieces tab, the tutorial box opened and its cards collected,
// the completed knight puzzle collected through the popups, the knight dragged by mouse
// onto another slot, and back home to PLAY a new match. Screenshots are checked by what
// they show.
//
// Times are game time on the script's fixed step. Window pixels count from the top left;
// the canvas's 1242 units span the 540 pixels of the window.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"

namespace app {
namespace {

using namespace app::testing;

// The wooden board under the pieces.
bool Brownish(const PixelImage::Pixel& p) {
  return p.r > 50 && p.r < 170 && p.r > p.g + 8 && p.g > p.b && p.r > p.b + 20;
}
// The cards of an opened box.
bool Cream(const PixelImage::Pixel& p) { return p.r > 200 && p.g > 185 && p.b > 140 && p.r > p.b + 15; }
// The collect button's teal.
bool Teal(const PixelImage::Pixel& p) { return p.g > 150 && p.b > 140 && p.r < 120; }
// The pawn's black hat.
bool Dark(const PixelImage::Pixel& p) { return p.r < 90 && p.g < 90 && p.b < 90; }
// The knight's picture, a horse's head.
bool HorseOrange(const PixelImage::Pixel& p) { return p.r > 200 && p.g > 110 && p.g < 210 && p.b < 150; }

class LoadoutBoardWindow : public GameRunFixture {
 protected:
  LoadoutBoardWindow() : GameRunFixture("zelvanor-board-") {}
};

TEST_F(LoadoutBoardWindow, TheBoardsTutorialFromTenThousandLeadsBackToANewMatch) {
  const std::string f = folder.string() + "/";
  // A click-object that finds nothing makes the exit code 1: every screen named below
  // was there when its button was pressed.
  ASSERT_EQ(Play("3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n"
                 "6.5 key Up\n"
                 // The bar comes back once the box has filled; home unlocks the tab.
                 "14.0 click-object NavBar/NavBarRoot/MainMenu\n"
                 "14.5 click-object NavBar/NavBarRoot/Cards\n"
                 "16.0 screenshot " +
                 f +
                 "board.png\n"
                 "16.2 click-object ChessUpgrade/BuyBoxButton\n"
                 "17.6 click-object TutorialBox/BuyButton\n"
                 "19.0 click-object OpenBoxMenu/OpenButton\n"
                 "23.5 screenshot " +
                 f +
                 "cards.png\n"
                 "23.6 click-object OpenBoxMenu/CollectButton\n"
                 "27.0 click-object ChessUpgrade/CollectionButton\n"
                 "30.5 screenshot " +
                 f +
                 "puzzle.png\n"
                 "30.6 click-object KnightPuzzle/CollectButton\n"
                 "33.4 screenshot " +
                 f +
                 "explained.png\n"
                 "33.5 click-object EnhancedTutorial/CloseButton\n"
                 "35.5 click-object NewItemScreen/CollectButton\n"
                 // The knight stands on the far right slot; it goes to the near left one.
                 "39.0 press 462 500\n"
                 "39.05 move 400 550\n"
                 "39.1 move 300 600\n"
                 "39.15 move 150 650\n"
                 "39.2 move 56 675\n"
                 "39.25 release 56 675\n"
                 "40.5 screenshot " +
                 f +
                 "swapped.png\n"
                 "40.6 click-object NavBar/NavBarRoot/MainMenu\n"
                 "42.5 screenshot " +
                 f +
                 "room.png\n"
                 "42.6 click-object ActionButtons/StartButton\n"
                 "44.0 quit\n"),
            0)
      << Log();

  // The board: fifteen blue pieces on the wooden board, the boxes' button below (a purchase: pink).
  const PixelImage board = Shot("board.png");
  EXPECT_GT(Share(board, 270, 760, 200, 6, Brownish), 0.6f);
  for (int x : {70, 270, 465}) EXPECT_GT(Share(board, x, 490, 10, 10, Bluish), 0.5f) << x;
  EXPECT_GT(Share(board, 400, 940, 80, 15, Pinkish), 0.5f);

  // The tutorial box's nine cards: five in the first row, four in the second.
  const PixelImage cards = Shot("cards.png");
  for (int x : {53, 161, 270, 379, 487}) EXPECT_GT(Share(cards, x, 632, 30, 6, Cream), 0.5f) << x;
  for (int x : {107, 216, 324, 433}) EXPECT_GT(Share(cards, x, 762, 30, 6, Cream), 0.5f) << x;
  EXPECT_GT(Share(cards, 270, 867, 60, 15, Teal), 0.5f);

  // The knight puzzle complete: its finished picture and its collect button.
  const PixelImage puzzle = Shot("puzzle.png");
  EXPECT_GT(Share(puzzle, 150, 425, 12, 6, HorseOrange), 0.5f);
  EXPECT_GT(Share(puzzle, 148, 490, 50, 8, Teal), 0.5f);
  EXPECT_LT(Share(puzzle, 392, 425, 12, 6, HorseOrange), 0.1f);  // the rook's still empty

  // The knight's bonus explained: the pawn (a guard in a red coat and a black hat) on the
  // left, the knight it became on the right (the pawn used to fly over to the knight's side).
  const PixelImage explained = Shot("explained.png");
  EXPECT_GT(Share(explained, 161, 540, 30, 10, Reddish), 0.2f) << "no pawn on the left";
  EXPECT_GT(Share(explained, 161, 500, 25, 15, Dark), 0.2f) << "no pawn on the left";
  EXPECT_GT(Share(explained, 379, 515, 30, 30, HorseOrange), 0.3f);

  // After the swap the tutorial is passed: the collection button is back, in the cards' purple.
  const PixelImage swapped = Shot("swapped.png");
  EXPECT_GT(Share(swapped, 140, 940, 60, 15, Purplish), 0.5f);

  // Home again, PLAY is there.
  const PixelImage room = Shot("room.png");
  EXPECT_GT(Share(room, 270, 720, 100, 20, Greenish), 0.6f);
  // and it starts a new match.
  std::ifstream analytics(folder / "data" / "analytics.jsonl");
  const std::string events((std::istreambuf_iterator<char>(analytics)), {});
  EXPECT_NE(events.find("\"event\":\"game_started\""), std::string::npos);
}

}  // namespace
}  // namespace app
