/*
 * Drives the adverts collector with load, show, click, impression and close reports, and checks
 * the records, counters and saved texts that result. Impression revenue, promoted apps and
 * reviewed creatives wait in the collector until a close puts them to use, so the tests report
 * them before closing. A second collector over the same preferences plays the next run: it reads
 * the saved lists and totals, while per-run values start again. The clock is fixed so that dates
 * compare exactly.
 */
#include "advertising/OrvAdsSignalsCollector.h"
#include "advertising/OrvSignalsConstants.h"
#include "advertising/OrvSignalsHelper.h"

#include "advertising/tests/AdvertLibraryFixture.h"

#include "shell/saved/Stores.h"
#include "shell/sdk/UserPurchasedProducts.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace advertising {
namespace {

using Json = nlohmann::ordered_json;
using Constants = OrvSignalsConstants;

// 2024-03-05T14:07:09.042Z, as Unix milliseconds.
constexpr long long FixedMillis = 1709647629042;

// Adds a fixed clock and short builders for the reports, so that each test spells out only the
// values it is about.
class AdvertRecords : public testing::AdvertLibraryFixture {
 protected:
  void SetUp() override {
    AdvertLibraryFixture::SetUp();
    OrvSignalsHelper::SetClock(
        [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(FixedMillis)); });
  }
  void TearDown() override {
    // The clock and the purchase list are static and outlive the fixture, so both are put back
    // before the next test.
    OrvSignalsHelper::SetClock(nullptr);
    shell::UserPurchasedProducts::All.clear();
    AdvertLibraryFixture::TearDown();
  }

  // The creative id is derived from the advert id ("ad2" gives "crea-ad2"), so a record can be
  // traced to its report. Passing nullopt makes a load that knows no revenue.
  static shell::AdLoadedEventAnalyticsInfo Loaded(const std::string& id, std::optional<double> cpm = 2.5) {
    return {id, "Orv", "crea-" + id, cpm, cpm};
  }
  // The length is in milliseconds, and without a third argument the report carries no reward flag,
  // which differs from a flag of false.
  static shell::AdClosedEventAnalyticsInfo Closed(const std::string& id, int ms = 5000,
                                                  std::optional<bool> reward = std::nullopt) {
    return {id, "Orv", "crea-" + id, ms, reward};
  }
  static shell::ImpressionAnalyticsInfo Impression(double revenue, shell::ImpressionAdUnitFormat format) {
    return {revenue, format};
  }
  static std::vector<std::string> Ids(const Json& maps) {
    std::vector<std::string> ids;
    // A record without a creative id yields "?", so it fails the comparison instead of throwing.
    for (const auto& map : maps) ids.push_back(map.value("crea_id", "?"));
    return ids;
  }
  static std::string Saved(const char* key) { return shell::Prefs().GetString(key); }
};

TEST_F(AdvertRecords, TheRunKeepsTheLastTwentyAndTheFirstListTheFirstTwentyEver) {
  {
    // The inner scope ends this run's collector before the next run's is made.
    OrvAdsSignalsCollector collector;
    // 21 loads are one more than either list holds: the run's list drops "ad1" from its front, and
    // the first list does not take "ad21".
    for (int i = 1; i <= 21; ++i) collector.UpdateAdLoadedInfo("fs", Loaded("ad" + std::to_string(i)));
    const auto run = Ids(collector.ActiveSessionAds());
    const auto first = Ids(collector.FirstSessionsAds());
    ASSERT_EQ(run.size(), 20u);
    EXPECT_EQ(run.front(), "crea-ad2");
    EXPECT_EQ(run.back(), "crea-ad21");
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first.front(), "crea-ad1");
    EXPECT_EQ(first.back(), "crea-ad20");
    // The index starts at 1 and counts loads, not kept records, so 21 loads give 22 although the
    // list holds 20. The other placement's index is untouched.
    EXPECT_EQ(collector.AdLoadedIndex().FsIndex, 22);
    EXPECT_EQ(collector.AdLoadedIndex().RvIndex, 1);
    // The first list is full: a close of one of its adverts still changes it.
    collector.UpdateAdCloseInfo("fs", Closed("ad3"));
    // The first list runs ad1, ad2, ad3, so the closed advert sits at index 2.
    EXPECT_EQ(collector.FirstSessionsAds()[2]["is_shown"], 1);
    EXPECT_EQ(collector.FirstSessionsAds().size(), 20u);
  }
  // The next run: this run's records are the previous run's, the first twenty stay.
  OrvAdsSignalsCollector next;
  const auto previous = Ids(next.PreviousSessionAds());
  ASSERT_EQ(previous.size(), 20u);
  // What carries over is the run's list as it stood at the end, hence "ad2" at the front and not
  // "ad1".
  EXPECT_EQ(previous.front(), "crea-ad2");
  EXPECT_EQ(Ids(next.FirstSessionsAds()).front(), "crea-ad1");
  EXPECT_TRUE(next.ActiveSessionAds().empty());
  EXPECT_EQ(next.AdLoadedIndex().FsIndex, 1) << "load indexes start afresh each run";
  next.UpdateAdLoadedInfo("rv", Loaded("later"));
  EXPECT_EQ(next.PreviousSessionAds().size(), 20u) << "the previous run's list never changes";
}

