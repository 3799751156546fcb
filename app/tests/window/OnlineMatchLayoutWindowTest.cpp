// An online match as its player sees it, in a portrait window, a taller one and a
// landscape one: the prize pool before the first move stands between the two stake stacks,
// clear of the opponent's avatar and of every other text, and the result screen after W or F
// has the match's floor behind it up to the top edge, with no strip of sky above.
//
// Alone on a services server of its own the game finds nobody and plays the bot instead, on
// the script's fixed step (see BotMatchWindowTest), so the screens come at the same moments.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"
#include "app/tests/window/TextsFile.h"
#include "engine/storage/PrefsStore.h"

namespace app {
namespace {

using namespace app::testing;

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box InkOf(const ShownText& t) { return {t.ink[0], t.ink[1], t.ink[2], t.ink[3]}; }

// The opponent's avatar: its blue body and arm (the stake stacks' notes are far greener),
// and the round head on top of the body, about a third of the body's height.
bool AvatarBlue(const PixelImage::Pixel& p) { return p.b > 180 && p.g < 150 && p.r < 120; }

// The avatar's box in the upper half of the game's screen (x0 to x1); empty when none is seen.
Box AvatarBox(const PixelImage& image, int x0, int x1) {
  Box box{1e9f, 1e9f, -1, -1};
  for (int y = 0; y < image.height / 2; ++y)
    for (int x = x0; x < x1; ++x)
      if (AvatarBlue(image.at(x, y))) {
        box.x0 = std::min(box.x0, static_cast<float>(x));
        box.y0 = std::min(box.y0, static_cast<float>(y));
        box.x1 = std::max(box.x1, static_cast<float>(x + 1));
        box.y1 = std::max(box.y1, static_cast<float>(y + 1));
      }
  if (box.x1 < 0) return {};
  box.y0 -= (box.y1 - box.y0) / 3;
  return box;
}

// The notes of a stake stack: green to cyan.
bool Note(const PixelImage::Pixel& p) { return p.g > 150 && p.g > p.r + 30; }

struct Window {
  const char* name;
  const char* size;
  const char* language;  // empty for the default, English
  const char* key;       // W wins the match, F gives it up
  const char* result;    // the title the result screen shows
  int screenX0, screenX1, height;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

class OnlineMatchLayoutWindow : public GameRunFixture, public ::testing::WithParamInterface<Window> {
 protected:
  OnlineMatchLayoutWindow() : GameRunFixture("zelvanor-online-layout-") {}
  std::string f() const { return folder.string() + "/"; }
  void SeedPlayer(const std::string& language) {
    std::filesystem::create_directories(folder / "data");
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
             {"GenderIdPref", 0}, {"PlayerLevel", 6}, {"NewItemsTutorial", 1}, {"CollectionTutorial", 1}})
      ASSERT_TRUE(prefs.value()->SetInt(key, value).ok());
    if (!language.empty()) {
      ASSERT_TRUE(prefs.value()->SetString("Language", language).ok());
    }
    ASSERT_TRUE(prefs.value()->Save().ok());
    MarkDailyRewardsShownToday();
  }
};

TEST_P(OnlineMatchLayoutWindow, ThePrizePoolStandsClearOfTheOpponentAndTheResultsFloorReachesTheTop) {
  const Window w = GetParam();
  SeedPlayer(w.language);
  const std::string address = StartServer();
  ASSERT_FALSE(address.empty()) << "the server did not start";
  // The first-move game's sign is pressed until the match is on; a press on the panel not
  // shown is reported and makes the exit code 1, so the code is not checked.
  std::string signs;
  for (int t = 26; t < 44; ++t)
    signs += std::to_string(t) + " click-object NewRPSContainer/Rock\n" + std::to_string(t) +
             ".5 click-object RPSContainer/Rock\n";
  Play(
      "5 click-object ActionButtons/StartOnlineButton\n"
      "5.6 click-object OnlineMenu/AddMoney\n"
      "6.5 click-object OnlineMenu/BetK1\n"
      "25 texts " +
          f() + "pool.txt\n25 screenshot " + f() + "pool.png\n" + signs + "46 key " + w.key + "\n65 texts " +
          f() + "result.txt\n65 screenshot " + f() + "result.png\n66 quit\n",
      std::string("--size ") + w.size + " --server " + address);

  // The pool of the two 1k stakes, between the stacks and clear of the avatar.
  const auto pool = ReadTexts(f() + "pool.txt");
  const ShownText* sum = FindText(pool, "PrizePool/PrizePoolText");
  ASSERT_NE(sum, nullptr) << Log();
  EXPECT_EQ(sum->text.front(), '$');
  EXPECT_EQ(sum->text.substr(sum->text.size() - 3), "000") << sum->text;
  ASSERT_TRUE(sum->inked);
  EXPECT_TRUE(sum->InkInside(static_cast<float>(w.screenX0), 0, static_cast<float>(w.screenX1),
                             static_cast<float>(w.height)));
  const PixelImage shot = Shot("pool.png");
  const Box avatar = AvatarBox(shot, w.screenX0, w.screenX1);
  ASSERT_GT(avatar.x1 - avatar.x0, 10.0f) << "no avatar seen";
  const Box ink = InkOf(*sum);
  EXPECT_FALSE(ink.Intersects(avatar))
      << "pool " << ink.x0 << "," << ink.y0 << " " << ink.x1 << "," << ink.y1 << " avatar " << avatar.x0
      << "," << avatar.y0 << " " << avatar.x1 << "," << avatar.y1;
  // No note under the sum; a stack on either side of it.
  const int cx = static_cast<int>((ink.x0 + ink.x1) / 2), cy = static_cast<int>((ink.y0 + ink.y1) / 2);
  const int hw = static_cast<int>((ink.x1 - ink.x0) / 2), hh = static_cast<int>((ink.y1 - ink.y0) / 2);
  EXPECT_LT(Share(shot, cx, cy, hw, hh, Note), 0.02f);
  EXPECT_GT(Share(shot, static_cast<int>(ink.x0) - hw / 2, cy, hw / 4, hh, Note), 0.3f);
  EXPECT_GT(Share(shot, static_cast<int>(ink.x1) + hw / 2, cy, hw / 4, hh, Note), 0.3f);
  for (const ShownText& t : pool) {
    if (t.inked && t.path.find("PrizePool") == std::string::npos) {
      EXPECT_FALSE(InkOf(t).Intersects(ink)) << t.path;
    }
  }

  // The result over the floor, which runs unbroken to the top edge at both sides.
  const auto result = ReadTexts(f() + "result.txt");
  ASSERT_NE(FindText(result, std::string("FinishMenu/") + w.result + "/Title"), nullptr) << Log();
  const PixelImage end = Shot("result.png");
  for (const int x : {w.screenX0 + 8, w.screenX1 - 8}) {
    EXPECT_EQ(TopOfSurface(end, x, w.height / 6), 0) << "x " << x;
  }
  EXPECT_LT(Share(end, (w.screenX0 + w.screenX1) / 2, 4, (w.screenX1 - w.screenX0) / 2 - 1, 4, Sky), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OnlineMatchLayoutWindow,
    ::testing::Values(Window{"Portrait", "540x1170", "", "W", "WinScreen", 0, 540, 1170},
                      Window{"TallInRussian", "720x1560", "RU", "F", "LoseScreen", 0, 720, 1560},
                      // The design at the window's height: x 473 to 806.
                      Window{"Landscape", "1280x720", "", "W", "WinScreen", 473, 806, 720}),
    [](const ::testing::TestParamInfo<Window>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace app
