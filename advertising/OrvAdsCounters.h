#pragma once

#include <optional>
#include <string>

namespace advertising {

// The small per-placement values the advert history keeps beside its records.

struct OrvAdsIndex {
  int FsIndex = 1;
  int RvIndex = 1;
};

struct OrvImpressionIds {
  std::optional<std::string> FsId;
  std::optional<std::string> RvId;
  std::optional<std::string> CurrentAdId;
};

// Saved as {"FsAmount": number, "RvAmount": number}.
struct OrvAdsAmount {
  double FsAmount = 0.0;
  double RvAmount = 0.0;
};

struct OrvAdsCount {
  int FsCount = 0;
  int RvCount = 0;
};

// The state of the last advert of each placement.
struct OrvLastAdsInfo {
  std::optional<std::string> FsReviewCreativeId;
  std::optional<std::string> RvReviewCreativeId;
  std::optional<std::string> FsPromotedAppId;
  std::optional<std::string> RvPromotedAppId;
  bool IsRvClicked = false;
  bool IsFsClicked = false;
  bool IsRvSkipped = false;
  double FsCpm = 0.0;  // the last impression revenue of each placement
  double RvCpm = 0.0;
  // Revenue of impressions not counted yet: each impression counts once, at
  // the next close of its placement.
  double FsPendingRevenue = 0.0;
  double RvPendingRevenue = 0.0;

  // A new advert of the placement is on screen: its click and review start afresh.
  void Reset(const std::string& placement);
};

}  // namespace advertising
