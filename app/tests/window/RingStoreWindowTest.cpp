// The hand screen's skins and the ring store in the game's window, by mouse: three skins
// open from earlier visits, the debug menu's hand screen with a won ring, a piece of the
// GOLD KYANITE ring counted there (its counter slides in, its claim button after it), the
// dark skin picked from the column, the GOLD ring claimed onto a stand, the store view
// opened from the debug menu, BUY pressed, and BACK to the hand.
//
// Window pixels count from the top left of the 540 x 1170 window; canvas units times
// 540 / 1242 from the screen's middle: the skin buttons stand at x 48 and y 672 + 70 per
// skin, the claim button of the first ring at (488, 672) once slid in.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"
#include "app/tests/window/TextsFile.h"
#include "engine/storage/PrefsStore.h"

namespace app {
namespace {

using namespace app::testing;

// The default skin, lit: light and warm. The second skin is a dark brown.
bool LightSkin(const PixelImage::Pixel& p) { return p.r > 200 && p.g > 150 && p.r > p.b + 30; }
bool DarkSkin(const PixelImage::Pixel& p) { return p.r < 190 && p.r > p.b + 25 && p.g < 150; }
bool GoldRing(const PixelImage::Pixel& p) { return p.r > 200 && p.g > 160 && p.b < 110; }

class RingStoreWindow : public GameRunFixture {
 protected:
  RingStoreWindow() : GameRunFixture("zelvanor-ringstore-") {}

  // Three open skins and two of the ring's three pieces, as earlier visits left them.
  void PresetEarlierVisits() {
    std::filesystem::remove_all(folder / "data");
    std::filesystem::create_directories(folder / "data");
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    ASSERT_TRUE(prefs.value()->SetInt("SkinsUnlockedPref", 3).ok());
    ASSERT_TRUE(prefs.value()->SetInt("CollectibleRingCollectedCntPref_3", 2).ok());
    ASSERT_TRUE(prefs.value()->Save().ok());
  }

  static std::string Debug(double t, const std::string& widget) {
    return std::to_string(t) + " key F1\n" + std::to_string(t + 0.2) + " click-object Game Progress\n" +
           std::to_string(t + 0.5) + " click-object DebugMenu/Content/" + widget + "\n" +
           std::to_string(t + 0.7) + " key F1\n";
  }

  // The visit by mouse; `size` is the window's, `x` maps the portrait's x onto it.
  std::string Script(bool portrait) const {
    const std::string f = folder.string() + "/";
    std::string s =
        "3.3 click-object ManButton\n"
        "5.1 click-object CharacterSelection/StartButton\n" +
        Debug(6.5, "Widget22") +  // the hand screen with a won ring
        Debug(8.0, "Widget56") +  // one piece of ring 3: complete
        "9.6 screenshot " + f + "skins.png\n9.6 texts " + f + "skins.txt\n";
    if (portrait) s += "10.0 click 48 741\n";  // the second skin
    s += "10.4 screenshot " + f +
         "dark.png\n"
         "10.6 click-object HandCustomization/ClaimRing3\n"
         "11.2 screenshot " +
         f + "claimed.png\n" + Debug(11.5, "Widget55") +  // the store view
         "13.0 screenshot " + f + "store.png\n13.0 texts " + f +
         "store.txt\n"
         "13.2 click-object HandStore/CheapRings/BuyButton\n"
         "13.6 click-object HandStore/BackButton\n"
         "14.4 screenshot " +
         f + "back.png\n14.4 texts " + f + "back.txt\n";
    return s;
  }

