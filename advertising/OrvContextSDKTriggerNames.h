/*
 * Holds the trigger texts handed to the platform with each refresh request, plus the id used when
 * a refresh belongs to no particular advert.
 */
#pragma once

namespace advertising {

// The advert steps at which the context signals are refreshed.
struct OrvContextSDKTriggerNames {
  static constexpr const char* TriggerBeforeBidRequest = "before_bid_request";
  static constexpr const char* TriggerADLoadRequest = "ad_load_request";
  static constexpr const char* TriggerADLoaded = "ad_loaded";
  static constexpr const char* TriggerADShown = "ad_shown";
  static constexpr const char* TriggerADShowFailed = "ad_show_failed";
  static constexpr const char* TriggerADClicked = "ad_clicked";
  static constexpr const char* TriggerADClosed = "ad_closed";
  // Not a step: it takes the id's place in before-bid refreshes.
  static constexpr const char* Unknown = "unknown";
};

}  // namespace advertising
