#include "advertising/OrvAdsSignalsCollector.h"

#include "advertising/OrvLogger.h"
#include "advertising/OrvSignalsConstants.h"
#include "advertising/OrvSignalsHelper.h"

#include "shell/analytics/AnalyticsStorageHelper.h"
#include "shell/utilities/BraskThreadExecutor.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

namespace advertising {

namespace {

using Constants = OrvSignalsConstants;

bool IsFs(std::string_view placement) { return placement == Constants::InterstitialPlacement; }
bool IsRv(std::string_view placement) { return placement == Constants::RewardedPlacement; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

nlohmann::ordered_json PerPlacement(double fs, double rv) {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  map["fs"] = fs;
  map["rv"] = rv;
  return map;
}

// A record of an advert as a load or a close reports it, dated now.
OrvAdData NewRecord(const std::string& id, std::string_view placement, const std::string& network,
                    const std::string& creative, bool shown) {
  OrvAdData ad;
  ad.Id = id;
  ad.Placement = std::string(placement);
  ad.AdNetwork = network;
  ad.CreativeId = creative;
  ad.IsShown = shown;
  ad.Date = OrvSignalsHelper::NowText();
  return ad;
}

// One placement's side of the last-advert state and of the revenue sums, as a close reads
// and updates it.
struct ClosedPlacement {
  bool clicked;
  double cpm;
  const std::optional<std::string>& reviewCreativeId;
  std::optional<std::string>& promotedAppId;
  double& pendingRevenue;
  double& totalRevenue;
  double& sessionRevenue;
};

// A closed advert's record takes its placement's click, revenue, review and promoted app;
// the promoted app is the closed advert's alone.
void FillClosed(OrvAdData& ad, const ClosedPlacement& side) {
  ad.IsClicked = side.clicked;
  ad.Cpm = side.cpm;
  ad.ReviewCreativeId = side.reviewCreativeId;
  ad.PromotedAppId = side.promotedAppId;
  // An impression's revenue counts once, however many closes follow it.
  const double revenue = std::exchange(side.pendingRevenue, 0.0);
  side.totalRevenue += revenue;
  side.sessionRevenue += revenue;
  side.promotedAppId.reset();
}

// Updates the kept record of the same advert from `ad`; false when none is kept.
template <class Records>
bool UpdateSameAdvert(Records& records, const OrvAdData& ad) {
  const auto same =
      std::find_if(records.begin(), records.end(), [&](const OrvAdData& kept) { return kept.Id == ad.Id; });
  if (same == records.end()) return false;
  same->Update(&ad);
  return true;
}

}  // namespace

void OrvLastAdsInfo::Reset(const std::string& placement) {
  if (IsFs(placement)) {
    IsFsClicked = false;
    FsReviewCreativeId.reset();
  } else if (IsRv(placement)) {
    IsRvClicked = false;
    IsRvSkipped = false;
    RvReviewCreativeId.reset();
  }
}

OrvAdsSignalsCollector::OrvAdsSignalsCollector() {
  {
    std::lock_guard lock(_syncRoot);
    _firstSessionAdsList = OrvSignalsHelper::LoadAds(Constants::FirstSessionsKey);
    // The previous run's records, fixed for this run.
    _prevSessionAdsList = Maps(OrvSignalsHelper::LoadAds(Constants::PrevSessionKey));
    _totalRevenue = OrvSignalsHelper::LoadAmount(Constants::TotalRevenueKey);
    _adClickCount.FsCount = OrvSignalsHelper::LoadInt(Constants::FsClickCountKey);
    _adClickCount.RvCount = OrvSignalsHelper::LoadInt(Constants::RvClickCountKey);
  }
  UpdateUserPurchaseInfo();
}

void OrvAdsSignalsCollector::UpdateLoadRequestInfo(std::string_view placement,
                                                   const shell::AdAnalyticsInfo& info) {
  std::lock_guard lock(_syncRoot);
  ++_loadRequestCount;
  _adImpressionIds.CurrentAdId = info.ImpressionId;
  if (IsFs(placement)) _adImpressionIds.FsId = info.ImpressionId;
  if (IsRv(placement)) _adImpressionIds.RvId = info.ImpressionId;
}

void OrvAdsSignalsCollector::UpdateAdLoadedInfo(std::string_view placement,
                                                const shell::AdLoadedEventAnalyticsInfo& info) {
  try {
    OrvAdData ad = NewRecord(info.ImpressionId, placement, info.AdNetworkName, info.Creative, false);
    std::lock_guard lock(_syncRoot);
    if (IsFs(placement)) {
      ad.Cpm = info.InterstitialCpm;
      ++_adLoadedIndex.FsIndex;
    } else if (IsRv(placement)) {
      ad.Cpm = info.RewardedVideoCpm;
      ++_adLoadedIndex.RvIndex;
    }
    MergeIntoSession(ad);
    MergeIntoFirstSessions(ad);
  } catch (...) {
    // The update is lost; the signals never stop an advert.
  }
}

void OrvAdsSignalsCollector::UpdateAdImpressionInfo(const shell::ImpressionAnalyticsInfo& info) {
  if (!info.Revenue || !info.AdUnitFormat) return;
  std::lock_guard lock(_syncRoot);
  if (*info.AdUnitFormat == shell::ImpressionAdUnitFormat::Interstitial) {
    _lastAdsInfo.FsCpm = *info.Revenue;
    _lastAdsInfo.FsPendingRevenue += *info.Revenue;
  } else if (*info.AdUnitFormat == shell::ImpressionAdUnitFormat::RewardedVideo) {
    _lastAdsInfo.RvCpm = *info.Revenue;
    _lastAdsInfo.RvPendingRevenue += *info.Revenue;
  }
}

void OrvAdsSignalsCollector::UpdateAdClickInfo(std::string_view placement,
                                               const shell::AdClickEventAnalyticsInfo* info) {
  if (!info) return;
  std::lock_guard lock(_syncRoot);
  if (IsFs(placement)) {
    _lastAdsInfo.IsFsClicked = true;
    ++_adClickCount.FsCount;
  } else if (IsRv(placement)) {
    _lastAdsInfo.IsRvClicked = true;
    ++_adClickCount.RvCount;
  }
}

void OrvAdsSignalsCollector::UpdateAdShownInfo(std::string_view placement,
                                               const shell::AdShownEventAnalyticsInfo&) {
  std::lock_guard lock(_syncRoot);
  _lastAdsInfo.Reset(std::string(placement));
}

void OrvAdsSignalsCollector::UpdateAdReviewInfo(std::string_view placement,
                                                const shell::AdReviewAnalyticsInfo* info) {
  if (!info) return;
  std::lock_guard lock(_syncRoot);
  if (IsFs(placement)) _lastAdsInfo.FsReviewCreativeId = info->AdReviewCreativeId;
  if (IsRv(placement)) _lastAdsInfo.RvReviewCreativeId = info->AdReviewCreativeId;
}

void OrvAdsSignalsCollector::UpdateAdIncidentInfo(const shell::AdIncidentAnalyticsInfo& info) {
  OrvLogger::LogDebug("AdIncident Info: reason='" + info.reportReasons + "', promotedApp='" +
                      info.userDefinedApplication + "', creativeId='" + info.creativeId + "'");
  if (info.reportReasons.empty() || info.reportReasons.find("USER_DEFINED_APP") == std::string::npos) return;
  if (info.userDefinedApplication.empty() || EqualsIgnoringCase(info.userDefinedApplication, "Unknown"))
    return;
  std::lock_guard lock(_syncRoot);
  if (info.adFormat == "Interstitial") _lastAdsInfo.FsPromotedAppId = info.userDefinedApplication;
  if (info.adFormat == "Rewarded") _lastAdsInfo.RvPromotedAppId = info.userDefinedApplication;
}

void OrvAdsSignalsCollector::UpdateAdCloseInfo(std::string_view placement,
                                               const shell::AdClosedEventAnalyticsInfo& info) {
  try {
    OrvAdData ad = NewRecord(info.ImpressionId, placement, info.AdNetworkName, info.Creative, true);
    ad.Duration = info.AdDuration / 1000;
    {
      std::lock_guard lock(_syncRoot);
      // Every close of either placement: a close that does not say the
      // player was rewarded counts as a skipped video.
      _lastAdsInfo.IsRvSkipped = info.AdReward ? !*info.AdReward : true;
      OrvLastAdsInfo& last = _lastAdsInfo;
      if (IsFs(placement)) {
        ad.IsSkipped = false;
        FillClosed(ad, {last.IsFsClicked, last.FsCpm, last.FsReviewCreativeId, last.FsPromotedAppId,
                        last.FsPendingRevenue, _totalRevenue.FsAmount, _sessionRevenue.FsAmount});
      } else if (IsRv(placement)) {
        ad.IsSkipped = last.IsRvSkipped;
        FillClosed(ad, {last.IsRvClicked, last.RvCpm, last.RvReviewCreativeId, last.RvPromotedAppId,
                        last.RvPendingRevenue, _totalRevenue.RvAmount, _sessionRevenue.RvAmount});
      }
      MergeIntoSession(ad);
      MergeIntoFirstSessions(ad);
      OrvSignalsHelper::SaveAmount(Constants::TotalRevenueKey, _totalRevenue);
      if (IsFs(placement)) OrvSignalsHelper::SaveInt(Constants::FsClickCountKey, _adClickCount.FsCount);
      if (IsRv(placement)) OrvSignalsHelper::SaveInt(Constants::RvClickCountKey, _adClickCount.RvCount);
    }
    UpdateUserPurchaseInfo();
  } catch (...) {
    // The update is lost; the signals never stop an advert.
  }
}

void OrvAdsSignalsCollector::UpdateUserPurchaseInfo() {
  shell::BraskThreadExecutor::Execute([purchases = std::weak_ptr<Purchases>(_userPurchase)] {
    const auto live = purchases.lock();
    if (!live) return;
    auto list = OrvSignalsHelper::GetUserPurchases();
    std::lock_guard lock(live->mutex);
    live->list = std::move(list);
  });
}

void OrvAdsSignalsCollector::MergeIntoSession(const OrvAdData& ad) {
  if (!UpdateSameAdvert(_activeSessionAdsQueue, ad)) {
    if (_activeSessionAdsQueue.size() >= Constants::SESSION_CAPACITY) _activeSessionAdsQueue.pop_front();
    _activeSessionAdsQueue.push_back(ad);
  }
  OrvSignalsHelper::SaveAds(Constants::PrevSessionKey, std::vector<OrvAdData>(_activeSessionAdsQueue.begin(),
                                                                              _activeSessionAdsQueue.end()));
}

void OrvAdsSignalsCollector::MergeIntoFirstSessions(const OrvAdData& ad) {
  if (!UpdateSameAdvert(_firstSessionAdsList, ad)) {
    if (_firstSessionAdsList.size() >= Constants::SESSION_CAPACITY) return;
    _firstSessionAdsList.push_back(ad);
  }
  OrvSignalsHelper::SaveAds(Constants::FirstSessionsKey, _firstSessionAdsList);
}

nlohmann::ordered_json OrvAdsSignalsCollector::Maps(const std::vector<OrvAdData>& ads) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const OrvAdData& ad : ads) list.push_back(ad.ToDictionary());
  return list;
}

