#pragma once

#include "advertising/OrvAdData.h"
#include "advertising/OrvAdsCounters.h"

#include "shell/analytics/AdAnalyticsRecords.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace advertising {

// The advert history the publisher signals report: load counters and
// impression ids per placement ("fs" interstitial, "rv" rewarded video; any
// other placement leaves those alone), one record per advert for this run,
// the previous run and the first adverts ever seen, revenue, clicks, the
// last-click and skipped-video flags, and the player's purchases. Made only
// with the player's advertising consent.
//
// The updates come from the SDK's analytics events on whatever thread raises
// them (the advert plug-in's among them), and the document is built on
// another: one lock guards every value here, and readers get copies. The
// purchase list alone is refreshed on the main thread.
class OrvAdsSignalsCollector {
 public:
  // Everything the document reports, copied at one moment.
  struct Signals {
    int LoadRequestCount = 0;
    OrvAdsIndex AdLoadedIndex;
    OrvImpressionIds AdImpressionIds;
    nlohmann::ordered_json ActiveSessionAds;
    nlohmann::ordered_json PreviousSessionAds;
    nlohmann::ordered_json FirstSessionsAds;
    std::optional<nlohmann::ordered_json> UserPurchases;  // none until first read
    int InterstitialCountSinceInstall = 0;
    int RewardedVideoCountSinceInstall = 0;
    int InterstitialClickCountSinceInstall = 0;
    int RewardedVideoClickCountSinceInstall = 0;
    int HasSkippedRv = 0;
    nlohmann::ordered_json AdsClick;
    nlohmann::ordered_json AdsSessionRevenue;
    nlohmann::ordered_json AdsRevenueSinceInstall;
  };

  // Loads the saved history, then asks for the purchase list.
  OrvAdsSignalsCollector();

  void UpdateLoadRequestInfo(std::string_view placement, const shell::AdAnalyticsInfo& info);
  void UpdateAdLoadedInfo(std::string_view placement, const shell::AdLoadedEventAnalyticsInfo& info);
  void UpdateAdImpressionInfo(const shell::ImpressionAnalyticsInfo& info);
  void UpdateAdClickInfo(std::string_view placement, const shell::AdClickEventAnalyticsInfo* info);
  // A new advert of the placement is on screen: its click, review and skip start afresh.
  void UpdateAdShownInfo(std::string_view placement, const shell::AdShownEventAnalyticsInfo& info);
  void UpdateAdReviewInfo(std::string_view placement, const shell::AdReviewAnalyticsInfo* info);
  void UpdateAdIncidentInfo(const shell::AdIncidentAnalyticsInfo& info);
  void UpdateAdCloseInfo(std::string_view placement, const shell::AdClosedEventAnalyticsInfo& info);
  // Reads the SDK's purchases on the main thread (at once when called there).
  void UpdateUserPurchaseInfo();

  Signals Collect() const;

  nlohmann::ordered_json ActiveSessionAds() const;
  nlohmann::ordered_json FirstSessionsAds() const;
  nlohmann::ordered_json PreviousSessionAds() const;
  std::optional<nlohmann::ordered_json> UserPurchases() const;
  int InterstitialCountSinceInstall() const;
  int RewardedVideoCountSinceInstall() const;
  int InterstitialClickCountSinceInstall() const;
  int RewardedVideoClickCountSinceInstall() const;
  int HasSkippedRv() const;
  nlohmann::ordered_json AdsClick() const;
  nlohmann::ordered_json AdsSessionRevenue() const;
  nlohmann::ordered_json AdsRevenueSinceInstall() const;
  int LoadRequestCount() const;
  OrvAdsIndex AdLoadedIndex() const;
  OrvImpressionIds AdImpressionIds() const;
  OrvLastAdsInfo LastAdsInfo() const;

 private:
  struct Purchases {
    mutable std::mutex mutex;
    std::optional<nlohmann::ordered_json> list;
  };

  // Callers hold the lock.
  void MergeIntoSession(const OrvAdData& ad);
  void MergeIntoFirstSessions(const OrvAdData& ad);
  static nlohmann::ordered_json Maps(const std::vector<OrvAdData>& ads);
  static nlohmann::ordered_json Maps(const std::deque<OrvAdData>& ads);

  mutable std::mutex _syncRoot;
  int _loadRequestCount = 0;
  OrvAdsIndex _adLoadedIndex;
  OrvImpressionIds _adImpressionIds;
  std::vector<OrvAdData> _firstSessionAdsList;
  std::deque<OrvAdData> _activeSessionAdsQueue;
  nlohmann::ordered_json _prevSessionAdsList = nlohmann::ordered_json::array();
  OrvAdsCount _adClickCount;
  OrvAdsAmount _sessionRevenue;
  OrvAdsAmount _totalRevenue;
  OrvLastAdsInfo _lastAdsInfo;
  // Shared with a refresh still queued for the main thread, which may come after the collector.
  std::shared_ptr<Purchases> _userPurchase = std::make_shared<Purchases>();
};

}  // namespace advertising
