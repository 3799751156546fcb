// The profile and the lava challenge in the game's window, by mouse from the money room:
// the character choice of a first run, the profile's name, avatar and frame; then, at
// level 20, the lava run from its entry through the gathering and the tower's seven
// levels to the winners' screen, and back to the room with the cooldown counting.
// Screenshots are checked by what they show, the drawn texts by what they say.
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

// The lava pool at the foot of the tower.
bool Lava(const PixelImage::Pixel& p) { return p.r > 200 && p.g > 60 && p.g < 130 && p.b < 60; }
// The tower's night sky.
bool Night(const PixelImage::Pixel& p) { return p.r < 60 && p.g < 30 && p.b < 40; }
// The entry's dark red.
bool DarkRed(const PixelImage::Pixel& p) { return p.r > 100 && p.r > p.g + 50 && p.r > p.b + 50; }

class LavaAndProfileWindow : public GameRunFixture {
 protected:
  LavaAndProfileWindow() : GameRunFixture("zelvanor-lava-") {}

  // What the debug menu's level field would do, between two runs of the game.
  void SaveLevel(int level) {
    auto store = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(store.ok());
    ASSERT_TRUE(store.value()->SetInt("PlayerLevel", level).ok());
    ASSERT_TRUE(store.value()->Save().ok());
  }
  std::string TextOf(const std::vector<ShownText>& texts, const char* tail) {
    const ShownText* t = FindText(texts, tail);
    return t != nullptr ? t->text : "(not drawn)";
  }
};

TEST_F(LavaAndProfileWindow, TheProfileAndALavaRunByMouseFromTheMoneyRoom) {
  const std::string f = folder.string() + "/";
  // A click-object that finds nothing makes the exit code 1: every screen named below
  // was there when its button was pressed.
  ASSERT_EQ(Play("3.3 click-object ManButton\n"
                 "5.1 click-object CharacterSelection/StartButton\n"
                 "7.0 click-object ProfileButton\n"
                 "7.6 screenshot " +
                 f +
                 "name.png\n"
                 "7.7 click-object NameMenu/NameInput\n"
                 "7.8 type Rook99\n"
                 "8.0 click-object NameMenu/SaveButton\n"
                 "8.6 click-object Avatars/AvatarToggle2\n"
                 "8.8 click-object Frames/FrameToggle3\n"
                 "9.2 screenshot " +
                 f +
                 "profile.png\n"
                 "9.3 texts " +
                 f +
                 "profile.txt\n"
                 "9.4 click-object ProfileScreen/SaveButton\n"
                 "10.5 screenshot " +
                 f +
                 "room.png\n"
                 "10.6 quit\n"),
            0)
      << Log();

  // The name menu over the room; the profile with the name, the fox in a red frame.
  const PixelImage name = Shot("name.png");
  EXPECT_GT(Share(name, 270, 625, 150, 8, Whiteish), 0.8f);
  EXPECT_GT(Share(name, 270, 688, 80, 15, Greenish), 0.6f);
  const PixelImage profile = Shot("profile.png");
  EXPECT_GT(Share(profile, 270, 480, 200, 8, Whiteish), 0.8f);
  EXPECT_GT(Share(profile, 126, 147, 40, 3, Greenish), 0.5f);  // the frame's top edge
  const auto profileTexts = ReadTexts(f + "profile.txt");
  EXPECT_EQ(TextOf(profileTexts, "Card/Name"), "Rook99");
  EXPECT_EQ(TextOf(profileTexts, "Card/LevelValue"), "1");
  EXPECT_EQ(TextOf(profileTexts, "Card/WinRateValue"), "100%");
  // Back in the room the profile button wears them too.
  const PixelImage room = Shot("room.png");
  EXPECT_GT(Share(room, 66, 437, 30, 3, Greenish), 0.4f);

  SaveLevel(20);
  MarkDailyRewardsShownToday();
  ASSERT_EQ(Play("3.0 screenshot " + f +
                 "entry.png\n"
                 "3.1 click-object LavaChallengeButton\n"
                 "3.8 screenshot " +
                 f +
                 "preview.png\n"
                 "3.9 click-object LavaPreview/StartButton\n"
                 "8.5 screenshot " +
                 f +
                 "gathering.png\n"
                 "8.6 click-object LavaStartScreen/ContinueButton\n"
                 "10.0 click-object WinRoundButton\n"
                 "12.0 click-object WinRoundButton\n"
                 "14.0 click-object WinRoundButton\n"
                 "16.0 screenshot " +
                 f +
                 "tower.png\n"
                 "16.1 texts " +
                 f +
                 "tower.txt\n"
                 "16.2 click-object WinRoundButton\n"
                 "18.2 click-object WinRoundButton\n"
                 "20.2 click-object WinRoundButton\n"
                 "22.2 click-object WinRoundButton\n"
                 "23.4 texts " +
                 f +
                 "top.txt\n"
                 "28.5 screenshot " +
                 f +
                 "final.png\n"
                 "28.6 texts " +
                 f +
                 "final.txt\n"
                 "28.7 click-object LavaFinalScreen/CloseButton\n"
                 "31.5 screenshot " +
                 f +
                 "after.png\n"
                 "31.6 texts " +
                 f +
                 "after.txt\n"
                 "31.7 quit\n"),
            0)
      << Log();

  // The entry on the room's right, its preview with the start button.
  const PixelImage entry = Shot("entry.png");
  EXPECT_GT(Share(entry, 474, 472, 40, 40, DarkRed), 0.3f);
  const PixelImage preview = Shot("preview.png");
  EXPECT_GT(Share(preview, 270, 820, 80, 15, Greenish), 0.6f);
  // The gathering on the night sky, then the tower over its lava with three levels passed.
  const PixelImage gathering = Shot("gathering.png");
  EXPECT_GT(Share(gathering, 270, 500, 200, 30, Night), 0.8f);
  const PixelImage tower = Shot("tower.png");
  EXPECT_GT(Share(tower, 270, 1120, 250, 20, Lava), 0.6f);
  EXPECT_GT(Share(tower, 270, 250, 200, 30, Night), 0.6f);
  const auto towerTexts = ReadTexts(f + "tower.txt");
  EXPECT_EQ(TextOf(towerTexts, "TopRibbon/LevelsValue"), "3/7");
  EXPECT_EQ(TextOf(towerTexts, "TopRibbon/PlayersValue"), "40/100");
  const auto topTexts = ReadTexts(f + "top.txt");
  EXPECT_EQ(TextOf(topTexts, "TopRibbon/LevelsValue"), "7/7");
  EXPECT_EQ(TextOf(topTexts, "TopRibbon/PlayersValue"), "6/100");
  // The winners' screen pays: the counter shows 300 + 166 once back in the room.
  const PixelImage final = Shot("final.png");
  EXPECT_GT(Share(final, 270, 1019, 80, 15, Reddish), 0.6f);  // its close button
  const auto finalTexts = ReadTexts(f + "final.txt");
  EXPECT_EQ(TextOf(finalTexts, "Chest/Reward"), "166");
  const auto afterTexts = ReadTexts(f + "after.txt");
  EXPECT_EQ(TextOf(afterTexts, "UI/CoinCounter"), "466");
  const std::string coolDown = TextOf(afterTexts, "LavaChallengeButton/CoolDown");
  ASSERT_EQ(coolDown.size(), 8u) << coolDown;
  EXPECT_EQ(coolDown.substr(0, 3), "23:");
}

}  // namespace
}  // namespace app
