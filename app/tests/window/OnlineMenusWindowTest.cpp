// The way into online play in the window: a returning player at level 5 opens online
// play from the money room, takes the development cash, and makes a 1k room on the
// friend tab, whose code must be drawn for the friend to read.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/image/PngFile.h"
#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"
#include "app/tests/window/TextsFile.h"
#include "engine/storage/PrefsStore.h"
#include "online/rules/JoinCodeField.h"

namespace app {
namespace {

using namespace app::testing;

class OnlineMenusWindow : public GameRunFixture {
 protected:
  OnlineMenusWindow() : GameRunFixture("zelvanor-online-menus-") {}
  std::string f() const { return folder.string() + "/"; }
};

TEST_F(OnlineMenusWindow, TheFriendTabShowsTheCodeOfTheRoomItMade) {
  {
    std::filesystem::create_directories(folder / "data");
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    ASSERT_TRUE(prefs.value()->SetInt("GenderIdPref", 0).ok());
    ASSERT_TRUE(prefs.value()->SetInt("PlayerLevel", 5).ok());
    ASSERT_TRUE(prefs.value()->Save().ok());
  }
  ASSERT_EQ(Play("7.0 click-object ActionButtons/StartOnlineButton\n"
                 "7.6 click-object OnlineMenu/AddMoney\n"
                 "8.0 click-object MatchmakingUI/FriendTab\n"
                 "8.6 click-object WithFriendMenu/MainMenu/BetK1\n"
                 "14.0 screenshot " +
                 f() + "room.png\n14.1 texts " + f() + "room.txt\n14.2 quit\n"),
            0)
      << Log();

  const auto texts = ReadTexts(f() + "room.txt");
  const ShownText* code = FindText(texts, "WithFriendMenu/CreateRelayPanel/RelayCode");
  ASSERT_NE(code, nullptr) << Log();
  EXPECT_TRUE(online::IsCompleteJoinCode(code->text)) << code->text;
  EXPECT_TRUE(code->inked);
  EXPECT_TRUE(code->InkInsideBox());
  // The stake buttons gave way to the room's panel.
  EXPECT_EQ(FindText(texts, "WithFriendMenu/MainMenu/CreateCaption"), nullptr);

  // The code's letters are drawn white, over the code's dark plate, inside the window.
  const PixelImage room = Shot("room.png");
  ASSERT_EQ(room.width, 540);
  const int cx = static_cast<int>((code->ink[0] + code->ink[2]) / 2);
  const int cy = static_cast<int>((code->ink[1] + code->ink[3]) / 2);
  const int hw = static_cast<int>((code->ink[2] - code->ink[0]) / 2);
  const int hh = static_cast<int>((code->ink[3] - code->ink[1]) / 2);
  EXPECT_GT(Share(room, cx, cy, hw, hh, Whiteish), 0.15f);
  EXPECT_GE(code->ink[0], 0);
  EXPECT_LE(code->ink[2], 540);
}

}  // namespace
}  // namespace app