  void PlayIn(const std::string& locale, const std::string& size) {
    PresetEarlierVisits();
    std::ofstream(folder / "script.txt") << Script(size == "540x1170");
    const std::string command =
        "LC_ALL=" + locale + " LANG=" + locale + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        std::string(ZELVANOR_EXE) + " --size " + size + " --data-dir " + (folder / "data").string() +
        " --script " + (folder / "script.txt").string() + " > " + (folder / "log.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Log();
  }

  std::vector<ShownText> Texts(const char* name) const { return ReadTexts((folder / name).string()); }

  // Every text drawn by the hand screen's or the store's overlay sits whole on the game's
  // screen (x0..x1 of the window) and inside its own box, and no two overlap.
  static void ExpectTidy(const std::vector<ShownText>& texts, float x0, float x1, float height) {
    std::vector<const ShownText*> ours;
    for (const ShownText& t : texts)
      if (t.inked && (t.path.find("HandCustomization") != std::string::npos ||
                      t.path.find("HandStore") != std::string::npos))
        ours.push_back(&t);
    ASSERT_FALSE(ours.empty());
    for (const ShownText* t : ours) {
      EXPECT_TRUE(t->InkInside(x0, 0, x1, height)) << t->path << " \"" << t->text << "\" leaves the screen";
      EXPECT_TRUE(t->InkInsideBox()) << t->path << " \"" << t->text << "\" runs out of its box";
    }
    for (std::size_t i = 0; i < ours.size(); ++i)
      for (std::size_t j = i + 1; j < ours.size(); ++j) {
        const float* a = ours[i]->ink;
        const float* b = ours[j]->ink;
        const bool apart = a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
        EXPECT_TRUE(apart) << ours[i]->path << " overlaps " << ours[j]->path;
      }
  }
};

const ShownText* WithText(const std::vector<ShownText>& texts, const std::string& text) {
  for (const ShownText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

TEST_F(RingStoreWindow, APickedSkinRecoloursTheHandAClaimedRingStandsAndTheStoreOpensAndCloses) {
  PlayIn("en_US.UTF-8", "540x1170");

  // Three skin buttons in the column, the first outlined in gold; the counter and the
  // claim button in at the right.
  const PixelImage skins = Shot("skins.png");
  EXPECT_GT(Share(skins, 48, 672, 30, 4, GoldRing), 0.2f) << "the worn skin's outline";
  EXPECT_LT(Share(skins, 48, 741, 30, 4, GoldRing), 0.05f);
  EXPECT_GT(Share(skins, 48, 741, 18, 18, DarkSkin), 0.6f) << "the second skin's swatch";
  EXPECT_GT(Share(skins, 230, 530, 20, 20, LightSkin), 0.6f) << "the hand in the first skin";
  const std::vector<ShownText> counted = Texts("skins.txt");
  const ShownText* complete = WithText(counted, "COMPLETE!");
  ASSERT_NE(complete, nullptr) << "the counter of the completed ring";
  const ShownText* claim = WithText(counted, "CLAIM");
  ASSERT_NE(claim, nullptr);
  EXPECT_GT(claim->ink[0], 440) << "the claim button slid in at the right edge";
  ExpectTidy(counted, 0, 540, 1170);

  // The dark skin clicked: the hand wears it at once.
  const PixelImage dark = Shot("dark.png");
  EXPECT_GT(Share(dark, 230, 530, 20, 20, DarkSkin), 0.6f);
  EXPECT_GT(Share(dark, 48, 741, 30, 4, GoldRing), 0.2f) << "its outline now";

  // The claimed GOLD ring rests on a stand in front of the hand; the button went back out.
  const PixelImage claimed = Shot("claimed.png");
  EXPECT_GT(Share(claimed, 270, 800, 170, 120, GoldRing), 0.004f);
  EXPECT_LT(Share(claimed, 488, 672, 20, 20, [](const PixelImage::Pixel& p) { return p.g > p.r + 40; }),
            0.1f);

  // The store: its title, both items with their BUY buttons, BACK, the GOLD rings on the
  // shelves, and no hand overlay.
  const PixelImage store = Shot("store.png");
  EXPECT_GT(Share(store, 270, 600, 220, 80, GoldRing), 0.03f) << "rings on the shelves";
  const std::vector<ShownText> storeTexts = Texts("store.txt");
  for (const char* text : {"RING STORE", "3 GOLD RINGS", "6 GOLD RINGS", "BACK"})
    EXPECT_NE(WithText(storeTexts, text), nullptr) << text;
  EXPECT_EQ(WithText(storeTexts, "CLAIM"), nullptr) << "the hand's overlay is hidden";
  ExpectTidy(storeTexts, 0, 540, 1170);

  // BACK: the hand again, in its dark skin, the store's texts gone.
  const PixelImage back = Shot("back.png");
  EXPECT_GT(Share(back, 230, 530, 20, 20, DarkSkin), 0.6f);
  const std::vector<ShownText> backTexts = Texts("back.txt");
  EXPECT_EQ(WithText(backTexts, "RING STORE"), nullptr);
}

TEST_F(RingStoreWindow, InRussianInALandscapeWindowTheStoreAndTheCountersStayTidy) {
  PlayIn("ru_RU.UTF-8", "1280x720");
  // The portrait screen stands centred at the window's full height: 333 pixels wide.
  const float x0 = (1280 - 720 * 1242.0f / 2688) / 2;
  const std::vector<ShownText> counted = Texts("skins.txt");
  EXPECT_NE(WithText(counted, "СОБРАНО!"), nullptr);
  EXPECT_NE(WithText(counted, "ЗАБРАТЬ"), nullptr);
  ExpectTidy(counted, x0, 1280 - x0, 720);
  const std::vector<ShownText> store = Texts("store.txt");
  for (const char* text : {"МАГАЗИН КОЛЕЦ", "3 ЗОЛОТЫХ КОЛЬЦА", "6 ЗОЛОТЫХ КОЛЕЦ", "НАЗАД"})
    EXPECT_NE(WithText(store, text), nullptr) << text;
  ExpectTidy(store, x0, 1280 - x0, 720);
}

}  // namespace
}  // namespace app
