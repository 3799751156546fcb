// The adverts of a won bot match in the game's window, served by the in-house advert
// network: the rewarded video of the bonus button, and the interstitial after CONTINUE.
// A returning player at level 5 (adverts start after level 3) whose free bonus is spent.
// Times are game time on the script's fixed step; window pixels count from the top left.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/window/GameRunFixture.h"
#include "app/tests/window/PixelChecks.h"
#include "engine/storage/PrefsStore.h"

namespace app {
namespace {

using namespace app::testing;

// The advertisement panel's dark veil, and its white caption.
bool Veiled(const PixelImage::Pixel& p) { return p.r < 40 && p.g < 40 && p.b < 50; }
bool White(const PixelImage::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; }

class AdvertNetworkWindow : public GameRunFixture {
 protected:
  AdvertNetworkWindow() : GameRunFixture("zelvanor-adverts-") {}

  void SetUp() override {
    GameRunFixture::SetUp();
    std::filesystem::create_directories(folder / "data");
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{{"PlayerLevel", 5},
                                                                             {"GenderIdPref", 0},
                                                                             {"CollectionTutorial", 1},
                                                                             {"NewItemsTutorial", 1},
                                                                             {"RVGetRicher", 1}})
      ASSERT_TRUE(prefs.value()->SetInt(key, value).ok());
    ASSERT_TRUE(prefs.value()->Save().ok());
  }

  // The SDK's analytics lines of the run, by event name.
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> events;
    std::ifstream in(folder / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_object() && event.value("event", "") == name) events.push_back(std::move(event));
    }
    return events;
  }

  // PLAY, two rounds of the first-move game, and the W development key: the match is won.
  static std::string WonMatch() {
    return "3.2 click-object ActionButtons/StartButton\n"
           "10.0 click-object NewRPSContainer/Paper\n"
           "12.0 click-object NewRPSContainer/Paper\n"
           "16.5 key W\n"
           "18.5 key W\n"
           "20.5 key W\n";
  }
};

TEST_F(AdvertNetworkWindow, TheBonusButtonsVideoAndTheInterstitialAfterTheWinComeFromTheNetwork) {
  const std::string f = folder.string() + "/";
  ASSERT_EQ(Play(WonMatch() + "24.0 click-object RVGetRicherBtn/ActionButton\n" + "26.0 screenshot " + f +
                 "video.png\n"
                 "32.3 click-object AdvertisementPanel/CloseButton\n"
                 "34.0 quit\n"),
            0)
      << Log();
  const auto closed = Events("rewarded_video_closed");
  ASSERT_EQ(closed.size(), 1u) << Log();
  EXPECT_EQ(closed[0]["rewarded"], true) << "watched to the end";
  const PixelImage video = Shot("video.png");
  EXPECT_GT(Share(video, 270, 150, 200, 60, Veiled), 0.9f);
  EXPECT_GT(Share(video, 270, 325, 140, 20, White), 0.1f);  // "Advertisement"

  std::filesystem::remove(folder / "data" / "analytics.jsonl");
  MarkDailyRewardsShownToday();
  ASSERT_EQ(Play(WonMatch() + "30.5 click-object WinScreen/FinishButton\n" + "31.5 screenshot " + f +
                 "interstitial.png\n"
                 "34.5 click-object AdvertisementPanel/CloseButton\n"
                 "36.0 quit\n"),
            0)
      << Log();
  EXPECT_EQ(Events("interstitial_shown").size(), 1u) << Log();
  EXPECT_EQ(Events("interstitial_dismissed").size(), 1u);
  EXPECT_GT(Share(Shot("interstitial.png"), 270, 150, 200, 60, Veiled), 0.9f);
}

}  // namespace
}  // namespace app
