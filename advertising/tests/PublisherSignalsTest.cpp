/*
 * Starts the library on a fixed clock, raises analytics events by hand and reads the JSON
 * documents the plug-in receives through setPublisherSignals. Most steps, such as shows, clicks,
 * closes and finished games, only change what is remembered; a load request or a loaded advert
 * sends the next document. A test therefore ends a series of steps with one of those before it
 * looks at Last. Key order and number style matter, so parts of the documents are compared as raw
 * text. The session manager and the user id outlive a test and are reset on both sides of it.
 */
#include "advertising/OrvPublisherSignals.h"
#include "advertising/OrvSdk.h"
#include "advertising/OrvSdkInitializer.h"

#include "advertising/tests/AdvertLibraryFixture.h"
#include "advertising/tests/SignalsClock.h"

#include "shell/analytics/AnalyticsManager.h"
#include "shell/analytics/AnalyticsSessionManager.h"
#include "shell/analytics/AnalyticsStorageHelper.h"
#include "shell/analytics/AnalyticsUserIdHelper.h"
#include "shell/saved/Stores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace advertising {
namespace {

using Json = nlohmann::ordered_json;
using shell::AnalyticsManager;

// The library started as the SDK's adapter starts it, on a fixed clock, on a
// device where the analytics user id is known.
class PublisherSignals : public testing::AdvertLibraryFixture {
 protected:
  void SetUp() override {
    AdvertLibraryFixture::SetUp();
    // The session manager is one shared instance. Without the reset, start dates and totals of an
    // earlier test would show up in this one's documents.
    shell::AnalyticsSessionManager::Instance().Reset();
    shell::AnalyticsUserIdHelper::Forget();
    // Stored after Forget and before the library starts, so that the first document can carry it
    // as zub_user_id.
    ASSERT_TRUE(shell::Prefs().SetString("QuenlooAnalytics_UserId", "user-7").ok());
  }
  void TearDown() override {
    AdvertLibraryFixture::TearDown();
    shell::AnalyticsSessionManager::Instance().Reset();
    shell::AnalyticsUserIdHelper::Forget();
  }

  // May be called more than once in a test: a second call without a new library sends nothing,
  // even if the consent differs from the first.
  void Start(bool consent) {
    OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, consent, nullptr);
  }
  // Every document the plug-in was given, in order.
  std::vector<std::string> Documents() const {
    // The plug-in records its calls as text, so each document is what stands between the call's
    // opening bracket and its last character.
    std::vector<std::string> documents;
    const std::string prefix = "setPublisherSignals(";
    for (const std::string& call : Plugin().Calls())
      if (call.rfind(prefix, 0) == 0)
        documents.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
    return documents;
  }
  // Needs at least one document, since taking the last of an empty list is undefined.
  Json Last() const { return Json::parse(Documents().back()); }

  // Stands still unless a test moves it, which makes dates and durations exact. Advance takes
  // milliseconds.
  testing::SignalsClock clock;
};

// The order is meaningful only because Json is nlohmann's ordered_json, which keeps keys as they
// stood in the text. Plain json would sort them by name.
std::vector<std::string> Keys(const Json& document) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : document.items()) keys.push_back(key);
  return keys;
}

