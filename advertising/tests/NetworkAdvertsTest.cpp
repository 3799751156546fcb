/*
 * Plays rewarded videos and interstitials through QuenlooTavelle with OrvAdsAdapter behind it, and
 * checks the answers, the analytics events and the signals documents that result. Each test
 * scripts how the platform's overlay behaves, asks for a show and then runs the world, since
 * loading, showing and answering all take simulated time. A show needs an advert that is already
 * loaded, so tests let the loads finish before they ask. Counters in the analytics storage are
 * shared, so they are compared with their values from before the show.
 */
#include "advertising/OrvAdsAdapter.h"

#include "advertising/tests/AdvertLibraryFixture.h"

#include "shell/analytics/AnalyticsManager.h"
#include "shell/analytics/AnalyticsStorageHelper.h"
#include "shell/sdk/QuenlooTavelle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace advertising {
namespace {

using platform::AdKind;
using platform::AdScript;
using shell::AnalyticsManager;
using shell::QuenlooTavelle;

// The game's facade with the SDK serving through the advert network, as the scene hands it over.
class NetworkAdverts : public testing::AdvertLibraryFixture {
 protected:
  void SetUp() override {
    AdvertLibraryFixture::SetUp();
    QuenlooTavelle::Sdk().SetAdsAdapter(std::make_unique<OrvAdsAdapter>());
    world.RunFor(1.0f);  // the SDK starts, then the network, then its first adverts load
  }

