#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/bonus/ChessRandomizer.h"
#include "economy/bonus/RVGetRicherBtn.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "match/TwoPlayersGameMgr.h"
#include "match/screens/AdBreak.h"
#include "match/screens/GameMenu.h"
#include "platform/OrvBraskPlugin.h"
#include "platform/PublisherSdk.h"
#include "scene/tests/BotMatchFixture.h"
#include "shell/analytics/AnalyticsManager.h"

namespace scene {
namespace {

// Adverts of a bot match, served by the in-house advert network that the scene hands to the SDK.
class AdvertNetworkScene : public testing::BotMatchFixture {
 protected:
  static platform::PublisherSdk& Sdk() { return platform::PublisherSdk::Instance(); }
  static std::vector<std::string> PluginCalls(const std::string& method) {
    std::vector<std::string> calls;
    for (const auto& call : platform::OrvBraskPlugin::Find()->Calls())
      if (call == method) calls.push_back(call);
    return calls;
  }
  // Closed adverts as the adapter reports them to the SDK's analytics.
  void ListenToClosedAdverts() {
    tokens.push_back(shell::AnalyticsManager::OnInterstitialDismissedEvent.Subscribe(
        [this](const shell::AdClosedEventAnalyticsInfo& info) {
          closed.push_back("interstitial " + info.AdNetworkName);
        }));
    tokens.push_back(shell::AnalyticsManager::OnRewardedVideoClosedEvent.Subscribe(
        [this](const shell::AdClosedEventAnalyticsInfo& info) {
          closed.push_back("video " + info.AdNetworkName +
                           (info.AdReward.value_or(false) ? " rewarded" : ""));
        }));
  }
  void TearDown() override {
    if (tokens.size() == 2) {
      shell::AnalyticsManager::OnInterstitialDismissedEvent.Unsubscribe(tokens[0]);
      shell::AnalyticsManager::OnRewardedVideoClosedEvent.Unsubscribe(tokens[1]);
    }
    BotMatchFixture::TearDown();
  }

  std::vector<engine::EventToken> tokens;
  std::vector<std::string> closed;
};

TEST_F(AdvertNetworkScene, TheMatchsAdvertBreakShowsAnInterstitialOfTheNetwork) {
  BootAtLevel(5, [](engine::PrefsStore& prefs) { EXPECT_TRUE(prefs.SetInt("CollectionTutorial", 1).ok()); });
  ASSERT_NE(Sdk().Adapter(), nullptr);
  EXPECT_TRUE(Sdk().Adapter()->IsReady(platform::AdKind::Interstitial)) << "loaded while the game started";
  ListenToClosedAdverts();
  Sdk().GameFinished();  // adverts wait for one finished game
  StartMatch();
  bool shown = false;
  for (float t = 0; t < 300 && !shown; t += Dt) {
    CloseNewItemsTutorial();
    engine::GameObject* advert = world->Find("SdkOverlays/AdvertisementPanel");
    shown = advert && advert->activeInHierarchy();
    if (shown) break;
    if (HumanToMove())
      PlayHumanMove(false);
    else
      Step();
  }
  ASSERT_TRUE(shown) << "no advert after " << Match()->MovesPlayed() << " moves";
  EXPECT_EQ(PluginCalls("showInterstitial").size(), 1u);
  ASSERT_TRUE(RunUntil(
      [&] {
        CloseAdvert();
        return !closed.empty();
      },
      10));
  EXPECT_EQ(closed, std::vector<std::string>{"interstitial Orv"});
  ASSERT_EQ(Sdk().Analytics().EventsNamed("interstitial_dismissed").size(), 1u);
  // The match goes on after the advert, and the network loads the next one.
  ASSERT_TRUE(RunUntil([&] { return Sdk().Adapter()->IsReady(platform::AdKind::Interstitial); }, 5));
  EXPECT_TRUE(Match()->IsLoopRunning());
}

TEST_F(AdvertNetworkScene, TheBonusButtonsVideoComesFromTheNetworkAndStartsTheChipGame) {
  BootAtLevel(2, [](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt("CollectionTutorial", 1).ok());
    EXPECT_TRUE(prefs.SetInt("RVGetRicher", 1).ok());  // the free use is spent: the button needs a video
  });
  ListenToClosedAdverts();
  StartMatch();
  PressKey(engine::KeyCode::W);
  economy::RVGetRicherBtn& offer = *Match()->RvPostGameMultiply;
  ASSERT_TRUE(RunUntil(
      [&] {
        return offer.actionButton && offer.actionButton->gameObject().activeInHierarchy() &&
               offer.actionButton->interactable();
      },
      10));
  EXPECT_TRUE(offer.adsObj->activeSelf()) << "the network has a video ready";
  world->RunFor(0.6f, Fps);
  ASSERT_TRUE(RunUntil([&] { return !CloseNewItemsTutorial(); }, 10));
  Sdk().Ads().Script(platform::AdKind::RewardedVideo, platform::AdScript::Watch);
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(offer.actionButton->gameObject()));
  economy::ChessRandomizer& chips = *Match()->ChessRandomizer;
  ASSERT_TRUE(RunUntil([&] { return chips.allowToSelectChess; }, 20))
      << "the watched video pays the chip game";
  EXPECT_EQ(PluginCalls("showRewardedAd").size(), 1u);
  EXPECT_EQ(closed, std::vector<std::string>{"video Orv rewarded"});
  const auto shown = Sdk().Analytics().EventsNamed("rewarded_video_shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0]["placement"].get<std::string>().empty());
}

}  // namespace
}  // namespace scene
