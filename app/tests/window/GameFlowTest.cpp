// The whole game in its window under the virtual display: a fresh data folder, a script
// that picks a character and reaches the money room, and screenshots checked by what
// they show. Positions are the game's layout (canvas units from the screen's centre,
// authored for 1242 wide) times 540 / 1242.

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

constexpr float kScale = 540.0f / 1242.0f;
// Window pixel (from the top left) of a point in canvas units from the centre.
int X(float canvasX) { return static_cast<int>(270.0f + canvasX * kScale); }
int Y(float canvasY) { return static_cast<int>(585.0f - canvasY * kScale); }

class GameFlow : public GameRunFixture {
 protected:
  GameFlow() : GameRunFixture("zelvanor-flow-") {}
};

TEST_F(GameFlow, FromTheLoadingScreenThroughTheCharacterChoiceToTheMoneyRoom) {
  const std::string f = folder.string() + "/";
  ASSERT_EQ(Play("1.0 screenshot " + f +
                 "loading.png\n"
                 "3.2 screenshot " +
                 f +
                 "choice.png\n"
                 "3.3 click-object ManButton\n"
                 "5.0 screenshot " +
                 f +
                 "chosen.png\n"
                 "5.1 click-object CharacterSelection/StartButton\n"
                 "6.5 screenshot " +
                 f +
                 "room.png\n"
                 "6.6 click-object MoneyRoom/SettingsButton\n"
                 "7.5 screenshot " +
                 f +
                 "settings.png\n"
                 "7.6 key Escape\n"),
            0)
      << Log();

  const PixelImage loading = Shot("loading.png");
  ASSERT_EQ(loading.width, 540);
  ASSERT_EQ(loading.height, 1170);
  EXPECT_GT(Share(loading, 270, 300, 200, 40, Sky), 0.95f);  // the sky behind everything
  // The loading bar (900 x 60) is filling from the left.
  EXPECT_GT(Share(loading, X(-385), Y(0), 15, 8, Yellowish), 0.9f);
  EXPECT_LT(Share(loading, X(350), Y(0), 60, 8, Yellowish), 0.05f);
  EXPECT_GT(Share(loading, X(0), Y(300), 40, 10, Whiteish), 0.05f);  // "Zelvanor" in white

  const PixelImage choice = Shot("choice.png");
  // Buttons are checked below their captions and glosses.
  EXPECT_GT(Share(choice, X(-300), Y(-935), 60, 4, Bluish), 0.9f);     // MAN
  EXPECT_GT(Share(choice, X(300), Y(-935), 60, 4, Pinkish), 0.9f);     // WOMAN
  EXPECT_GT(Share(choice, X(-300), Y(-900), 20, 8, Whiteish), 0.05f);  // its caption
  EXPECT_GT(Share(choice, X(0), Y(0), 40, 20, Sky), 0.95f);  // no money room yet between the two figures

  // Choosing the man took both choices away and brought the start button.
  const PixelImage chosen = Shot("chosen.png");
  EXPECT_GT(Share(chosen, X(-420), Y(-900), 30, 15, Sky), 0.95f);
  EXPECT_GT(Share(chosen, X(0), Y(-935), 60, 4, Greenish), 0.9f);

  const PixelImage room = Shot("room.png");
  EXPECT_GT(Share(room, X(-300), Y(-1274), 15, 6, Purplish), 0.9f);  // the navigation bar's tabs
  EXPECT_GT(Share(room, X(300), Y(-1274), 15, 6, Orangeish), 0.9f);
  EXPECT_GT(Share(room, X(0), Y(-995), 60, 4, Orangeish), 0.9f);  // SETTINGS
  EXPECT_GT(Share(room, X(0), Y(-960), 40, 8, Whiteish), 0.05f);
  EXPECT_GT(Share(room, X(450), Y(1200), 18, 7, Whiteish), 0.04f);  // the 300 first-launch coins

  // The settings button opened the settings card over the room.
  const PixelImage settings = Shot("settings.png");
  EXPECT_GT(Share(settings, X(0), Y(-350), 200, 20, Purplish), 0.9f);
  EXPECT_LT(Share(room, X(0), Y(-350), 200, 20, Purplish), 0.05f);

  // Escape closed the game with everything saved: the next start skips the choice (and, the
  // day's first run from the second launch, opens the daily tasks over the room: closed here).
  ASSERT_EQ(Play("3.3 click-object DailyRewardMainWindow/Panel/CloseButton\n3.8 screenshot " + f +
                 "again.png\n3.9 key Escape\n"),
            0)
      << Log();
  const PixelImage again = Shot("again.png");
  EXPECT_LT(Share(again, X(300), Y(-935), 60, 4, Pinkish), 0.05f);  // no WOMAN button
  EXPECT_GT(Share(again, X(-300), Y(-1274), 15, 6, Purplish), 0.9f);
}

TEST_F(GameFlow, AScreenshotAtAGameTimeAndBadCommandLines) {
  EXPECT_EQ(Play("", "--size 300x650 --screenshot " + (folder / "one.png").string() + " --after 0.5"), 0)
      << Log();
  const PixelImage one = Shot("one.png");
  EXPECT_EQ(one.width, 300);
  EXPECT_EQ(one.height, 650);

  EXPECT_EQ(Play("1 clack\n"), 2);
  EXPECT_NE(Log().find("script line 1"), std::string::npos) << Log();
  EXPECT_EQ(Play("", "--size 10x10"), 2);
  EXPECT_EQ(Play("", "--frobnicate"), 2);
  EXPECT_NE(Log().find("--frobnicate"), std::string::npos);
  EXPECT_EQ(Play("0.5 click-object NoSuchButton\n"), 1);
  EXPECT_NE(Log().find("NoSuchButton"), std::string::npos);

  // No display at all: one line that says so.
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 " +
      std::string(ZELVANOR_EXE) + " --data-dir " + (folder / "data").string() + " > " +
      (folder / "log.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(
      Log(),
      "zelvanor: no display to open the game's window on (run it under xvfb-run -a, or use --headless)\n");
}

}  // namespace
}  // namespace app
