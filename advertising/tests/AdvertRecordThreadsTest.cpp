/*
 * Feeds the advert, app and context collectors from two writer threads while a third keeps
 * building documents, then checks the totals. Each writer makes a fixed 200 rounds, so a lost or
 * doubled update shows up as a wrong number. The main thread joins the writers, stops the builder,
 * runs the queued saves and makes the last close before it reads the results.
 */
#include "advertising/OrvAdsSignalsCollector.h"
#include "advertising/OrvPublisherSignals.h"
#include "advertising/OrvSdkInitializer.h"

#include "advertising/tests/AdvertLibraryFixture.h"

#include "shell/utilities/BraskThreadExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace advertising {
namespace {

using Json = nlohmann::ordered_json;

class AdvertRecordThreads : public testing::AdvertLibraryFixture {};

// The plug-in's thread reports impressions, an analytics thread loads,
// clicks, closes and finishes games, and a third builds documents all the
// while: the records and counters stay whole, and every impression's
// revenue counts once.
TEST_F(AdvertRecordThreads, UpdatesFromTwoThreadsWhileDocumentsAreBuiltLoseNothing) {
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
  // These references are taken from the shared instance after the start and are used by the
  // threads, so nothing may shut the library down before the joins.
  OrvSignalsCollector& signals = OrvPublisherSignals::Instance().signalsCollector;
  OrvAdsSignalsCollector& ads = *signals.AdsSignals();
  OrvAppSignalsCollector& app = *signals.AppSignals();
  OrvContextSDKSignalsCollector& context = *signals.ContextSignals();
  constexpr int Adverts = 200;
  std::atomic<int> impressions{0};
  // Atomic because the main thread clears it while the builder polls it.
  std::atomic<bool> building{true};

  std::thread plugin([&] {
    for (int i = 0; i < Adverts; ++i) {
      ads.UpdateAdImpressionInfo({0.5, shell::ImpressionAdUnitFormat::RewardedVideo});
      // The cast turns the temporary into an lvalue so that its address can be taken; it lives
      // until the call returns.
      ads.UpdateAdClickInfo(
          "rv", &static_cast<const shell::AdClickEventAnalyticsInfo&>(shell::AdClickEventAnalyticsInfo{"x"}));
      ++impressions;
    }
  });
  std::thread analytics([&] {
    for (int i = 0; i < Adverts; ++i) {
      const std::string id = "ad" + std::to_string(i);
      ads.UpdateLoadRequestInfo("fs", {id});
      ads.UpdateAdLoadedInfo("fs", {id, "Orv", "crea", 1.0, std::nullopt});
      // One id runs through load, show, click and close, so the close finds the record its load
      // made.
      ads.UpdateAdShownInfo("fs", {id});
      const shell::AdClickEventAnalyticsInfo click{id};
      ads.UpdateAdClickInfo("fs", &click);
      // Reported before the close on the same thread, so each interstitial close has its own 0.25
      // to take up.
      ads.UpdateAdImpressionInfo({0.25, shell::ImpressionAdUnitFormat::Interstitial});
      ads.UpdateAdCloseInfo("fs", {id, "Orv", "crea", 2000, std::nullopt});
      context.OnAdClosedEvent(id);
      shell::GameFinishedParameters game;
      // Even rounds are won, which makes 100 of the 200 games.
      game.status = i % 2 == 0;
      game.gameDuration = 1500;
      app.UpdateInfo(game);
      app.UpdateInfo(shell::PerformanceMetricsAnalyticsInfo{i, 1});
      app.UpdateAttributionInfo({"net" + std::to_string(i), "", "", 0.5, "", ""});
    }
  });
  std::vector<std::string> documents;
  std::thread builder([&] {
    while (building) {
      signals.SendSignals();
      documents.push_back(*signals.LastCollectedSignals());
      (void)OrvSdk::LogSdkDebugInfo();
    }
  });
  // Both writers finish before the flag is cleared, so building overlaps all of their work; the
  // documents are read only after the builder is joined.
  plugin.join();
  analytics.join();
  building = false;
  builder.join();
  shell::BraskThreadExecutor::RunPending();  // the attribution saves, on the main thread
  // The last impressions of the video, closed on the main thread.
  ads.UpdateAdCloseInfo("rv", {"rv-last", "Orv", "crea", 2000, true});

  for (const std::string& text : documents) {
    const Json document = Json::parse(text, nullptr, false);
    ASSERT_TRUE(document.is_object()) << text;
    ASSERT_LE(document["last_x_session_desc"].size(), 20u);
  }
  const auto signalsNow = ads.Collect();
  EXPECT_EQ(signalsNow.LoadRequestCount, Adverts);
  // The index starts at 1, so 200 loads leave it at 201.
  EXPECT_EQ(signalsNow.AdLoadedIndex.FsIndex, Adverts + 1);
  EXPECT_EQ(signalsNow.InterstitialClickCountSinceInstall, Adverts);
  EXPECT_EQ(signalsNow.RewardedVideoClickCountSinceInstall, Adverts);
  EXPECT_EQ(signalsNow.ActiveSessionAds.size(), 20u);
  EXPECT_EQ(signalsNow.FirstSessionsAds.size(), 20u);
  for (const auto& ad : signalsNow.FirstSessionsAds) EXPECT_EQ(ad["is_shown"], 1);
  // Every impression counted once: the interstitials' at their own closes,
  // the video's all at its one close.
  EXPECT_DOUBLE_EQ(signalsNow.AdsSessionRevenue["fs"].get<double>(), 0.25 * Adverts);
  // 200 times 0.5 is 100, and both amounts are exact in binary, so the order of additions cannot
  // change the sum.
  EXPECT_DOUBLE_EQ(signalsNow.AdsSessionRevenue["rv"].get<double>(), 0.5 * Adverts);
  // Each game of 1500 adds 1, giving 200; summing first and dividing by 1000 afterwards would give
  // 300.
  EXPECT_EQ(app.PlayTime(), Adverts);
  EXPECT_EQ(app.GameWonCount(), Adverts / 2);
  // One thread alone writes the attribution, so its last round, "net199", has to be the one that
  // stays.
  EXPECT_EQ(app.AttributionData()["network"], "net" + std::to_string(Adverts - 1));
}

}  // namespace
}  // namespace advertising
