/*
 * Checks on which thread, in which frame and in what order event handlers and queued actions run.
 * Texts sent through the plug-in's worker raise impression handlers right there, while the other
 * events wait for the main thread's next frame. Tests therefore send, wait for delivery, look at
 * what has run, and then step the world to see the rest. Because handlers can run on two threads,
 * what they record is kept behind a mutex or in atomics. The last test leaves the worker out and
 * queues actions from threads of its own.
 */
#include "advertising/OrvEventExecutor.h"
#include "advertising/OrvSdkCallbacks.h"
#include "advertising/OrvSdkInitializer.h"

#include "advertising/tests/AdvertLibraryFixture.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace advertising {
namespace {

using Inter = OrvSdkCallbacks::Interstitial;
using Rewarded = OrvSdkCallbacks::Rewarded;

std::string Event(const std::string& name, const std::string& id) {
  return nlohmann::json{{"name", name}, {"id", id}}.dump();
}

// The library started as the adapter starts it, its events sent through the plug-in's worker.
class EventThreads : public testing::AdvertLibraryFixture {
 protected:
  void SetUp() override {
    AdvertLibraryFixture::SetUp();
    OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
    Frame();  // the plug-in's own start-up event
  }

  // The thread is stored with the text so that a test can check both what ran and where.
  struct Heard {
    std::string what;
    std::thread::id thread;
  };

  void Listen(OrvEventList<const OrvAdInfo&>& list, const std::string& what) {
    list.Subscribe([this, what](const OrvAdInfo& info) {
      // Impression handlers append from the worker while the test may be reading on the main
      // thread, so both sides take the lock.
      std::lock_guard lock(mutex);
      heard.push_back({what + " " + info.Id, std::this_thread::get_id()});
    });
  }

  // Hands over what was heard and leaves an empty list, so each call returns only what came since
  // the one before.
  std::vector<Heard> Taken() {
    std::lock_guard lock(mutex);
    return std::exchange(heard, {});
  }

  std::mutex mutex;
  std::vector<Heard> heard;
  // The fixture is built on the thread that runs the test and steps the world, which makes this
  // the main thread's id.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(EventThreads, ImpressionsRunOnThePlugInsThreadAndTheRestAtTheNextFrameInArrivalOrder) {
  Listen(Inter::OnAdLoaded, "loaded");
  Listen(Inter::OnAdDisplayed, "displayed");
  Listen(Inter::OnAdImpression, "impression");
  Listen(Inter::OnAdHidden, "hidden");
  Listen(Rewarded::OnAdImpression, "rv impression");
  Listen(Rewarded::OnAdClicked, "rv clicked");
  std::vector<std::string> mainExpected;
  std::vector<std::string> pluginExpected;
  // Each round sends four events for the frame and two impressions, mixed together: 160 and 80 in
  // all. The two expected lists are filled in sending order, which each thread must keep on its
  // own.
  for (int i = 0; i < 40; ++i) {
    const std::string id = std::to_string(i);
    const std::pair<const char*, const char*> steps[] = {
        {"OnInterstitialLoadedEvent", "loaded"},         {"OnInterstitialDisplayedEvent", "displayed"},
        {"OnInterstitialImpressionEvent", "impression"}, {"OnRewardedAdImpressionEvent", "rv impression"},
        {"OnRewardedAdClickedEvent", "rv clicked"},      {"OnInterstitialHiddenEvent", "hidden"}};
    for (const auto& [name, what] : steps) {
      Plugin().Send(Event(name, id));
      const bool impression = std::string(what).find("impression") != std::string::npos;
      (impression ? pluginExpected : mainExpected).push_back(std::string(what) + " " + id);
    }
  }
  // No frame has run yet at this point, so what was heard so far must have come from the worker.
  Plugin().WaitUntilDelivered();
  std::vector<std::string> before;
  for (const auto& h : Taken()) {
    EXPECT_NE(h.thread, mainThread) << h.what;
    before.push_back(h.what);
  }
  EXPECT_EQ(before, pluginExpected) << "only impressions run before the frame";
  world.Step(1.0f / 60.0f);
  std::vector<std::string> after;
  for (const auto& h : Taken()) {
    EXPECT_EQ(h.thread, mainThread) << h.what;
    after.push_back(h.what);
  }
  EXPECT_EQ(after, mainExpected);
}

TEST_F(EventThreads, AnEventReachesOnlyTheHandlersListedWhenItCame) {
  Listen(Inter::OnAdLoaded, "early");
  Plugin().Send(Event("OnInterstitialLoadedEvent", "x"));
  Plugin().WaitUntilDelivered();
  // This handler joins after the event was delivered but before its frame. It must hear nothing,
  // because the handlers are fixed at delivery and not when the frame runs them.
  Listen(Inter::OnAdLoaded, "late");
  world.Step(1.0f / 60.0f);
  const auto taken = Taken();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].what, "early x");
}

