#pragma once

#include <optional>
#include <string>

namespace shell {

// Records that the SDK's analytics manager passes with its advert events.

enum class ImpressionAdUnitFormat {
  RewardedVideo = 0,
  Interstitial = 1,
  Banner = 2,
  Mrec = 3,
  NativeAds = 4,
  AppOpen = 5
};

struct AdAnalyticsInfo {
  std::string ImpressionId;
};

struct AdLoadedEventAnalyticsInfo {
  std::string ImpressionId;
  std::string AdNetworkName;
  std::string Creative;
  std::optional<double> InterstitialCpm;
  std::optional<double> RewardedVideoCpm;
};

struct AdShownEventAnalyticsInfo {
  std::string ImpressionId;
};

struct AdClickEventAnalyticsInfo {
  std::string ImpressionId;
};

struct AdClosedEventAnalyticsInfo {
  std::string ImpressionId;
  std::string AdNetworkName;
  std::string Creative;
  int AdDuration = 0;  // milliseconds
  std::optional<bool> AdReward;
};

struct AdShowFailedEventAnalyticsInfo {
  std::string ImpressionId;
};

struct AdReviewAnalyticsInfo {
  std::string AdReviewCreativeId;
};

struct ImpressionAnalyticsInfo {
  std::optional<double> Revenue;
  std::optional<ImpressionAdUnitFormat> AdUnitFormat;
};

struct PerformanceMetricsAnalyticsInfo {
  int BadFrames = 0;
  int TerribleFrames = 0;
};

struct AttributionAnalyticsInfo {
  std::string Network;
  std::string Campaign;
  std::string CostType;
  std::optional<double> CostAmount;
  std::string CostCurrency;
  std::string UserId;
};

struct AdIncidentAnalyticsInfo {
  std::string reportReasons;
  std::string userDefinedApplication;
  std::string creativeId;
  std::string adFormat;  // "Interstitial" or "Rewarded"
};

}  // namespace shell
