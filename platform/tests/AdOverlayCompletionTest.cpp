/*
 * Drives AdOverlayService with simulated frames and checks which answer each show gets, when it
 * comes and that it comes once. Time passes only through Tick, so the tests need no real waiting.
 * Outcomes are either scripted in advance or played out by pressing the close button, and Answers
 * collects what the callbacks receive.
 */
#include "platform/AdOverlayService.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

// Records every answer a show receives.
struct Answers {
  std::vector<bool> results;
  // The callback holds a pointer to this object, so the Answers must stay in place until the show
  // has answered. A list rather than a single flag lets a test see a repeated answer.
  std::function<void(bool)> Callback() {
    return [this](bool result) { results.push_back(result); };
  }
};

void RunFor(AdOverlayService& ads, float seconds, float dt = 1.0f / 60.0f) {
  for (float t = 0.0f; t < seconds; t += dt) ads.Tick(dt);
}

struct ScriptCase {
  const char* name;
  AdKind kind;
  // Without a value nothing is scripted, and the outcome rests on availability alone.
  std::optional<AdScript> script;
  bool available;
  bool expected;
};

class AdScriptedOutcome : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(AdScriptedOutcome, AnswersExactlyOnce) {
  const ScriptCase& c = GetParam();
  AdOverlayService ads({3.0f, 5.0f, 5.0f});
  ads.SetAvailable(c.kind, c.available);
  if (c.script) ads.Script(c.kind, *c.script);
  Answers answers;
  ads.Show(c.kind, "FS_LEVEL_COMPLETED", answers.Callback());
  EXPECT_TRUE(answers.results.empty()) << "the answer comes on a frame, not inside Show";
  // Runs well past the end of the show, so that a second answer would have time to turn up and
  // fail the count.
  RunFor(ads, 12.0f);
  ASSERT_EQ(answers.results.size(), 1u);
  EXPECT_EQ(answers.results[0], c.expected);
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_FALSE(ads.Overlay().has_value());
}