TEST_F(PublisherSignals, WithConsentTheFirstDocumentOfTheFirstRunListsItsKeysInOrder) {
  Start(true);
  const auto documents = Documents();
  ASSERT_EQ(documents.size(), 1u);
  ASSERT_EQ(Plugin().Calls().front().rfind("setPublisherSignals(", 0), 0u) << "before any parameter";
  const Json document = Json::parse(documents[0]);
  // Left out on a first run on Android: the previous start date, the attribution
  // id, the store id and the impression ids (nothing requested yet).
  EXPECT_EQ(Keys(document), (std::vector<std::string>{"brask_version",
                                                      "qtavelle_version",
                                                      "plugin_version",
                                                      "session_id",
                                                      "install_date",
                                                      "session_start_date",
                                                      "app_open_count_since_install",
                                                      "session_count_since_install",
                                                      "zub_user_id",
                                                      "game_count_since_install",
                                                      "game_count",
                                                      "perf_metrics",
                                                      "game_count_success",
                                                      "play_time",
                                                      "total_time",
                                                      "attribution",
                                                      "fs_load_index",
                                                      "rv_load_index",
                                                      "fs_count_since_install",
                                                      "rv_count_since_install",
                                                      "fs_click_count_since_install",
                                                      "rv_click_count_since_install",
                                                      "rev_gen",
                                                      "rev_gen_since_install",
                                                      "count_req",
                                                      "has_last_click",
                                                      "last_x_session_desc",
                                                      "prev_x_session_desc",
                                                      "first_x_session_desc",
                                                      "has_skip_prior_rv",
                                                      "purchase_since_install",
                                                      "contextsdk_signals"}));
  // Parsing would hide how numbers are written, such as 0.0 for revenue but 0 for counts, so the
  // raw text is searched. The pieces leave out session_id and install_date, whose presence is
  // checked by the key list alone.
  const std::string& text = documents[0];
  for (
      const char* part :
      {R"("qtavelle_version":"1.0.0-desktop","plugin_version":"2.0.2")",
       R"("session_start_date":"2024-03-05T14:07:09.042Z","app_open_count_since_install":1,)"
       R"("session_count_since_install":1,"zub_user_id":"user-7","game_count_since_install":0,"game_count":0,)"
       R"("perf_metrics":{"bad_frames":0,"terrible_frames":0},"game_count_success":0,"play_time":0,)"
       R"("total_time":0,"attribution":{},"fs_load_index":1,"rv_load_index":1,"fs_count_since_install":0,)"
       R"("rv_count_since_install":0,"fs_click_count_since_install":0,"rv_click_count_since_install":0,)"
       R"("rev_gen":{"fs":0.0,"rv":0.0},"rev_gen_since_install":{"fs":0.0,"rv":0.0},"count_req":0,)"
       R"("has_last_click":{"fs":0,"rv":0},"last_x_session_desc":[],"prev_x_session_desc":[],)"
       R"("first_x_session_desc":[],"has_skip_prior_rv":0,"purchase_since_install":[],"contextsdk_signals":{}})"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\nin " << text;
  }
  // This also fails if a value contains a space, not just when the layout has one.
  EXPECT_EQ(text.find(' '), std::string::npos) << "compact";
  // The debug text is the document last sent, not a newly built one with other values.
  EXPECT_EQ(OrvSdk::LogSdkDebugInfo(), documents[0]);
}

TEST_F(PublisherSignals, WithoutConsentTheDocumentIsTheSdkVersionAloneAndNothingMoreIsSent) {
  // Other code may have handlers on these events already, so the counts are taken before the start
  // and compared afterwards instead of being expected to be zero.
  const std::size_t loadRequestHandlers = AnalyticsManager::OnInterstitialLoadRequestEvent.Count();
  const std::size_t closeHandlers = AnalyticsManager::OnRewardedVideoClosedEvent.Count();
  EXPECT_EQ(OrvSdk::LogSdkDebugInfo(), std::nullopt) << "nothing sent yet";
  Start(false);
  EXPECT_EQ(Documents(), std::vector<std::string>{R"({"brask_version":"1.0.0-desktop"})"});
  EXPECT_EQ(AnalyticsManager::OnInterstitialLoadRequestEvent.Count(), loadRequestHandlers)
      << "no event subscribed";
  EXPECT_EQ(AnalyticsManager::OnRewardedVideoClosedEvent.Count(), closeHandlers);
  // With consent, each of these two events would send a document. Here the count must stay at one.
  AnalyticsManager::OnInterstitialLoadRequestEvent.Raise({"f1"});
  AnalyticsManager::OnRewardedVideoLoadedEvent.Raise({"r1", "Orv", "crea", std::nullopt, 1.0});
  EXPECT_EQ(Documents().size(), 1u);
  EXPECT_EQ(OrvSdk::LogSdkDebugInfo(), R"({"brask_version":"1.0.0-desktop"})");
  Start(true);  // a second start, now with consent: the signals started once already
  EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(PublisherSignals, AdvertStepsGamesAndAttributionReachTheNextDocument) {
  shell::AnalyticsManager::AttributionScope attribution;
  Start(true);
  Start(true);
  ASSERT_EQ(Documents().size(), 1u) << "a second start sends nothing new";

  AnalyticsManager::OnInterstitialLoadRequestEvent.Raise({"f1"});
  EXPECT_EQ(Documents().size(), 2u);
  // The request is counted before the document is built, so the document already includes the
  // request that caused it. The key for a video's impression stays away until a video has been
  // asked for.
  EXPECT_EQ(Last()["count_req"], 1);
  EXPECT_EQ(Last()["zub_impression_id"], "f1");
  EXPECT_EQ(Last()["zub_fs_impression_id"], "f1");
  EXPECT_FALSE(Last().contains("zub_rv_impression_id"));

  // Adds a record to the session's list, with is_shown still 0, and moves the interstitial index
  // from 1 to 2. The amount 0.00001 must be written as 1E-05, with a capital E and two digits in
  // the exponent.
  AnalyticsManager::OnInterstitialLoadedEvent.Raise({"f1", "Orv", "crea-f1", 0.00001, std::nullopt});
  EXPECT_EQ(Documents().size(), 3u);
  EXPECT_EQ(Last()["fs_load_index"], 2);
  EXPECT_NE(
      Documents().back().find(
          R"("last_x_session_desc":[{"placement":"fs","crea_id":"crea-f1","ad_network":"Orv","cpm":1E-05,)"
          R"("date":"2024-03-05T14:07:09.042Z","is_shown":0}])"),
      std::string::npos)
      << Documents().back();

  // Neither shows, clicks, closes, games nor attribution send a document of their own.
  AnalyticsManager::OnInterstitialShownEvent.Raise({"f1"});
  AnalyticsManager::OnImpressionTrackedEvent.Raise({0.00001, shell::ImpressionAdUnitFormat::Interstitial});
  AnalyticsManager::OnInterstitialClickedEvent.Raise({"f1"});
  // Moves the clock from 14:07:09.042 to 14:08:10.542. The record takes the later time as its date
  // when the advert is dismissed, and total_time becomes 61, with the half second dropped.
  clock.Advance(61500);
  // The duration of 4200 ms is reported as 4 seconds. There is no reward flag, yet the record
  // still says is_skipped 0 while has_skip_prior_rv turns to 1.
  AnalyticsManager::OnInterstitialDismissedEvent.Raise({"f1", "Orv", "crea-f1", 4200, std::nullopt});
  shell::GameFinishedParameters won;
  won.status = true;
  // One millisecond short of a minute. Together with the lost game's 1000 this makes 60999 ms, and
  // play_time must be 60: rounding up would give 61.
  won.gameDuration = 59999;
  AnalyticsManager::OnGameFinishedEvent.Raise(won);
  shell::GameFinishedParameters lost;
  lost.gameDuration = 1000;
  AnalyticsManager::OnGameFinishedEvent.Raise(lost);
  // The game counts come from this call. The two finished games raised above add to the play time
  // and the successes but leave game_count alone, so it ends at 1.
  shell::AnalyticsStorageHelper::Instance().CountGame();
  AnalyticsManager::OnTrackPerformanceMetricsEvent.Raise({3, 1});
  // The empty campaign is left out of the document's attribution but kept as an empty text in the
  // saved one. The last value doesn't go into the attribution either; it appears by itself as
  // mmp_id.
  AnalyticsManager::OnAttributionChangedEvent.Raise({"net", "", "CPI", 1e15, "USD", "mmp-1"});
  shell::AnalyticsManager::RegisterAttributionProvider([] {
    return std::optional<shell::AttributionAnalyticsInfo>({"net", "", "CPI", 1e15, "USD", "mmp-1"});
  });
  EXPECT_EQ(Documents().size(), 3u);

  // This request sends the document that gathers all the silent steps above. It is the second
  // request of the session, so count_req becomes 2.
  AnalyticsManager::OnRewardedVideoLoadRequestEvent.Raise({"r1"});
  ASSERT_EQ(Documents().size(), 4u);
  const Json d = Last();
  EXPECT_EQ(d["play_time"], 60) << "59 s and 1 s";
  EXPECT_EQ(d["game_count_success"], 1);
  EXPECT_EQ(d["game_count_since_install"], 1);
  EXPECT_EQ(d["game_count"], 1);
  EXPECT_EQ(d["total_time"], 61);
  EXPECT_EQ(d["perf_metrics"], Json::parse(R"({"bad_frames":3,"terrible_frames":1})"));
  EXPECT_EQ(d["mmp_id"], "mmp-1");
  EXPECT_EQ(d["has_last_click"], Json::parse(R"({"fs":1,"rv":0})"));
  EXPECT_EQ(d["has_skip_prior_rv"], 1) << "an interstitial's close has no reward flag";
  EXPECT_EQ(d["zub_rv_impression_id"], "r1");
  EXPECT_EQ(d["count_req"], 2);
  const std::string text = Documents().back();
  // The pieces pin the number style for large and small amounts, 1E+15 and 1E-05, and the finished
  // record, which now has a duration and its shown, clicked and skipped marks.
  for (const char* part :
       {R"("attribution":{"network":"net","cost_type":"CPI","cost_amount":1E+15,"cost_currency":"USD"})",
        R"("rev_gen":{"fs":1E-05,"rv":0.0},"rev_gen_since_install":{"fs":1E-05,"rv":0.0})",
        R"("last_x_session_desc":[{"placement":"fs","crea_id":"crea-f1","ad_network":"Orv",)"
        R"("cpm":1E-05,"date":"2024-03-05T14:08:10.542Z","duration":4,"is_shown":1,)"
        R"("is_clicked":1,"is_skipped":0}])"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\nin " << text;
  }
  world.Step(0.01f);  // the attribution is saved on the main thread
  EXPECT_EQ(shell::Prefs().GetString("attribution_data_key"),
            R"({"Network":"net","Campaign":"","CostType":"CPI","CostAmount":1E+15,"CostCurrency":"USD"})");
}

TEST_F(PublisherSignals, TheNextRunReportsThePreviousStartAndTheRecordsOfTheLastRun) {
  Start(true);
  AnalyticsManager::OnRewardedVideoLoadedEvent.Raise({"r1", "Orv", "crea-r1", std::nullopt, 0.5});
  // Only the network and the campaign have values. The empty and missing ones must not appear in
  // the next run's attribution.
  AnalyticsManager::OnAttributionChangedEvent.Raise({"net", "camp", "", std::nullopt, "", ""});
  // The attribution is saved in a frame, so this step has to come before the library ends, or the
  // next run would find nothing to read.
  world.Step(0.01f);
  InstallSdk(true);  // the library ends, as when the app quits
  // An hour passes between the runs, so the two start dates differ by exactly that and can't be
  // mistaken for each other.
  clock.Advance(3600000);
  // Makes the shared session manager begin anew, as it would in a new process. What the next
  // document still knows of the first run must then come from saved data.
  shell::AnalyticsSessionManager::Instance().Reset();
  Start(true);
  const Json d = Last();
  EXPECT_EQ(d["prev_session_start_date"], "2024-03-05T14:07:09.042Z");
  EXPECT_EQ(d["session_start_date"], "2024-03-05T15:07:09.042Z");
  EXPECT_EQ(d["session_count_since_install"], 2);
  // Only the length is checked: a date with milliseconds and a closing Z, in the form of the start
  // dates above, has 24 characters.
  EXPECT_EQ(d["install_date"].get<std::string>().size(), 24u) << d["install_date"];
  EXPECT_EQ(d["attribution"], Json::parse(R"({"network":"net","campaign":"camp"})")) << "saved across runs";
  // Nothing has loaded in this run yet, so its own list is empty. The video loaded in the first
  // run now stands in the previous session's list, and in the first session's list as well.
  EXPECT_EQ(d["last_x_session_desc"], Json::array());
  ASSERT_EQ(d["prev_x_session_desc"].size(), 1u);
  EXPECT_EQ(d["prev_x_session_desc"][0]["crea_id"], "crea-r1");
  EXPECT_EQ(d["first_x_session_desc"].size(), 1u);
}

}  // namespace
}  // namespace advertising