TEST_F(EventThreads, AThrowingMainThreadHandlerEndsItsListButNotTheFrame) {
  std::vector<std::string> ran;
  // The throwing handler comes first on purpose: the second of the same list is then skipped,
  // while the event queued behind it still gets its turn.
  Inter::OnAdHidden.Subscribe([](const OrvAdInfo&) { throw std::runtime_error("boom"); });
  Inter::OnAdHidden.Subscribe([&](const OrvAdInfo&) { ran.push_back("second of the list"); });
  Rewarded::OnAdLoaded.Subscribe([&](const OrvAdInfo&) { ran.push_back("next event"); });
  engine::LogCapture log;
  Plugin().Send(Event("OnInterstitialHiddenEvent", "1"));
  Plugin().Send(Event("OnRewardedAdLoadedEvent", "2"));
  Frame();
  EXPECT_EQ(ran, std::vector<std::string>{"next event"});
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "[OrvEventExecutor] Exception during event execution: boom"));
}

TEST_F(EventThreads, AThrowingImpressionHandlerIsLoggedAndThePlugInsThreadGoesOn) {
  // The impression handlers run on the worker and the test reads on the main thread, hence the
  // atomic.
  std::atomic<int> second{0};
  std::atomic<int> loaded{0};
  Inter::OnAdImpression.Subscribe([](const OrvAdInfo&) { throw std::runtime_error("bad handler"); });
  Inter::OnAdImpression.Subscribe([&](const OrvAdInfo&) { ++second; });
  Inter::OnAdLoaded.Subscribe([&](const OrvAdInfo&) { ++loaded; });
  engine::LogCapture log;
  // Four texts go out in a row: a raise that throws, one that can't be parsed, one that holds no
  // event and a good one. Only the last reaches the loaded handler, so a count of 1 proves the
  // worker outlived the first three.
  Plugin().Send(Event("OnInterstitialImpressionEvent", "1"));
  Plugin().Send("{\"name\": \"OnInterstitialLoadedEvent\"");  // cut short
  Plugin().Send("null");
  Plugin().Send(Event("OnInterstitialLoadedEvent", "2"));
  Frame();
  EXPECT_EQ(second.load(), 0);
  EXPECT_EQ(loaded.load(), 1) << "the worker delivers after bad events";
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Error in event: OnInterstitialImpressionEvent, bad handler"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Publisher callback execution failed: "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to forward event due to invalid event data"));
}

TEST_F(EventThreads, HandlersComeAndGoOnTheMainThreadWhileThePlugInRaises) {
  std::atomic<int> calls{0};
  for (int i = 0; i < 300; ++i) Plugin().Send(Event("OnRewardedAdImpressionEvent", std::to_string(i)));
  for (int round = 0; round < 300; ++round) {
    const int id = Rewarded::OnAdImpression.Subscribe([&](const OrvAdInfo&) { ++calls; });
    Rewarded::OnAdImpression.Unsubscribe(id);
    const int kept = Rewarded::OnAdImpression.Subscribe([&](const OrvAdInfo&) { ++calls; });
    if (round % 2 == 0) Rewarded::OnAdImpression.Unsubscribe(kept);
  }
  Plugin().WaitUntilDelivered();
  // How many calls happen depends on timing, so only the upper limit is fixed. Odd rounds keep
  // their handler, which leaves 150 at the end, and counting the short-lived one there are never
  // more than 150 at once. Each of the 300 events can thus make at most 150 calls.
  EXPECT_LE(calls.load(), 300 * 150);
}

TEST_F(EventThreads, QueuedActionsWaitForAnExecutorAndNoneIsLost) {
  // Destroying the executor's object leaves the queue without anyone to run it, while actions can
  // still be added.
  world.Destroy(world.Find(OrvEventExecutor::ObjectName));
  world.Step(1.0f / 60.0f);
  ASSERT_FALSE(OrvEventExecutor::Exists());
  std::vector<std::vector<int>> ran(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < 4; ++t)
    threads.emplace_back([&ran, t] {
      // The actions run later on the main thread, so the lists need no lock. Each thread has a
      // list of its own because order is promised within a thread, not between threads.
      for (int i = 0; i < 250; ++i)
        OrvEventExecutor::ExecuteOnMainThread([&ran, t, i] { ran[t].push_back(i); });
    });
  // Joining first makes sure that all 1000 actions are queued before the frame that must not run
  // them.
  for (auto& thread : threads) thread.join();
  OrvEventExecutor::ExecuteOnMainThread(nullptr);  // ignored
  world.Step(1.0f / 60.0f);
  for (const auto& one : ran) EXPECT_TRUE(one.empty()) << "no executor, nothing runs";
  OrvEventExecutor::InitializeIfNeeded();
  bool nested = false;
  // The inner action is queued while the frame is already running actions. Were it run in the same
  // frame, an action that queues itself again would never let the frame end.
  OrvEventExecutor::ExecuteOnMainThread(
      [&] { OrvEventExecutor::ExecuteOnMainThread([&] { nested = true; }); });
  world.Step(1.0f / 60.0f);
  for (const auto& one : ran) {
    ASSERT_EQ(one.size(), 250u);
    for (int i = 0; i < 250; ++i) EXPECT_EQ(one[static_cast<std::size_t>(i)], i);
  }
  EXPECT_FALSE(nested) << "an action queued by an action waits for the next frame";
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(nested);
}

}  // namespace
}  // namespace advertising
