/*
 * Plays adverts through OrvBraskPlugin and AdOverlayService and checks the JSON events the game
 * side receives. Load and show calls go to the plug-in, frames move the plug-in and the overlay
 * forward, and a worker thread hands the resulting events to the Recorder. A test must therefore
 * wait for delivery before it looks at them, and the Recorder guards its lists with a mutex.
 * Scripts set on the overlay decide how an advert ends.
 */
#include "platform/OrvBraskPlugin.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// What the game side hears: each event's name (and reward flag) and the thread it came on.
struct Recorder : OrvBraskCallback {
  // Runs on the plug-in's worker. It turns an event into one short line, such as
  // "OnRewardedAdHiddenEvent reward" or "OnRewardedAdLoadFailedEvent 204", and adds to all three
  // lists under one lock so that their entries line up.
  void OnEvent(const std::string& eventJson) override {
    const auto event = nlohmann::json::parse(eventJson);
    std::string line = event.value("name", "");
    if (event.contains("rewardUser")) line += event["rewardUser"].get<bool>() ? " reward" : " no reward";
    if (event.contains("errorCode")) line += " " + std::to_string(event["errorCode"].get<int>());
    std::lock_guard lock(mutex);
    lines.push_back(line);
    events.push_back(event);
    threads.push_back(std::this_thread::get_id());
  }
  // Returns the lines so far and leaves that list empty for the next step. The events list is
  // kept, so after a call its indexes no longer match those of lines and threads.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex);
    threads.clear();
    return std::exchange(lines, {});
  }
  std::mutex mutex;
  std::vector<std::string> lines;
  std::vector<nlohmann::json> events;
  std::vector<std::thread::id> threads;
};