  void Run(float seconds) { world.RunFor(seconds, 30.0f); }
};

TEST_F(NetworkAdverts, EveryShowGetsExactlyOneAnswerOnAFrameWhateverTheNetworkDoes) {
  struct Case {
    const char* name;
    // Runs after the advert has loaded and just before the show. The rows that make an advert
    // unavailable thus lose it between being ready and being shown.
    std::function<void(platform::AdOverlayService&)> prepare;
    bool rewarded;
    // The answer the caller must get. Closing early costs a rewarded video its yes, but an
    // interstitial closed early still counts as shown.
    bool expected;
  };
  const std::vector<Case> cases{
      {"watched", [](auto& ads) { ads.Script(AdKind::RewardedVideo, AdScript::Watch); }, true, true},
      {"closed early", [](auto& ads) { ads.Script(AdKind::RewardedVideo, AdScript::Close); }, true, false},
      {"gone by the time it shows", [](auto& ads) { ads.SetAvailable(AdKind::RewardedVideo, false); }, true,
       false},
      {"never answered", [](auto& ads) { ads.Script(AdKind::RewardedVideo, AdScript::NoAnswer); }, true,
       false},
      {"interstitial shown", [](auto& ads) { ads.Script(AdKind::Interstitial, AdScript::Watch); }, false,
       true},
      {"interstitial closed", [](auto& ads) { ads.Script(AdKind::Interstitial, AdScript::Close); }, false,
       true},
      {"interstitial gone", [](auto& ads) { ads.SetAvailable(AdKind::Interstitial, false); }, false, false},
      {"interstitial never answered", [](auto& ads) { ads.Script(AdKind::Interstitial, AdScript::NoAnswer); },
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& ads = Sdk().Ads();
    // An earlier row may have left a kind unavailable. Both are switched back on, and the wait
    // below is longer than the longest retry delay, so a load that failed in the meantime is tried
    // again before the check for readiness.
    ads.SetAvailable(AdKind::RewardedVideo, true);
    ads.SetAvailable(AdKind::Interstitial, true);
    Run(OrvAdsAdapter::LongestRetryDelay + 1.0f);  // the network has its next advert loaded
    ASSERT_TRUE(Sdk().Adapter()->IsReady(c.rewarded ? AdKind::RewardedVideo : AdKind::Interstitial));
    c.prepare(ads);
    // A list rather than a single flag, so that a missing answer and a second answer both fail the
    // comparison at the end.
    std::vector<bool> answers;
    auto record = [&](bool result) {
      EXPECT_TRUE(world.inFrame()) << "answers come inside a frame";
      answers.push_back(result);
    };
    if (c.rewarded)
      QuenlooTavelle::ShowRewardedVideo(record, "FINISH_HIM_RV");
    else
      QuenlooTavelle::ShowInterstitial(record, false, "FS_LEVEL_FAILED");
    EXPECT_TRUE(answers.empty()) << "the network's start of a show is no answer";
    // The wait has to outlast the rows in which the overlay never answers, as those too must end
    // in a no.
    Run(12.0f);
    EXPECT_EQ(answers, std::vector<bool>{c.expected});
  }
}

TEST_F(NetworkAdverts, AShowWithNothingLoadedOrAnotherRunningIsAnsweredNoOnTheNextFrame) {
  std::vector<std::string> answers;
  QuenlooTavelle::ShowRewardedVideo([&](bool r) { answers.push_back(r ? "first yes" : "first no"); }, "A");
  // The video asked for above is still running, so this show is refused. Its no arrives on the
  // next frame, ahead of the video's own answer.
  QuenlooTavelle::ShowInterstitial([&](bool r) { answers.push_back(r ? "second yes" : "second no"); }, false,
                                   "B");
  EXPECT_TRUE(answers.empty());
  world.Step(1.0f / 30.0f);
  EXPECT_EQ(answers, std::vector<std::string>{"second no"}) << "one advert at a time";
  Run(6.0f);  // the video's countdown
  // Closing after the countdown counts as watched, which is why the first answer is yes and not
  // no.
  Sdk().Ads().PressClose();
  // From now on the network has no fill: the next video never loads.
  Sdk().Ads().SetAvailable(AdKind::RewardedVideo, false);
  Run(1.0f);
  EXPECT_EQ(answers, (std::vector<std::string>{"second no", "first yes"}));

  // Nothing ready: no rewarded video offered, and a show answers no at once.
  EXPECT_FALSE(QuenlooTavelle::IsRewardedVideoAvailable());
  QuenlooTavelle::ShowRewardedVideo([&](bool r) { answers.push_back(r ? "third yes" : "third no"); }, "C");
  world.Step(1.0f / 30.0f);
  EXPECT_EQ(answers.back(), "third no");
  Sdk().Ads().SetAvailable(AdKind::RewardedVideo, true);
  // One second more than the longest delay between tries, so at least one new try falls into this
  // time, however far the delay had grown.
  Run(OrvAdsAdapter::LongestRetryDelay + 1.0f);
  EXPECT_TRUE(QuenlooTavelle::IsRewardedVideoAvailable()) << "the retry timer loads again";
}

TEST_F(NetworkAdverts, TheAdapterRaisesTheSdksAdvertAnalyticsAndCountsWhatWasShown) {
  auto& storage = shell::AnalyticsStorageHelper::Instance();
  const int interstitialsBefore = storage.GetShowInterstitialCount();
  const int videosBefore = storage.GetShowRewardedVideoCount();
  std::vector<std::string> steps;
  // Kept in the order of subscribing, because the tokens are handed back by index further down.
  // The handlers hold references to locals of this test, so they must be gone before it returns.
  std::vector<engine::EventToken> tokens;
  tokens.push_back(AnalyticsManager::OnRewardedVideoLoadRequestEvent.Subscribe(
      [&](const shell::AdAnalyticsInfo& info) { steps.push_back("request " + info.ImpressionId); }));
  tokens.push_back(AnalyticsManager::OnRewardedVideoLoadedEvent.Subscribe(
      [&](const shell::AdLoadedEventAnalyticsInfo& info) {
        steps.push_back("loaded " + info.ImpressionId + " " + info.AdNetworkName);
      }));
  tokens.push_back(AnalyticsManager::OnRewardedVideoShownEvent.Subscribe(
      [&](const shell::AdShownEventAnalyticsInfo& info) { steps.push_back("shown " + info.ImpressionId); }));
  tokens.push_back(
      AnalyticsManager::OnImpressionTrackedEvent.Subscribe([&](const shell::ImpressionAnalyticsInfo& i) {
        // The comparison is written as 1 or 0. A missing revenue counts as -1 and gives 0, so
        // "impression 1" means that a positive revenue came along.
        steps.push_back("impression " + std::to_string(i.Revenue.value_or(-1) > 0));
      }));
  std::optional<bool> reward;
  tokens.push_back(AnalyticsManager::OnRewardedVideoClosedEvent.Subscribe(
      [&](const shell::AdClosedEventAnalyticsInfo& info) {
        steps.push_back("closed " + info.ImpressionId + " " + info.AdNetworkName);
        reward = info.AdReward;
        // Durations are in milliseconds, so the video must have been open for more than four
        // seconds.
        EXPECT_GT(info.AdDuration, 4000) << "the video ran its countdown";
      }));
  Sdk().Ads().Script(AdKind::RewardedVideo, AdScript::Watch);
  const std::string id = "orv-rewarded-2";  // the second load of the network: interstitial first
  QuenlooTavelle::ShowRewardedVideo([](bool) {}, "SKIP_RACE_COOLDOWN");
  Run(7.0f);
  AnalyticsManager::OnRewardedVideoLoadRequestEvent.Unsubscribe(tokens[0]);
  AnalyticsManager::OnRewardedVideoLoadedEvent.Unsubscribe(tokens[1]);
  AnalyticsManager::OnRewardedVideoShownEvent.Unsubscribe(tokens[2]);
  AnalyticsManager::OnImpressionTrackedEvent.Unsubscribe(tokens[3]);
  AnalyticsManager::OnRewardedVideoClosedEvent.Unsubscribe(tokens[4]);
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 3),
            (std::vector<std::string>{"shown " + id, "impression 1", "closed " + id + " Orv"}));
  EXPECT_EQ(steps[3].rfind("request ", 0), 0u) << "the next video is asked for after this one";
  EXPECT_EQ(reward, std::optional<bool>(true));
  EXPECT_EQ(storage.GetShowRewardedVideoCount(), videosBefore + 1);
  // A rewarded video must raise its own counter and leave the interstitials' alone.
  EXPECT_EQ(storage.GetShowInterstitialCount(), interstitialsBefore);
  const auto shown = Sdk().Analytics().EventsNamed("rewarded_video_shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["placement"], "SKIP_RACE_COOLDOWN");
}

// The signals document goes to the plug-in at start-up and with every load
// request and loaded advert; each watched video's revenue counts once.
TEST_F(NetworkAdverts, EachRequestAndLoadSendsTheSignalsAndEachVideosRevenueCountsOnce) {
  // Rebuilds the documents from the plug-in's record of calls by cutting off the call's name and
  // its closing bracket. From "setPublisherSignals({})", 23 characters long, the 20 of the prefix
  // and the last one go, which leaves "{}".
  const auto documents = [this] {
    std::vector<nlohmann::json> sent;
    for (const std::string& call : Plugin().Calls()) {
      const std::string prefix = "setPublisherSignals(";
      if (call.rfind(prefix, 0) == 0)
        sent.push_back(nlohmann::json::parse(call.substr(prefix.size(), call.size() - prefix.size() - 1)));
    }
    return sent;
  };
  // Start-up, then a request and a load of each kind.
  const auto first = documents();
  // One document at start-up and two for each of the two kinds make five.
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first.back()["count_req"], 2);
  // The load indexes start at 1 and go up with each loaded advert, so one load of each kind gives
  // 2. The request count starts at 0.
  EXPECT_EQ(first.back()["fs_load_index"], 2);
  EXPECT_EQ(first.back()["rv_load_index"], 2);