nlohmann::ordered_json OrvAdsSignalsCollector::Maps(const std::deque<OrvAdData>& ads) {
  return Maps(std::vector<OrvAdData>(ads.begin(), ads.end()));
}

OrvAdsSignalsCollector::Signals OrvAdsSignalsCollector::Collect() const {
  Signals signals;
  {
    std::lock_guard lock(_syncRoot);
    signals.LoadRequestCount = _loadRequestCount;
    signals.AdLoadedIndex = _adLoadedIndex;
    signals.AdImpressionIds = _adImpressionIds;
    signals.ActiveSessionAds = Maps(_activeSessionAdsQueue);
    signals.PreviousSessionAds = _prevSessionAdsList;
    signals.FirstSessionsAds = Maps(_firstSessionAdsList);
    signals.InterstitialClickCountSinceInstall = _adClickCount.FsCount;
    signals.RewardedVideoClickCountSinceInstall = _adClickCount.RvCount;
    signals.HasSkippedRv = _lastAdsInfo.IsRvSkipped ? 1 : 0;
    signals.AdsClick = nlohmann::ordered_json::object();
    signals.AdsClick["fs"] = _lastAdsInfo.IsFsClicked ? 1 : 0;
    signals.AdsClick["rv"] = _lastAdsInfo.IsRvClicked ? 1 : 0;
    signals.AdsSessionRevenue = PerPlacement(_sessionRevenue.FsAmount, _sessionRevenue.RvAmount);
    signals.AdsRevenueSinceInstall = PerPlacement(_totalRevenue.FsAmount, _totalRevenue.RvAmount);
  }
  signals.UserPurchases = UserPurchases();
  signals.InterstitialCountSinceInstall = InterstitialCountSinceInstall();
  signals.RewardedVideoCountSinceInstall = RewardedVideoCountSinceInstall();
  return signals;
}

