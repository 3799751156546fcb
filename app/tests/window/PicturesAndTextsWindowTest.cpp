// The character choice and the money room as a player sees them, in English, Japanese and
// Russian: real pictures where sprites are named (no white placeholder), letters for every
// language and captions inside their buttons. Positions are pixels of the 540 x 1170 window
// (the layout's canvas units times 540 / 1242 from the screen's centre).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"

namespace app {
namespace {

using namespace app::testing;

// Lit skin: light, warm, neither the pink dress nor the sky.
bool Skin(const PixelImage::Pixel& p) {
  return p.r > 210 && p.g > 165 && p.b > 130 && p.r - p.b > 20 && p.r - p.b < 120;
}
// Letters are drawn light with a dark outline.
bool Ink(const PixelImage::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Gold(const PixelImage::Pixel& p) { return p.r > 180 && p.g > 120 && p.b < 110; }

class PicturesAndTexts : public GameRunFixture {
 protected:
  PicturesAndTexts() : GameRunFixture("zelvanor-pictures-") {}

  // A first run in the language of `locale`, through the choice into the room and its settings.
  void PlayIn(const std::string& locale) {
    std::filesystem::remove_all(folder / "data");
    const std::string f = folder.string() + "/";
    std::ofstream(folder / "script.txt")
        << "3.2 screenshot " + f +
               "choice.png\n3.3 click-object ManButton\n"
               "3.9 click-object CharacterSelection/StartButton\n5.3 screenshot " +
               f + "room.png\n5.4 click-object MoneyRoom/SettingsButton\n6.0 screenshot " + f +
               "settings.png\n6.1 key Escape\n";
    const std::string command =
        "LC_ALL=" + locale + " LANG=" + locale + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        std::string(ZELVANOR_EXE) + " --data-dir " + (folder / "data").string() + " --script " +
        (folder / "script.txt").string() + " > " + (folder / "log.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Log();
  }
};

TEST_F(PicturesAndTexts, TheChoiceShowsTwoFiguresAndTheRoomItsPicturesAndFittingTextsInThreeLanguages) {
  for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ru_RU.UTF-8"}) {
    SCOPED_TRACE(locale);
    PlayIn(locale);
    // The two characters stand over the choice: a face and a blue shirt left, a face and a
    // pink dress right (the sky was empty there).
    const PixelImage choice = Shot("choice.png");
    EXPECT_GT(Share(choice, 137, 405, 15, 12, Skin), 0.3f);
    EXPECT_GT(Share(choice, 145, 495, 25, 25, Bluish), 0.8f);
    EXPECT_GT(Share(choice, 403, 405, 15, 12, Skin), 0.3f);
    EXPECT_GT(Share(choice, 393, 550, 30, 15, Pinkish), 0.8f);

    const PixelImage room = Shot("room.png");
    // The coin counter's coin and the streak's lock are colour pictures, not white cards.
    EXPECT_GT(Share(room, 378, 63, 10, 10, Gold), 0.4f);
    EXPECT_LT(Share(room, 378, 63, 10, 10, Whiteish), 0.1f);
    EXPECT_GT(Share(room, 126, 909, 8, 8, Gold), 0.3f);
    // The coin counter's green + button ends inside the screen's right edge.
    EXPECT_GT(Share(room, 497, 63, 4, 12, Greenish), 0.6f);
    EXPECT_LT(Share(room, 535, 63, 4, 12, Greenish), 0.05f) << "the + button runs off the screen";
    // PLAY and the locked PVP button have letters in every language, and the PVP caption
    // stays on its button: the strips beside it have none.
    EXPECT_GT(Share(room, 270, 720, 60, 10, Ink), 0.1f);
    EXPECT_GT(Share(room, 270, 807, 90, 10, Ink), 0.1f);
    EXPECT_LT(Share(room, 143, 807, 8, 12, Ink), 0.02f) << "the PVP caption runs off its button";
    EXPECT_LT(Share(room, 397, 807, 8, 12, Ink), 0.02f) << "the PVP caption runs off its button";
    // The navigation bar's Home title is written (Japanese letters from the CJK fallback).
    EXPECT_GT(Share(room, 270, 1152, 30, 8, Ink), 0.03f);

    // In the settings the Privacy caption (Konfidentsialnost in Russian) stays on its
    // button, and the profile field under the switches is a picture, not a white bar.
    const PixelImage settings = Shot("settings.png");
    EXPECT_LT(Share(settings, 105, 637, 8, 10, Ink), 0.02f) << "the Privacy caption runs off its button";
    EXPECT_GT(Share(settings, 183, 637, 40, 8, Ink), 0.05f);
    EXPECT_LT(Share(settings, 270, 785, 100, 25, Whiteish), 0.2f);
  }
}

}  // namespace
}  // namespace app