// Closing early is where the kinds differ: a rewarded video then answers false, an interstitial
// still answers true. Unavailable and unanswered ads give false for both.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdScriptedOutcome,
    ::testing::Values(
        ScriptCase{"RewardedWatched", AdKind::RewardedVideo, AdScript::Watch, true, true},
        ScriptCase{"RewardedClosedEarly", AdKind::RewardedVideo, AdScript::Close, true, false},
        ScriptCase{"RewardedUnavailable", AdKind::RewardedVideo, std::nullopt, false, false},
        ScriptCase{"RewardedScriptedUnavailable", AdKind::RewardedVideo, AdScript::Unavailable, true, false},
        ScriptCase{"RewardedNoAnswer", AdKind::RewardedVideo, AdScript::NoAnswer, true, false},
        ScriptCase{"InterstitialShown", AdKind::Interstitial, AdScript::Watch, true, true},
        ScriptCase{"InterstitialClosed", AdKind::Interstitial, AdScript::Close, true, true},
        ScriptCase{"InterstitialUnavailable", AdKind::Interstitial, std::nullopt, false, false},
        ScriptCase{"InterstitialNoAnswer", AdKind::Interstitial, AdScript::NoAnswer, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AdOverlay, NoAnswerTimesOutOnlyAfterTheLimit) {
  AdOverlayService ads({3.0f, 5.0f, 5.0f});
  ads.Script(AdKind::RewardedVideo, AdScript::NoAnswer);
  Answers answers;
  ads.Show(AdKind::RewardedVideo, "FINISH_HIM_RV", answers.Callback());
  RunFor(ads, 4.9f, 0.1f);
  EXPECT_TRUE(answers.results.empty());
  EXPECT_FALSE(ads.Overlay().has_value()) << "nothing is on screen while the network is silent";
  // Brings the total to about 5.2 s, just past the 5 s limit that the first run stopped short of.
  RunFor(ads, 0.3f, 0.1f);
  EXPECT_EQ(answers.results, std::vector<bool>{false});
}

TEST(AdOverlay, RewardedByThePlayerOnlyAfterTheCountdown) {
  AdOverlayService ads({3.0f, 5.0f, 5.0f});
  Answers early;
  ads.Show(AdKind::RewardedVideo, "RVGetRicher", early.Callback());
  RunFor(ads, 2.0f);
  ASSERT_TRUE(ads.Overlay().has_value());
  EXPECT_TRUE(ads.Overlay()->closeVisible);
  EXPECT_GT(ads.Overlay()->remaining, 2.5f);
  // About 2 s into a 5 s countdown some 3 s remain, so closing here forfeits the reward. The
  // second press must not add a second answer.
  ads.PressClose();
  ads.PressClose();
  RunFor(ads, 1.0f);
  EXPECT_EQ(early.results, std::vector<bool>{false});

  Answers watched;
  ads.Show(AdKind::RewardedVideo, "RVGetRicher", watched.Callback());
  // Past the 5 s countdown the reward is earned, but the overlay waits for the player and the
  // answer comes only after the press.
  RunFor(ads, 5.5f);
  ASSERT_TRUE(ads.Overlay().has_value()) << "the player closes the finished video";
  EXPECT_TRUE(ads.Overlay()->rewardEarned);
  ads.PressClose();
  RunFor(ads, 1.0f);
  EXPECT_EQ(watched.results, std::vector<bool>{true});
}

TEST(AdOverlay, InterstitialCloseButtonAppearsAfterCountdown) {
  AdOverlayService ads({3.0f, 5.0f, 5.0f});
  Answers answers;
  ads.Show(AdKind::Interstitial, "IN_GAME_FS", answers.Callback());
  ads.Tick(0.1f);
  ASSERT_TRUE(ads.Overlay().has_value());
  EXPECT_FALSE(ads.Overlay()->closeVisible);
  ads.PressClose();  // hidden button: ignored
  // With the first tick this makes about 3.2 s, past the 3 s countdown. The results are still
  // empty, which shows that the early press was not remembered.
  RunFor(ads, 3.1f);
  EXPECT_TRUE(answers.results.empty());
  ASSERT_TRUE(ads.Overlay()->closeVisible);
  ads.PressClose();
  ads.Tick(0.1f);
  EXPECT_EQ(answers.results, std::vector<bool>{true});
}

TEST(AdOverlay, SecondShowWhileOneRunsIsAnsweredNotShown) {
  AdOverlayService ads;
  Answers first;
  Answers second;
  ads.Script(AdKind::RewardedVideo, AdScript::Watch);
  ads.Show(AdKind::RewardedVideo, "a", first.Callback());
  ads.Show(AdKind::Interstitial, "b", second.Callback());
  ads.Tick(0.01f);
  // The refused show gets its false on the next tick, while the first one runs on and earns its
  // true.
  EXPECT_EQ(second.results, std::vector<bool>{false});
  RunFor(ads, 6.0f);
  EXPECT_EQ(first.results, std::vector<bool>{true});
}

// The callback calls Show while the service is still delivering an answer. The first show must be
// over by then, or the second would be refused with false as in the test above.
TEST(AdOverlay, CompletionMayStartTheNextShow) {
  AdOverlayService ads;
  Answers second;
  ads.Script(AdKind::Interstitial, AdScript::Close);
  ads.Script(AdKind::RewardedVideo, AdScript::Watch);
  ads.Show(AdKind::Interstitial, "IN_GAME_FS",
           [&](bool) { ads.Show(AdKind::RewardedVideo, "FINISH_HIM_RV", second.Callback()); });
  RunFor(ads, 7.0f);
  EXPECT_EQ(second.results, std::vector<bool>{true});
}

// No Tick is needed here: the banner changes at once, unlike the answers to a show.
TEST(AdOverlay, BannerTogglesVisibility) {
  AdOverlayService ads;
  EXPECT_FALSE(ads.BannerVisible());
  ads.ShowBanner();
  EXPECT_TRUE(ads.BannerVisible());
  ads.HideBanner();
  EXPECT_FALSE(ads.BannerVisible());
}

}  // namespace
}  // namespace platform
