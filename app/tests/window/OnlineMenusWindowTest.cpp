// The way into online play in the window: a returning player at level 5 opens online
// play from the money room, takes the development cash, and makes a 1k room on the
// friend tab, whose code must be drawn for the friend to read.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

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
  // A returning player at `level`, in `language` ("" for the default).
  void Returning(int level, const std::string& language = "") {
    std::filesystem::create_directories(folder / "data");
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    ASSERT_TRUE(prefs.value()->SetInt("GenderIdPref", 0).ok());
    ASSERT_TRUE(prefs.value()->SetInt("PlayerLevel", level).ok());
    if (!language.empty()) {
      ASSERT_TRUE(prefs.value()->SetString("Language", language).ok());
    }
    ASSERT_TRUE(prefs.value()->Save().ok());
    MarkDailyRewardsShownToday();
  }
};

// The public tab's rating badge is drawn, not left as plain boxes: a new player's back
// (blue) shows around the rank's ring, with no white placeholder where the pictures go.
TEST_F(OnlineMenusWindow, ThePublicTabDrawsTheRatingBadgesPictures) {
  Returning(5);
  ASSERT_EQ(Play("7.0 click-object ActionButtons/StartOnlineButton\n"
                 "8.0 screenshot " +
                 f() + "public.png\n8.1 texts " + f() + "public.txt\n8.2 quit\n"),
            0)
      << Log();
  const auto texts = ReadTexts(f() + "public.txt");
  const ShownText* rank = FindText(texts, "OnlineMenu/StatsVisual/RatingText");
  ASSERT_NE(rank, nullptr) << Log();
  EXPECT_EQ(rank->text, "Rookie III");
  EXPECT_TRUE(rank->InkInside(0, 0, 540, 1170));
  // The emblem (75 px across) sits left of the rank's name, a little below its top.
  const PixelImage shot = Shot("public.png");
  const int cx = static_cast<int>(rank->box[0]) - 41, cy = static_cast<int>(rank->box[1]) + 28;
  EXPECT_GT(Share(shot, cx, cy, 36, 36, Bluish), 0.15f);
  EXPECT_LT(Share(shot, cx, cy, 36, 36, Whiteish), 0.05f);
}

// Play on the PvP page counts 3, 2, 1 in the page's open middle, one number a second.
TEST_F(OnlineMenusWindow, ThePvPPageCountsDownFromThePressOfPlay) {
  Returning(6, "RU");
  ASSERT_EQ(Play("7.0 click-object ActionButtons/PvPButton\n"
                 "7.9 texts " +
                 f() +
                 "before.txt\n"
                 "8.0 click-object PreGameMenu/PlayButton\n"
                 "8.2 texts " +
                 f() +
                 "three.txt\n"
                 "9.2 texts " +
                 f() +
                 "two.txt\n"
                 "9.3 screenshot " +
                 f() + "two.png\n9.4 quit\n"),
            0)
      << Log();
  EXPECT_EQ(FindText(ReadTexts(f() + "before.txt"), "PreGameMenu/CountDown"), nullptr)
      << "no count before play";
  for (const auto& [file, number] : {std::pair{"three.txt", "3"}, {"two.txt", "2"}}) {
    SCOPED_TRACE(file);
    const auto texts = ReadTexts(f() + file);
    const ShownText* count = FindText(texts, "PreGameMenu/CountDown");
    ASSERT_NE(count, nullptr) << Log();
    EXPECT_EQ(count->text, number);
    EXPECT_TRUE(count->InkInside(0, 0, 540, 1170));
    // Clear of both players' panels.
    for (const char* panel : {"PlayerContainer/Level", "OpponentContainer/Level"}) {
      const ShownText* level = FindText(texts, panel);
      ASSERT_NE(level, nullptr) << panel;
      EXPECT_EQ(level->text.rfind("Уровень", 0), 0u) << level->text;
      EXPECT_TRUE(count->ink[3] < level->box[1] || count->ink[1] > level->box[3]) << panel;
    }
  }
  EXPECT_EQ(Shot("two.png").width, 540);
}

TEST_F(OnlineMenusWindow, TheFriendTabShowsTheCodeOfTheRoomItMade) {
  {
    std::filesystem::create_directories(folder / "data");
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    ASSERT_TRUE(prefs.value()->SetInt("GenderIdPref", 0).ok());
    ASSERT_TRUE(prefs.value()->SetInt("PlayerLevel", 5).ok());
    ASSERT_TRUE(prefs.value()->Save().ok());
  }
  const std::string address = StartServer();
  ASSERT_FALSE(address.empty()) << "the server did not start";
  ASSERT_EQ(Play("7.0 click-object ActionButtons/StartOnlineButton\n"
                 "7.6 click-object OnlineMenu/AddMoney\n"
                 "8.0 click-object MatchmakingUI/FriendTab\n"
                 "8.6 click-object WithFriendMenu/MainMenu/BetK1\n"
                 "14.0 screenshot " +
                     f() + "room.png\n14.1 texts " + f() + "room.txt\n14.2 quit\n",
                 "--server " + address),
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