  const std::string rewardedRevenue = "0.0031";  // the plug-in's revenue of a video
  for (int watched = 1; watched <= 2; ++watched) {
    SCOPED_TRACE(watched);
    Sdk().Ads().Script(AdKind::RewardedVideo, AdScript::Watch);
    QuenlooTavelle::ShowRewardedVideo([](bool) {}, "SKIP_RACE_COOLDOWN");
    // Closing a video sends no document by itself. The run must last until the next video is
    // requested and loaded, or the last document would still be from before this show.
    Run(8.0f);  // watched, closed, and the next video requested and loaded
    const nlohmann::json last = documents().back();
    // Compared as text, so the way the number is written is checked too. Two videos of 0.0031 add
    // up to 0.0062.
    EXPECT_EQ(last["rev_gen"]["rv"].dump(), watched == 1 ? rewardedRevenue : "0.0062");
    EXPECT_EQ(last["has_skip_prior_rv"], 0) << "watched to the end";
    EXPECT_EQ(last["rv_count_since_install"], watched);
    ASSERT_FALSE(last["last_x_session_desc"].empty());
  }
  // Closes without impressions of their own add nothing more.
  shell::AnalyticsManager::OnRewardedVideoClosedEvent.Raise({"late", "Orv", "", 1000, true});
  // The close raised above sends nothing, so this request is needed to get a document that would
  // show a wrongly added revenue.
  shell::AnalyticsManager::OnRewardedVideoLoadRequestEvent.Raise({"next"});
  EXPECT_EQ(documents().back()["rev_gen"]["rv"].dump(), "0.0062");
}

}  // namespace
}  // namespace advertising
