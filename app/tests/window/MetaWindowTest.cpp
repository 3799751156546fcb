// The build-the-level meta and the globe in the game's window, from a fresh install: a
// won bot match, the money room's BUILD button, one press of the meta's build button by
// mouse (the level mid-build), back home, the GLOBE button, one press of the globe's
// arrow by mouse, and back home. Screenshots are checked by what they show.
//
// Times are game time on the script's fixed step. Window pixels count from the top left;
// the canvas's 1242 units span the 540 pixels of the window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"

namespace app {
namespace {

using namespace app::testing;

// The globe's night sky.
bool Night(const PixelImage::Pixel& p) { return p.r < 30 && p.g < 30 && p.b < 60; }
// The island under the first level, once built.
bool Grass(const PixelImage::Pixel& p) { return p.g > 180 && p.g > p.r + 40 && p.g > p.b + 30; }

int Differences(const PixelImage& a, const PixelImage& b, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto& p = a.at(x, y);
      const auto& q = b.at(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++count;
    }
  return count;
}

class MetaWindow : public GameRunFixture {
 protected:
  MetaWindow() : GameRunFixture("zelvanor-meta-") {}
};

TEST_F(MetaWindow, AWonMatchBuildsTheLevelAndTheGlobeFliesToTheNextLandmark) {
  const std::string f = folder.string() + "/";
  // A click-object that finds nothing makes the exit code 1: every screen named below
  // was there when its button was pressed.
  ASSERT_EQ(Play("3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n"
                 "6.6 click-object ActionButtons/StartButton\n"
                 "13.0 click-object NewRPSContainer/Paper\n"
                 // The tutorial's line, then the development key wins the match.
                 "20.0 press 98 648\n"
                 "20.05 move 140 673\n"
                 "20.1 move 190 700\n"
                 "20.15 move 230 725\n"
                 "20.2 move 270 749\n"
                 "20.25 release 270 749\n"
                 "30.5 key W\n"
                 "36.0 click-object NewItemsTutorial/CloseButton\n"
                 "48.1 click-object WinScreen/FinishButton\n"
                 // The win completed new-item parts: a won ring goes onto the hand first.
                 "50.0 press 127 771\n"
                 "50.1 move 129 720\n"
                 "50.2 move 133 650\n"
                 "50.3 move 136 593\n"
                 "50.9 release 136 593\n"
                 "52.0 click-object HandCustomization/ExitButton\n"
                 "60.0 click-object MoneyRoom/UI/MetaButton\n"
                 "61.0 screenshot " +
                 f +
                 "offered.png\n"
                 // The build button, by mouse.
                 "61.2 click 270 915\n"
                 "62.45 screenshot " +
                 f +
                 "mid-build.png\n"
                 "68.0 screenshot " +
                 f +
                 "next-level.png\n"
                 "68.1 click-object MetaCanvas/BackButton\n"
                 "69.5 click-object MoneyRoom/UI/GlobeButton\n"
                 "71.0 screenshot " +
                 f +
                 "globe.png\n"
                 // The globe's right arrow, by mouse.
                 "71.1 click 486 1116\n"
                 "72.5 screenshot " +
                 f +
                 "globe-next.png\n"
                 "72.6 click-object GlobeBack/BackButton\n"
                 "74.0 screenshot " +
                 f +
                 "room.png\n"
                 "74.1 quit\n"),
            0)
      << Log();

  // The winnings offered: the build button below the empty first level.
  const PixelImage offered = Shot("offered.png");
  EXPECT_GT(Share(offered, 270, 915, 100, 20, Greenish), 0.6f);
  EXPECT_LT(Share(offered, 270, 570, 150, 20, Grass), 0.1f);
  EXPECT_GT(Share(offered, 96, 54, 50, 10, Reddish), 0.5f);  // the way back

  // Mid-build: the notes have landed on the island, which stands green now.
  const PixelImage mid = Shot("mid-build.png");
  EXPECT_GT(Share(mid, 270, 570, 150, 20, Grass), 0.5f);

  // After the level: the screen has scrolled on to the next, empty level, and the build
  // button has gone with the budget.
  const PixelImage next = Shot("next-level.png");
  EXPECT_LT(Share(next, 270, 570, 150, 20, Grass), 0.1f);
  EXPECT_LT(Share(next, 270, 915, 100, 20, Greenish), 0.1f);

  // The globe: a blue planet in the night, the first landmark picked out in yellow in
  // the middle of the view, the panel and its arrows along the bottom.
  const PixelImage globe = Shot("globe.png");
  EXPECT_GT(Share(globe, 270, 150, 150, 40, Night), 0.9f);
  EXPECT_GT(Share(globe, 270, 720, 60, 40, Bluish), 0.8f);
  EXPECT_GT(Share(globe, 260, 466, 6, 6, Yellowish), 0.8f);     // the Eiffel Tower, up in Europe
  EXPECT_GT(Share(globe, 486, 1116, 14, 14, Whiteish), 0.05f);  // the arrow's glyph
  const PixelImage flown = Shot("globe-next.png");
  // The camera has turned to the next landmark, now in the middle of the view.
  EXPECT_GT(Share(flown, 270, 585, 6, 6, Yellowish), 0.8f);
  EXPECT_GT(Differences(globe, flown, 30, 340, 510, 830), 2000);

  // Home again: the room with its BUILD button and the navigation bar. (PLAY waits for the
  // loadout's tutorial, which ten thousand dollars of net worth call for.)
  const PixelImage room = Shot("room.png");
  EXPECT_GT(Share(room, 83, 1002, 40, 8, Purplish), 0.6f);
  EXPECT_GT(Share(room, 270, 1140, 60, 8, Greenish), 0.5f);
}

}  // namespace
}  // namespace app