class AdvertPlugin : public ::testing::Test {
 protected:
  // One frame of the SDK: the plug-in's turn, then the overlay's.
  void Frame(float seconds = 1.0f / 30.0f) {
    plugin.Tick();
    ads.Tick(seconds);
    // Blocks until the worker has handed over what is queued, so a test can look at the recorder
    // right after a frame.
    plugin.WaitUntilDelivered();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30.0f) Frame();
  }

  // Declared before the plug-in that is built from it; members are destroyed in reverse order, so
  // the overlay outlives the plug-in.
  AdOverlayService ads;
  OrvBraskPlugin plugin{ads};
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AdvertPlugin, ServesLoadsAndShowsThroughTheOverlayAndReportsEachStep) {
  plugin.LoadInterstitial();  // before its start there is nobody to tell
  Frame();
  plugin.Initialize(recorder);
  Frame();
  EXPECT_EQ(recorder->Take(), std::vector<std::string>{"OnSdkInitializedEvent"});

  const struct {
    const char* name;
    AdKind kind;
    std::optional<AdScript> script;
    std::vector<std::string> expected;
  } cases[] = {
      {"interstitial watched",
       AdKind::Interstitial,
       AdScript::Watch,
       {"OnInterstitialLoadedEvent", "OnInterstitialDisplayedEvent", "OnInterstitialImpressionEvent",
        "OnInterstitialHiddenEvent"}},
      {"video watched",
       AdKind::RewardedVideo,
       AdScript::Watch,
       {"OnRewardedAdLoadedEvent", "OnRewardedAdDisplayedEvent", "OnRewardedAdImpressionEvent",
        "OnRewardedAdHiddenEvent reward"}},
      {"video closed early",
       AdKind::RewardedVideo,
       AdScript::Close,
       {"OnRewardedAdLoadedEvent", "OnRewardedAdDisplayedEvent", "OnRewardedAdImpressionEvent",
        "OnRewardedAdHiddenEvent no reward"}},
      {"no fill", AdKind::RewardedVideo, AdScript::Unavailable, {"OnRewardedAdLoadFailedEvent 204"}},
      {"overlay never answers", AdKind::Interstitial, AdScript::NoAnswer, {"OnInterstitialLoadedEvent"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool interstitial = c.kind == AdKind::Interstitial;
    // Must come before the load, since the load is what reports the missing advert.
    if (c.script == AdScript::Unavailable) ads.SetAvailable(c.kind, false);
    interstitial ? plugin.LoadInterstitial() : plugin.LoadRewardedAd();
    Frame();
    EXPECT_EQ(interstitial ? plugin.IsInterstitialReady() : plugin.IsRewardedAdReady(),
              c.script != AdScript::Unavailable);
    if (c.script) ads.Script(c.kind, *c.script);
    // Also called after a failed load, where it must add no event: the expected list holds the
    // failure alone.
    interstitial ? plugin.ShowInterstitial() : plugin.ShowRewardedAd();
    // About 240 frames of a thirtieth of a second, enough for every script here to end, including
    // an overlay that gives no answer.
    Run(8.0f);
    EXPECT_EQ(recorder->Take(), c.expected);
    EXPECT_FALSE(ads.IsShowing());
    // Undoes the "no fill" setting, so the next case of this kind can load again.
    ads.SetAvailable(c.kind, true);
  }
}

TEST_F(AdvertPlugin, EventsOfOneAdvertCarryItsIdRevenueAndCreative) {
  plugin.Initialize(recorder);
  plugin.LoadRewardedAd();
  Frame();
  ads.Script(AdKind::RewardedVideo, AdScript::Watch);
  plugin.ShowRewardedAd();
  Run(7.0f);
  // Event 0 reports the start of the SDK and belongs to no advert. Events 1 to 4 are loaded,
  // displayed, impression and hidden, and share one id.
  ASSERT_EQ(recorder->events.size(), 5u);
  const std::string id = recorder->events[1]["id"];
  EXPECT_FALSE(id.empty());
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(recorder->events[i]["id"], id);
    EXPECT_EQ(recorder->events[i]["adFormat"], "REWARDED");
    EXPECT_GT(recorder->events[i]["revenue"].get<double>(), 0.0);
    EXPECT_FALSE(recorder->events[i]["creativeId"].get<std::string>().empty());
  }
}

TEST_F(AdvertPlugin, AShowWithNothingLoadedOpensNothing) {
  plugin.Initialize(recorder);
  Frame();
  // Throws away the start event, so anything found later must come from the show.
  recorder->Take();
  plugin.ShowInterstitial();
  Frame();
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_TRUE(recorder->Take().empty());
}

TEST_F(AdvertPlugin, CallsFromAnyThreadAreAllRecordedAndEventsComeOnTheWorkerInOrder) {
  plugin.Initialize(recorder);
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([this, t] {
      for (int i = 0; i < 50; ++i) {
        plugin.SetSdkParameter("caller" + std::to_string(t), std::to_string(i));
        // The number holds both caller and position: 2037 is event 37 of caller 2. The checks
        // below split it again by dividing by 1000.
        plugin.Send(nlohmann::json{{"name", "Custom"}, {"n", t * 1000 + i}}.dump());
        (void)plugin.IsRewardedAdReady();
      }
    });
  for (auto& caller : callers) caller.join();
  plugin.WaitUntilDelivered();
  // One Initialize, plus a parameter and a Send for each of 4 times 50 rounds, makes 401; the
  // ready queries are not counted.
  EXPECT_EQ(plugin.Calls().size(), 1u + 4u * 50u * 2u);
  std::lock_guard lock(recorder->mutex);
  ASSERT_EQ(recorder->events.size(), 1u + 200u);
  // Holds the last position seen for each caller. It starts at -1 so that position 0 counts as an
  // advance; events of different callers may mix freely.
  std::vector<int> last(4, -1);
  for (std::size_t i = 1; i < recorder->events.size(); ++i) {
    const int n = recorder->events[i]["n"];
    EXPECT_GT(n % 1000, last[static_cast<std::size_t>(n / 1000)]) << "one caller's events keep their order";
    last[static_cast<std::size_t>(n / 1000)] = n % 1000;
    // Take is not called in this test, so threads and events still share their indexes.
    EXPECT_NE(recorder->threads[i], std::this_thread::get_id());
  }
  // Each caller sets its own key 50 times, from "0" to "49", so the last value is the one kept.
  EXPECT_EQ(nlohmann::json::parse(plugin.LogSdkDebugInfo())["sdkParameters"]["caller2"], "49");
}

TEST_F(AdvertPlugin, GoingAwayWithEventsUndeliveredStopsTheWorker) {
  auto local = std::make_unique<OrvBraskPlugin>(ads);
  local->Initialize(recorder);
  for (int i = 0; i < 1000; ++i) local->Send(R"({"name":"Custom"})");
  // Destroys the plug-in while events may still be queued; the test ends only if the worker stops.
  local.reset();
  std::lock_guard lock(recorder->mutex);
  // How many events got through depends on timing, so only the upper limit is fixed: the start
  // event plus the 1000 sent.
  EXPECT_LE(recorder->events.size(), 1001u);
}

}  // namespace
}  // namespace platform
