// The advert network's two screens of the debug menu, opened from F1 in the room, in
// portrait and landscape windows, in English and Russian. Window pixels from the top left.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"
#include "app/tests/window/TextsFile.h"

namespace app {
namespace {

using namespace app::testing;

bool Light(const PixelImage::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; }

struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class AdvertDebugScreensWindow : public GameRunFixture {
 protected:
  AdvertDebugScreensWindow() : GameRunFixture("zelvanor-advert-debug-") {}

  // A first run through the character choice into the room, then both screens from F1.
  int PlayIn(const std::string& locale, const std::string& size) {
    std::filesystem::remove_all(folder / "data");
    const std::string f = folder.string() + "/";
    std::ofstream(folder / "script.txt") << "3.3 click-object ManButton\n"
                                            "3.9 click-object CharacterSelection/StartButton\n"
                                            "5.5 key F1\n"
                                            "5.9 click-object DebugMenu/Content/ORV Debugger\n"
                                            "6.3 screenshot " +
                                                f + "orv.png\n6.4 texts " + f +
                                                "orv.txt\n"
                                                "6.5 key F1\n"
                                                "6.7 key F1\n"
                                                "6.9 click-object DebugMenu/Content/ContextSDK Debugger\n"
                                                "7.3 screenshot " +
                                                f + "context.png\n7.4 texts " + f + "context.txt\n";
    const std::string command =
        "LC_ALL=" + locale + " LANG=" + locale + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        std::string(ZELVANOR_EXE) + " --size " + size + " --data-dir " + (folder / "data").string() +
        " --script " + (folder / "script.txt").string() + " > " + (folder / "log.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The screen's texts, in order, each whole inside the game's screen and clear of the others.
  static std::vector<std::string> ScreenTexts(const std::vector<ShownText>& texts, const Box& screen) {
    std::vector<std::string> lines;
    std::vector<Box> boxes;
    for (const ShownText& t : texts) {
      if (t.path.find("DebugMenu/Content/") == std::string::npos) continue;
      lines.push_back(t.text);
      EXPECT_TRUE(t.InkInside(screen.x0, screen.y0, screen.x1, screen.y1)) << t.text << " leaves the screen";
      const Box ink{t.ink[0], t.ink[1], t.ink[2], t.ink[3]};
      for (const Box& other : boxes) EXPECT_FALSE(ink.Overlaps(other)) << t.text << " overlaps another line";
      boxes.push_back(ink);
    }
    return lines;
  }
};

TEST_F(AdvertDebugScreensWindow, BothScreensOpenFromTheDebugMenuWholeOnPortraitAndLandscapeWindows) {
  const struct {
    const char* locale;
    const char* size;
    Box screen;  // the game's screen in the window: a landscape window centres the portrait design
  } cases[] = {
      {"en_US.UTF-8", "540x1170", {0, 0, 540, 1170}},
      {"ru_RU.UTF-8", "540x1170", {0, 0, 540, 1170}},
      {"en_US.UTF-8", "1280x720", {473, 0, 807, 720}},
      {"ru_RU.UTF-8", "1280x720", {473, 0, 807, 720}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.size);
    // A click-object that finds nothing makes the exit code 1: both screens were listed.
    ASSERT_EQ(PlayIn(c.locale, c.size), 0) << Log();
    const std::string f = folder.string() + "/";
    EXPECT_EQ(ScreenTexts(ReadTexts(f + "orv.txt"), c.screen),
              (std::vector<std::string>{"Status", "ORV Initialized Yes", "Debug Settings", "Enable Test Ads",
                                        "Enable Debug Mode", "Copy SDK Info"}));
    EXPECT_EQ(ScreenTexts(ReadTexts(f + "context.txt"), c.screen),
              (std::vector<std::string>{"Status", "Initialized No", "QuenlooDialwick Settings", "Enabled Yes",
                                        "Delay 150 ms", "Infos", "SDK Version", "Golden Signals {}",
                                        "Copy Golden Signals"}));
    // The first line's white letters are drawn at the top of the screen.
    const float middle = (c.screen.x0 + c.screen.x1) / 2;
    const float scale = c.screen.y1 / 1170.0f;
    for (const char* shot : {"orv.png", "context.png"}) {
      const PixelImage image = Shot(shot);
      EXPECT_GT(Share(image, static_cast<int>(middle), static_cast<int>(85 * scale),
                      static_cast<int>(60 * scale), static_cast<int>(14 * scale), Light),
                0.01f)
          << shot;
    }
  }
}

}  // namespace
}  // namespace app