nlohmann::ordered_json OrvAdsSignalsCollector::ActiveSessionAds() const { return Collect().ActiveSessionAds; }
nlohmann::ordered_json OrvAdsSignalsCollector::FirstSessionsAds() const { return Collect().FirstSessionsAds; }
nlohmann::ordered_json OrvAdsSignalsCollector::PreviousSessionAds() const {
  std::lock_guard lock(_syncRoot);
  return _prevSessionAdsList;
}

std::optional<nlohmann::ordered_json> OrvAdsSignalsCollector::UserPurchases() const {
  std::lock_guard lock(_userPurchase->mutex);
  return _userPurchase->list;
}

int OrvAdsSignalsCollector::InterstitialCountSinceInstall() const {
  return shell::AnalyticsStorageHelper::Instance().GetShowInterstitialCount();
}
int OrvAdsSignalsCollector::RewardedVideoCountSinceInstall() const {
  return shell::AnalyticsStorageHelper::Instance().GetShowRewardedVideoCount();
}
int OrvAdsSignalsCollector::InterstitialClickCountSinceInstall() const {
  std::lock_guard lock(_syncRoot);
  return _adClickCount.FsCount;
}
int OrvAdsSignalsCollector::RewardedVideoClickCountSinceInstall() const {
  std::lock_guard lock(_syncRoot);
  return _adClickCount.RvCount;
}
int OrvAdsSignalsCollector::HasSkippedRv() const {
  std::lock_guard lock(_syncRoot);
  return _lastAdsInfo.IsRvSkipped ? 1 : 0;
}
nlohmann::ordered_json OrvAdsSignalsCollector::AdsClick() const { return Collect().AdsClick; }
nlohmann::ordered_json OrvAdsSignalsCollector::AdsSessionRevenue() const {
  return Collect().AdsSessionRevenue;
}
nlohmann::ordered_json OrvAdsSignalsCollector::AdsRevenueSinceInstall() const {
  return Collect().AdsRevenueSinceInstall;
}
int OrvAdsSignalsCollector::LoadRequestCount() const {
  std::lock_guard lock(_syncRoot);
  return _loadRequestCount;
}
OrvAdsIndex OrvAdsSignalsCollector::AdLoadedIndex() const {
  std::lock_guard lock(_syncRoot);
  return _adLoadedIndex;
}
OrvImpressionIds OrvAdsSignalsCollector::AdImpressionIds() const {
  std::lock_guard lock(_syncRoot);
  return _adImpressionIds;
}
OrvLastAdsInfo OrvAdsSignalsCollector::LastAdsInfo() const {
  std::lock_guard lock(_syncRoot);
  return _lastAdsInfo;
}

}  // namespace advertising
