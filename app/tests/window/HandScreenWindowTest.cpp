// The hand screen in the game's window, by mouse: the debug menu's hand screen with a
// won ring (as after a match that completed one new-item part), the ring dragged from
// its stand onto the index finger, out to the money room and in again with a second
// ring, dragged onto the first: the two merge into a silver ring, with its name and its
// coins. Screenshots before and after the merge are checked by what they show, the
// popups by the texts the frame drew.
//
// Times are game time on the script's fixed step. Window pixels count from the top left:
// the won ring rests at (270, 771) and the index finger's spot is at (154, 460); a stand's
// ring travels twice as far as the mouse, so releasing at (209, 593) drops it there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"
#include "app/tests/window/TextsFile.h"

namespace app {
namespace {

using namespace app::testing;

// A ring's bronze band; the silver band is a light, nearly neutral grey.
bool Bronze(const PixelImage::Pixel& p) { return p.r > 110 && p.r > p.g + 35 && p.g > p.b + 15; }
bool Silver(const PixelImage::Pixel& p) {
  return p.r > 150 && p.g > 150 && p.b > 150 && p.r < p.b + 40 && p.b < p.r + 40;
}

// The mouse carries the stand's ring onto the index finger.
std::string DragStandToIndexFinger(double t) {
  std::string lines;
  const int path[][2] = {{270, 771}, {260, 740}, {245, 700}, {230, 660}, {215, 620}, {209, 593}};
  for (int i = 0; i < 6; ++i) {
    lines += std::to_string(t + 0.05 * i) + (i == 0 ? " press " : " move ") + std::to_string(path[i][0]) +
             " " + std::to_string(path[i][1]) + "\n";
  }
  return lines + std::to_string(t + 0.9) + " release 209 593\n";
}

// The debug menu's hand screen with one won ring, from the money room.
std::string OpenHandScreen(double t) {
  return std::to_string(t) + " key F1\n" + std::to_string(t + 0.2) + " click-object Game Progress\n" +
         std::to_string(t + 0.5) + " click-object DebugMenu/Content/Widget22\n" + std::to_string(t + 0.7) +
         " key F1\n";
}

const ShownText* Find(const std::vector<ShownText>& texts, const std::string& text) {
  for (const ShownText& shown : texts)
    if (shown.text == text) return &shown;
  return nullptr;
}

class HandScreenWindow : public GameRunFixture {
 protected:
  HandScreenWindow() : GameRunFixture("zelvanor-hand-") {}
};

TEST_F(HandScreenWindow, TwoWonRingsDraggedByMouseMergeIntoASilverRingWithItsNameAndCoins) {
  const std::string f = folder.string() + "/";
  // A click-object that finds nothing makes the exit code 1: every screen named below
  // was there when its button was pressed.
  ASSERT_EQ(Play("3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n" +
                 OpenHandScreen(6.5) + "8.5 screenshot " + f + "first.png\n" + DragStandToIndexFinger(9.0) +
                 "10.4 texts " + f +
                 "landed.txt\n"
                 "11.5 click-object HandCustomization/ExitButton\n" +
                 OpenHandScreen(13.0) + "15.0 screenshot " + f + "before.png\n" +
                 DragStandToIndexFinger(15.5) + "16.9 texts " + f +
                 "merged.txt\n"
                 "18.0 screenshot " +
                 f +
                 "after.png\n"
                 "18.2 click-object HandCustomization/ExitButton\n"
                 "19.5 screenshot " +
                 f + "room.png\n"),
            0)
      << Log();

  // The won ring on its stand, the index finger bare.
  const PixelImage first = Shot("first.png");
  EXPECT_GT(Share(first, 270, 771, 22, 22, Bronze), 0.08f);
  EXPECT_LT(Share(first, 154, 458, 16, 12, Bronze), 0.02f);

  // The first ring paid one coin and showed its name, whole on the screen.
  const std::vector<ShownText> landed = ReadTexts(f + "landed.txt");
  const ShownText* name = Find(landed, "BRONZE EMERALD RING");
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->InkInside(0, 0, 540, 1170));
  EXPECT_NE(Find(landed, "+1"), nullptr);

  // Before the merge: a bronze ring on the index finger and another on the stand.
  const PixelImage before = Shot("before.png");
  EXPECT_GT(Share(before, 154, 458, 16, 12, Bronze), 0.05f);
  EXPECT_GT(Share(before, 270, 771, 22, 22, Bronze), 0.08f);

  // The merge: the silver ring's name and its two coins.
  const std::vector<ShownText> merged = ReadTexts(f + "merged.txt");
  const ShownText* silverName = Find(merged, "SILVER EMERALD RING");
  ASSERT_NE(silverName, nullptr);
  EXPECT_TRUE(silverName->InkInside(0, 0, 540, 1170));
  EXPECT_NE(Find(merged, "+2"), nullptr);

  // After it: one silver ring on the finger, no bronze left anywhere, the stand empty.
  const PixelImage after = Shot("after.png");
  EXPECT_GT(Share(after, 154, 458, 16, 12, Silver), 0.05f);
  EXPECT_LT(Share(after, 154, 458, 16, 12, Bronze), 0.02f);
  EXPECT_LT(Share(after, 270, 771, 22, 22, Bronze), 0.01f);

  // Back in the room, PLAY is there.
  const PixelImage room = Shot("room.png");
  EXPECT_GT(Share(room, 270, 720, 100, 20, Greenish), 0.6f);
}

}  // namespace
}  // namespace app