TEST_F(AdvertRecords, ACloseMergesIntoItsLoadedRecord) {
  // One row describes a load that may or may not happen, the revenue of the impression, and the
  // revenue and record count expected after the close.
  struct Case {
    const char* name;
    std::optional<double> loadCpm;
    bool loaded;
    double impression;
    std::optional<double> expectedCpm;
    std::size_t records;
  };
  const Case cases[] = {
      {"loaded with a revenue keeps it", 2.5, true, 0.004, 2.5, 1},
      {"loaded without one takes the impression's", std::nullopt, true, 0.004, 0.004, 1},
      {"never loaded: a new shown record", std::nullopt, false, 0.004, 0.004, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallSdk(true);
    // The preferences survive InstallSdk, so the records saved by the case before are cleared by
    // hand.
    shell::Prefs().DeleteAll();
    OrvAdsSignalsCollector collector;
    if (c.loaded) {
      collector.UpdateAdLoadedInfo("fs", Loaded("x", c.loadCpm));
      const Json loadedMap = collector.ActiveSessionAds()[0];
      EXPECT_EQ(loadedMap["is_shown"], 0);
      EXPECT_FALSE(loadedMap.contains("duration")) << "a loaded record has no close values";
      EXPECT_FALSE(loadedMap.contains("is_clicked"));
      EXPECT_FALSE(loadedMap.contains("is_skipped"));
    }
    // Has to come before the close, which falls back on this revenue when the record has none of
    // its own.
    collector.UpdateAdImpressionInfo(Impression(c.impression, shell::ImpressionAdUnitFormat::Interstitial));
    // The cast allows the address of a temporary to be passed; the temporary lasts until the call
    // is over.
    collector.UpdateAdClickInfo(
        "fs", &static_cast<const shell::AdClickEventAnalyticsInfo&>(shell::AdClickEventAnalyticsInfo{"x"}));
    collector.UpdateAdCloseInfo("fs", Closed("x", 1999));
    const Json run = collector.ActiveSessionAds();
    // Still one record after the close: a known id is updated in place, and an unknown one gets a
    // single new record.
    ASSERT_EQ(run.size(), c.records);
    const Json& ad = run[0];
    EXPECT_EQ(ad["placement"], "fs");
    EXPECT_EQ(ad["is_shown"], 1);
    EXPECT_EQ(ad["duration"], 1) << "1999 ms is 1 second";
    EXPECT_EQ(ad["is_clicked"], 1);
    // The close has no reward flag, yet an interstitial's own record counts as not skipped.
    EXPECT_EQ(ad["is_skipped"], 0);
    EXPECT_EQ(ad["date"], "2024-03-05T14:07:09.042Z");
    ASSERT_TRUE(ad.contains("cpm"));
    EXPECT_DOUBLE_EQ(ad["cpm"].get<double>(), *c.expectedCpm);
  }
}

TEST_F(AdvertRecords, EveryCloseSetsTheSkippedVideoFlagAndAShownVideoClearsIt) {
  // The collector's flag and the record's field follow different rules. An interstitial closed
  // without a reward flag sets the collector's flag to 1, while its record says 0; for a rewarded
  // video the two agree.
  struct Step {
    const char* placement;
    std::optional<bool> reward;
    int skippedAfter;
    std::optional<int> recordSkipped;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"interstitial close without a reward flag", {{"fs", std::nullopt, 1, 0}}},
      {"rewarded video watched", {{"rv", true, 0, 0}}},
      {"rewarded video skipped", {{"rv", false, 1, 1}}},
      {"rewarded close without a flag", {{"rv", std::nullopt, 1, 1}}},
      {"a later rewarded close clears it", {{"fs", std::nullopt, 1, 0}, {"rv", true, 0, 0}}},
      {"an interstitial rewarded by the report clears it", {{"rv", false, 1, 1}, {"fs", true, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallSdk(true);
    OrvAdsSignalsCollector collector;
    int n = 0;
    for (const Step& step : c.steps) {
      // A fresh id per step makes each close add its own record, so the last record is the one for
      // this step.
      const std::string id = "ad" + std::to_string(++n);
      collector.UpdateAdCloseInfo(step.placement, Closed(id, 3000, step.reward));
      EXPECT_EQ(collector.HasSkippedRv(), step.skippedAfter);
      const Json ad = collector.ActiveSessionAds().back();
      // A field that is absent reads as -1, which is also what an expectation of nullopt turns
      // into.
      EXPECT_EQ(ad.value("is_skipped", -1), step.recordSkipped.value_or(-1));
    }
  }
  // Until the next rewarded video is shown.
  OrvAdsSignalsCollector collector;
  // Any close whose reward flag is not true raises the collector's flag, whatever the placement.
  collector.UpdateAdCloseInfo("fs", Closed("a"));
  collector.UpdateAdShownInfo("fs", {"b"});
  EXPECT_EQ(collector.HasSkippedRv(), 1) << "an interstitial shown leaves it";
  collector.UpdateAdShownInfo("rv", {"c"});
  EXPECT_EQ(collector.HasSkippedRv(), 0);
}

TEST_F(AdvertRecords, RevenueCountsOncePerImpressionHoweverManyClosesFollow) {
  OrvAdsSignalsCollector collector;
  collector.UpdateAdImpressionInfo(Impression(0.25, shell::ImpressionAdUnitFormat::Interstitial));
  // Takes up the waiting 0.25; the next close of the same placement then finds nothing left to
  // add.
  collector.UpdateAdCloseInfo("fs", Closed("a"));
  collector.UpdateAdCloseInfo("fs", Closed("b"));  // no impression of its own
  collector.UpdateAdImpressionInfo(Impression(0.5, shell::ImpressionAdUnitFormat::RewardedVideo));
  collector.UpdateAdCloseInfo("rv", Closed("c", 1000, true));
  // The 0.5 went to the close before, so the video total stays at 0.5.
  collector.UpdateAdCloseInfo("rv", Closed("d", 1000, true));
  collector.UpdateAdImpressionInfo(Impression(0.125, shell::ImpressionAdUnitFormat::Interstitial));
  collector.UpdateAdImpressionInfo(Impression(9.0, shell::ImpressionAdUnitFormat::Banner));  // not ours
  // A report without a revenue neither adds to the waiting 0.125 nor wipes it.
  collector.UpdateAdImpressionInfo({std::nullopt, shell::ImpressionAdUnitFormat::Interstitial});
  collector.UpdateAdCloseInfo("fs", Closed("e"));
  // Interstitials come to 0.25 + 0.125 = 0.375. The amounts are sums of powers of two, so
  // comparing for equality is exact.
  EXPECT_EQ(collector.AdsSessionRevenue(), Json::parse(R"({"fs":0.375,"rv":0.5})"));
  EXPECT_EQ(collector.AdsRevenueSinceInstall(), Json::parse(R"({"fs":0.375,"rv":0.5})"));
  // The saved text has field names of its own, unlike the "fs" and "rv" keys above; renaming them
  // would lose the totals of earlier runs.
  EXPECT_EQ(Saved(Constants::TotalRevenueKey), R"({"FsAmount":0.375,"RvAmount":0.5})");

  // Since install adds up over runs; this run's starts at zero.
  OrvAdsSignalsCollector next;
  next.UpdateAdImpressionInfo(Impression(0.125, shell::ImpressionAdUnitFormat::RewardedVideo));
  next.UpdateAdCloseInfo("rv", Closed("f"));
  EXPECT_EQ(next.AdsSessionRevenue(), Json::parse(R"({"fs":0.0,"rv":0.125})"));
  // The saved 0.5 plus this run's 0.125 gives 0.625, while the interstitial total is carried over
  // unchanged.
  EXPECT_EQ(next.AdsRevenueSinceInstall(), Json::parse(R"({"fs":0.375,"rv":0.625})"));
}

TEST_F(AdvertRecords, ClicksCountPerPlacementAndAreSavedAtTheNextClose) {
  OrvAdsSignalsCollector collector;
  const shell::AdClickEventAnalyticsInfo click{"a"};
  collector.UpdateAdClickInfo("fs", nullptr);  // no report: nothing
  collector.UpdateAdClickInfo("fs", &click);
  collector.UpdateAdClickInfo("fs", &click);
  collector.UpdateAdClickInfo("rv", &click);
  // A click for another placement changes neither the flags nor the counters checked below.
  collector.UpdateAdClickInfo("banner", &click);
  // These are flags for the current advert, not counts: two interstitial clicks still read as 1,
  // while the count since install reads 2.
  EXPECT_EQ(collector.AdsClick(), Json::parse(R"({"fs":1,"rv":1})"));
  EXPECT_EQ(collector.InterstitialClickCountSinceInstall(), 2);
  EXPECT_EQ(collector.RewardedVideoClickCountSinceInstall(), 1);
  // The default of -1 tells a key that was never written from a saved count of 0.
  EXPECT_EQ(shell::Prefs().GetInt(Constants::FsClickCountKey, -1), -1) << "not saved before a close";
  collector.UpdateAdCloseInfo("fs", Closed("a"));
  EXPECT_EQ(shell::Prefs().GetInt(Constants::FsClickCountKey, -1), 2);
  // A close saves the count of its own placement only, so the video click is still unsaved here.
  EXPECT_EQ(shell::Prefs().GetInt(Constants::RvClickCountKey, -1), -1);
  collector.UpdateAdShownInfo("fs", {"b"});
  EXPECT_EQ(collector.AdsClick(), Json::parse(R"({"fs":0,"rv":1})")) << "a new advert starts unclicked";
  OrvAdsSignalsCollector next;
  EXPECT_EQ(next.InterstitialClickCountSinceInstall(), 2);
  // No rewarded video was closed in the first run, so its one click ended with that run.
  EXPECT_EQ(next.RewardedVideoClickCountSinceInstall(), 0);
}

TEST_F(AdvertRecords, LoadRequestsCountAndKeepTheImpressionIdsOfEachPlacement) {
  OrvAdsSignalsCollector collector;
  collector.UpdateLoadRequestInfo("fs", {"f1"});
  collector.UpdateLoadRequestInfo("rv", {"r1"});
  collector.UpdateLoadRequestInfo("banner", {"b1"});
  // Every request counts, including the banner's, which has no id slot of its own.
  EXPECT_EQ(collector.LoadRequestCount(), 3);
  const OrvImpressionIds ids = collector.AdImpressionIds();
  EXPECT_EQ(ids.FsId, "f1");
  EXPECT_EQ(ids.RvId, "r1");
  // The current id follows the latest request of whatever placement, while the other two ids keep
  // their own placement's last request.
  EXPECT_EQ(ids.CurrentAdId, "b1");
}

// Four things have to agree: the reasons contain USER_DEFINED_APP in exactly this case, the app is
// neither empty nor "unknown", the format is one of the two handled, and the close is for that
// format's placement.
TEST_F(AdvertRecords, AnIncidentNamesThePromotedAppOnlyForAUserDefinedAppThatIsKnown) {
  const struct {
    const char* reasons;
    const char* app;
    const char* format;
    const char* placement;
    const char* expected;  // nullptr: no promoted app on the record
  } cases[] = {
      {"X,USER_DEFINED_APP", "com.example.app", "Interstitial", "fs", "com.example.app"},
      {"USER_DEFINED_APP", "com.example.rv", "Rewarded", "rv", "com.example.rv"},
      {"USER_DEFINED_APP", "unknown", "Interstitial", "fs", nullptr},  // "Unknown" in any case
      {"user_defined_app", "com.example.app", "Interstitial", "fs", nullptr},
      {"", "com.example.app", "Interstitial", "fs", nullptr},
      {"USER_DEFINED_APP", "", "Interstitial", "fs", nullptr},
      {"USER_DEFINED_APP", "com.example.app", "Banner", "fs", nullptr},
      {"USER_DEFINED_APP", "com.example.app", "Rewarded", "fs", nullptr},  // the other placement's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reasons) + " / " + c.app + " / " + c.format);
    engine::LogCapture log;
    // A new collector for each case, so that no promoted app is left waiting from the case before.
    OrvAdsSignalsCollector collector;
    collector.UpdateAdIncidentInfo({c.reasons, c.app, "crea", c.format});
    // The log line is written for every row, including those that put no app on a record.
    EXPECT_TRUE(log.Contains("AdIncident Info: reason='" + std::string(c.reasons) + "', promotedApp='" +
                             c.app + "', creativeId='crea'"));
    // Interstitial incidents wait for an "fs" close and Rewarded ones for an "rv" close.
    collector.UpdateAdCloseInfo(c.placement, Closed("a"));
    const Json ad = collector.ActiveSessionAds().back();
    if (c.expected)
      EXPECT_EQ(ad.value("promoted_app_id", ""), c.expected);
    else
      EXPECT_FALSE(ad.contains("promoted_app_id"));
    // A second close without a new incident shows that the first one used up the app's name.
    collector.UpdateAdCloseInfo(c.placement, Closed("b"));
    EXPECT_FALSE(collector.ActiveSessionAds().back().contains("promoted_app_id")) << "cleared by the close";
  }
}

TEST_F(AdvertRecords, AReviewedCreativeGoesOnTheCloseRecordUntilTheNextShow) {
  OrvAdsSignalsCollector collector;
  const shell::AdReviewAnalyticsInfo review{"rev-1"};
  // A null report is accepted and leaves nothing to put on a record.
  collector.UpdateAdReviewInfo("rv", nullptr);
  collector.UpdateAdReviewInfo("rv", &review);
  collector.UpdateAdCloseInfo("rv", Closed("a", 1000, true));
  EXPECT_EQ(collector.ActiveSessionAds().back()["review_crea_id"], "rev-1");
  collector.UpdateAdShownInfo("rv", {"b"});
  // The review id belonged to the advert shown before, so this close must not carry it on.
  collector.UpdateAdCloseInfo("rv", Closed("b", 1000, true));
  EXPECT_FALSE(collector.ActiveSessionAds().back().contains("review_crea_id"));
}

TEST_F(AdvertRecords, ARecordsMapLeavesOutWhatItLacksButAlwaysNamesPlacementAndShown) {
  OrvAdData bare;
  // The texts are compared as dumped, so the order of keys counts as well. The placement is
  // written as null rather than left out, because readers can then rely on the key.
  EXPECT_EQ(bare.ToDictionary().dump(), R"({"placement":null,"is_shown":0})");
  // Filled by position, so moving a field in OrvAdData changes what these values mean. The order
  // is that of the saved field names: id, placement, network, revenue, creative, review, shown,
  // clicked, duration, skipped, date, app.
  OrvAdData full{"id", "rv", "Orv", 0.5, "crea", "rev", true, false, 3, true, "2024-03-05T14:07:09.042Z",
                 "app"};
  // Booleans come out as 1 and 0, and the advert's id is not part of the map.
  EXPECT_EQ(full.ToDictionary().dump(),
            R"({"placement":"rv","crea_id":"crea","review_crea_id":"rev","ad_network":"Orv","cpm":0.5,)"
            R"("date":"2024-03-05T14:07:09.042Z","duration":3,"is_shown":1,"is_clicked":0,"is_skipped":1,)"
            R"("promoted_app_id":"app"})");
  OrvAdData empties;
  empties.Placement = "fs";
  empties.CreativeId = "";
  empties.AdNetwork = "";
  EXPECT_EQ(empties.ToDictionary().dump(), R"({"placement":"fs","is_shown":0})")
      << "empty texts are left out";
}

TEST_F(AdvertRecords, SavedRecordsUseTheFieldNamesAndWriteNulls) {
  {
    OrvAdsSignalsCollector collector;
    // A load with no close after it is enough for the record to be saved.
    collector.UpdateAdLoadedInfo("fs", Loaded("a", std::nullopt));
  }
  // The saved form differs from the document's map: it includes the id, keeps true and false, and
  // writes null for what is absent.
  EXPECT_EQ(Saved(Constants::PrevSessionKey),
            R"([{"Id":"a","Placement":"fs","AdNetwork":"Orv","Cpm":null,"CreativeId":"crea-a",)"
            R"("ReviewCreativeId":null,"IsShown":false,"IsClicked":null,"Duration":null,"IsSkipped":null,)"
            R"("Date":"2024-03-05T14:07:09.042Z","PromotedAppId":null}])");
  EXPECT_EQ(Saved(Constants::FirstSessionsKey), Saved(Constants::PrevSessionKey));
}

TEST_F(AdvertRecords, UnreadableSavedValuesReadAsEmpty) {
  // The texts cover broken JSON, an empty string, a list that is cut off, and valid JSON of the
  // wrong shape. Each is stored under all three keys, and making the collector must not throw on
  // any of them.
  for (const char* text : {"not json", "", "null", "{}", "[1, \"x\"", "42"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(shell::Prefs().SetString(Constants::PrevSessionKey, text).ok());
    ASSERT_TRUE(shell::Prefs().SetString(Constants::FirstSessionsKey, text).ok());
    ASSERT_TRUE(shell::Prefs().SetString(Constants::TotalRevenueKey, text).ok());
    OrvAdsSignalsCollector collector;
    EXPECT_TRUE(collector.PreviousSessionAds().empty());
    EXPECT_TRUE(collector.FirstSessionsAds().empty());
    EXPECT_EQ(collector.AdsRevenueSinceInstall(), Json::parse(R"({"fs":0.0,"rv":0.0})"));
  }
  // The record is kept although two of its fields have the wrong type: the placement is read, and
  // the text "yes" does not count as true, so is_shown is 0.
  ASSERT_TRUE(shell::Prefs()
                  .SetString(Constants::PrevSessionKey, R"([{"Id":5,"Placement":"fs","IsShown":"yes"}])")
                  .ok());
  OrvAdsSignalsCollector collector;
  EXPECT_EQ(collector.PreviousSessionAds().dump(), R"([{"placement":"fs","is_shown":0}])")
      << "fields of the wrong type read as absent";
}

TEST_F(AdvertRecords, PurchasesAreTheFirstTwentyTheSdkReceived) {
  using shell::PurchaseProductType;
  auto& all = shell::UserPurchasedProducts::All;
  all.push_back({"coins_1", PurchaseProductType::Consumable, shell::LocalizedPriceInfo{1.99, "EUR"}});
  // The empty id and currency are left out of the map, while the price stays.
  all.push_back({"", PurchaseProductType::NonConsumable, shell::LocalizedPriceInfo{5.0, ""}});
  all.push_back({"vip", PurchaseProductType::Subscription, std::nullopt});
  // With the three above this makes 23 purchases, so the last three fall past the limit of 20.
  for (int i = 0; i < 20; ++i) all.push_back({"more", PurchaseProductType::Unknown, std::nullopt});
  OrvAdsSignalsCollector collector;  // made on the main thread: read at once
  const auto purchases = collector.UserPurchases();
  ASSERT_TRUE(purchases.has_value());
  ASSERT_EQ(purchases->size(), 20u);
  EXPECT_EQ((*purchases)[0].dump(), R"({"id":"coins_1","type":"Consumable","price":1.99,"currency":"EUR"})");
  EXPECT_EQ((*purchases)[1].dump(), R"({"type":"NonConsumable","price":5.0})");
  EXPECT_EQ((*purchases)[2].dump(), R"({"id":"vip","type":"Subscription"})");
  EXPECT_EQ((*purchases)[3].dump(), R"({"id":"more","type":"Unknown"})");
}

}  // namespace
}  // namespace advertising
