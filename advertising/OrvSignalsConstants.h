#pragma once

#include <cstddef>

namespace advertising {

// Names and limits of the publisher signals' saved history.
struct OrvSignalsConstants {
  static constexpr std::size_t SESSION_CAPACITY = 20;  // records per list, and purchases
  static constexpr const char* InterstitialPlacement = "fs";
  static constexpr const char* RewardedPlacement = "rv";

  static constexpr const char* FirstSessionsKey = "first_ad_sessions_key";
  static constexpr const char* PrevSessionKey = "prev_ad_session_key";
  static constexpr const char* TotalRevenueKey = "total_ads_revenue_key";
  static constexpr const char* FsClickCountKey = "fs_click_count_key";
  static constexpr const char* RvClickCountKey = "rv_click_count_key";
  static constexpr const char* SessionStartDateKey = "session_start_date_key";
  static constexpr const char* AttributionDataKey = "attribution_data_key";
};

}  // namespace advertising
